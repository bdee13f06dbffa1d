#!/usr/bin/env bash
# Formats every C++ source with the repository's .clang-format.
# Usage: scripts/format.sh          rewrite the files in place
#        scripts/format.sh --check  change nothing; list the files that are off and fail
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t sources < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')

if [[ "${1:-}" == "--check" ]]; then
    off=()
    for file in "${sources[@]}"; do
        clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || off+=("$file")
    done
    if ((${#off[@]} > 0)); then
        echo "These files are not formatted (run scripts/format.sh):"
        printf '  %s\n' "${off[@]}"
        exit 1
    fi
    echo "All ${#sources[@]} sources are formatted."
else
    clang-format -i "${sources[@]}"
fi
