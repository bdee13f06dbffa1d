#!/usr/bin/env bash
# Checks the formatting, then builds Velmora and runs every test twice: a normal build, then one
# with AddressSanitizer and UndefinedBehaviorSanitizer. Warnings are errors in both.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc)

echo "== format"
scripts/format.sh --check

run_suite() {
    local dir=$1
    echo "== $dir"
    cmake --build "$dir" -j "$jobs"
    (cd "$dir" && ctest --output-on-failure --no-tests=error --timeout 300 -j "$jobs")
}

# build/ is the build scripts/run.sh makes, configured alike: what it built is not built again.
scripts/configure.sh
run_suite build
cmake -S . -B build-sanitize -G Ninja -DVELMORA_BUILD_TESTS=ON -DVELMORA_BUILD_GUI=ON \
    -DVELMORA_WERROR=ON -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON >/dev/null
run_suite build-sanitize
