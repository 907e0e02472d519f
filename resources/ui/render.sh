#!/usr/bin/env bash
# Renders the editable SVG sources of the companion windows' pictures to PNG at 1x and 2x.
# Needs rsvg-convert (package librsvg2-bin); run it after changing an SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
for name in bar smiley plate strip cursor; do
    size=$(sed -n 's/.*<svg[^>]* width="\([0-9]*\)" height="\([0-9]*\)".*/\1x\2/p' "$name.svg")
    w=${size%x*}
    h=${size#*x}
    rsvg-convert -w "$w" -h "$h" "$name.svg" -o "$name.png"
    rsvg-convert -w "$((w * 2))" -h "$((h * 2))" "$name.svg" -o "$name@2x.png"
done
