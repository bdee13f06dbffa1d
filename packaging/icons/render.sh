#!/usr/bin/env bash
# Renders the icon's PNG sizes from velmora.svg; run it after changing the drawing and commit
# the PNGs (the build uses them as they are). Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" velmora.svg --output "velmora-$size.png"
done
