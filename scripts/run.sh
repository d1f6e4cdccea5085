#!/bin/sh
# Builds Rootwise and starts it in this terminal, beside its page sets.
set -eu
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" >/dev/null
cd build
exec ./rootwise
