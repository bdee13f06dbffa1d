#!/usr/bin/env bash
# Builds an optimised Velmora and measures it: idle cost, receive throughput, memory, start-up,
# and the macro store at its fullest.
# Usage: scripts/bench.sh [all|idle|text|utf8|hex|startup|macros] [idle seconds, default 30]
#        scripts/bench.sh reconnect [cycles, default 100]   (vanish/return cycles of velmora-sim)
#        scripts/bench.sh plot [redraw|idle|stream|peers] [seconds]   (the live plot; peers
#                          needs feedgnuplot and ttyplot: apt-get install feedgnuplot ttyplot)
#        scripts/bench.sh run [all|roundtrips|stream|startup]
#                          (velmora-run against python3-pexpect, cat and the window)
#        scripts/bench.sh soak [minutes, default 60] [cycles, default 100]
#                          (after-answer traffic against velmora-sim with recording on and
#                           vanish/return cycles; scripts/bench.sh soak 3 5 is the short form)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF >/dev/null
if [[ "${1:-}" == reconnect ]]; then
    cmake --build build-bench --target velmora_reconnect_bench -j "$(nproc)"
    exec build-bench/bench/velmora_reconnect_bench "${2:-100}"
fi
if [[ "${1:-}" == plot ]]; then
    cmake --build build-bench --target velmora_plot_bench -j "$(nproc)"
    exec build-bench/bench/velmora_plot_bench "${2:-all}" "${3:-0}"
fi
if [[ "${1:-}" == run ]]; then
    # pexpect is the peer of the round trips; it is measured, never used by the program.
    scripts/setup.sh python3-pexpect
    cmake --build build-bench --target velmora_run_bench -j "$(nproc)"
    exec build-bench/bench/velmora_run_bench "${2:-all}" ${3:+"$3"}
fi
if [[ "${1:-}" == soak ]]; then
    cmake --build build-bench --target velmora_soak_bench -j "$(nproc)"
    exec build-bench/bench/velmora_soak_bench "${2:-60}" "${3:-100}"
fi
cmake --build build-bench --target velmora_bench -j "$(nproc)"
exec build-bench/bench/velmora_bench "${1:-all}" "${2:-30}"
