#!/usr/bin/env bash
# Builds an optimised Velmora and measures it: idle cost, receive throughput, memory, start-up,
# and the macro store at its fullest.
# Usage: scripts/bench.sh [all|idle|text|hex|startup|macros] [idle seconds, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target velmora_bench -j "$(nproc)"
exec build-bench/bench/velmora_bench "${1:-all}" "${2:-30}"
