#!/usr/bin/env bash
# Installs what building and testing Velmora needs from Debian's packages, skipping what is
# already there. Run as root (or with sudo available). Packages named as arguments are installed
# too (scripts/package.sh asks for the Debian packaging tools that way).
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config git clang-format
    qt6-base-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools
    libgtest-dev googletest
    liblua5.4-dev
    fonts-liberation2
    xauth xvfb socat
    libxml2-utils
    desktop-file-utils appstream
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
