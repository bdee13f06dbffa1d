#!/usr/bin/env bash
# Builds the fuzz targets with Clang's libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for a time or a number of executions, starting from its seeds in fuzz/corpus.
# Prints, for each target, the executions, executions per second, coverage (edges and features)
# and findings.
#
# Usage: scripts/fuzz.sh [--time SECONDS | --runs N] [target ...]
#   Default: 60 seconds each, every target. Targets: settings_file cmd_config history_file
#   command_file tail hex_command receive_line plot_lines.
#
# What a run learns stays in build-fuzz/corpus/<target> for the next run. An input that breaks
# a target is saved in build-fuzz/findings/<target>/; once it is mended, copy it into
# fuzz/corpus/<target>/ under a name that says what it found, so that the tests replay it.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
targets=()
while (($#)); do
    case "$1" in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    -h | --help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option: $1 (see --help)" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
all=(settings_file cmd_config history_file command_file tail hex_command receive_line plot_lines)
((${#targets[@]})) || targets=("${all[@]}")

scripts/setup.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_GUI=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/velmora_fuzz_}"

# The longest input worth trying: a settings file with its port trailer, a history file and a
# bit more, one macro list record, a command file of many lines.
max_len() {
    case "$1" in
    settings_file) echo 1100 ;;
    history_file) echo 13000 ;;
    cmd_config) echo 102600 ;;
    command_file) echo 65536 ;;
    *) echo 4096 ;;
    esac
}

found=0
summary=()
for target in "${targets[@]}"; do
    corpus=$PWD/build-fuzz/corpus/$target
    findings=$PWD/build-fuzz/findings/$target
    log=build-fuzz/logs/$target.log
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    echo "== $target"
    status=0
    started=$(date +%s.%N)
    build-fuzz/fuzz/velmora_fuzz_"$target" "$corpus" "$PWD/fuzz/corpus/$target" "${limit[@]}" \
        -max_len="$(max_len "$target")" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    # Timed here rather than taken from the fuzzer, which counts whole seconds and so reports
    # nought executions per second for a short run of a fast target.
    elapsed=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
    seconds=$(awk -v t="$elapsed" 'BEGIN { printf "%.1f", t }')
    rate=$(awk -v n="${runs:-0}" -v t="$elapsed" 'BEGIN { if (t > 0) printf "%d", n / t }')
    last=$(grep -E '^#[0-9]+' "$log" | tail -1 || true) # none when the first input breaks it
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
    corp=$(sed -n 's/.* corp: \([0-9]*\).*/\1/p' <<<"$last")
    crashes=$(find "$findings" -type f | wc -l)
    if ((status != 0 || crashes > 0)); then
        found=1
        echo "   FINDING (exit $status): see $log and $findings/"
        grep -m1 -E 'ERROR: |property broken|runtime error' "$log" || true
    fi
    summary+=("$(printf '%-14s %12s runs %6s s %9s exec/s   cov %6s  ft %7s  corpus %6s  findings %s' \
        "$target" "${runs:-?}" "${seconds:-?}" "${rate:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}" "$crashes")")
done

echo
printf '%s\n' "${summary[@]}"
exit "$found"
