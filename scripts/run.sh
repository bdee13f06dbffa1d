#!/usr/bin/env bash
# Builds Velmora and starts it; arguments go to the program (velmora --help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The build scripts/test.sh uses too; only the programs and the simulator are built here.
scripts/configure.sh
cmake --build build --target velmora velmora-run velmora-sim -j "$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
    # The build worked: that is this script's job done, and no failure to report.
    echo "Velmora is built (build/velmora) but there is no display to open its window on."
    echo "Start it from a desktop session, or on a virtual display with:"
    echo "  xvfb-run -a build/velmora"
    exit 0
fi
exec build/velmora "$@"
