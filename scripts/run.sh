#!/bin/sh
# Builds Rootwise and starts it in this terminal, beside its page sets.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
echo "Building Rootwise..." >&2
mkdir -p build
if ! { cmake -S . -B build -DROOTWISE_TESTS=OFF && cmake --build build -j"$(nproc)" --target rootwise page_sets; } \
  >build/build.log 2>&1; then
  cat build/build.log >&2
  exit 1
fi
cd build
exec ./rootwise
