#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
set -eu
packages="cmake make g++ clang libclang-rt-dev libgtest-dev libncurses-dev libvterm-dev libbenchmark-dev faketime pkg-config"
[ "${1:-}" = "--with-peers" ] && packages="$packages info lynx valgrind"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y --no-install-recommends $missing ||
  { $sudo apt-get update && $sudo apt-get install -y --no-install-recommends $missing; }
