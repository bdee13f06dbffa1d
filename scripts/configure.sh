#!/usr/bin/env bash
# Configures build/, the one build that scripts/run.sh and scripts/test.sh share: the program, the
# simulator and the tests, optimised with debug information, compiler warnings as errors. Both
# scripts configure it alike, so whichever runs second builds only what the first left unbuilt.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_BUILD_TESTS=ON \
    -DVELMORA_BUILD_GUI=ON -DVELMORA_WERROR=ON >/dev/null
