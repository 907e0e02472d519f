#!/bin/bash
# Draws the calendar's pictures with ImageMagick (package imagemagick), each at 1x and at
# 2x ("@2x") for high-density screens. Run from this folder after changing the artwork;
# the PNG files are committed, the build only compiles them in.
set -euo pipefail
cd "$(dirname "$0")"
CONVERT=${CONVERT:-/usr/bin/convert}
FONT=Liberation-Sans-Bold
mkdir -p bitmaps days

suffix() { [ "$1" = 1 ] && echo "" || echo "@${1}x"; }

bar() { # number colour
    for s in 1 2; do
        "$CONVERT" -size $((176 * s))x$((13 * s)) "xc:$2" -strip \
            "PNG24:bitmaps/$1$(suffix $s).png"
    done
}
bar 101 '#90ABE7'
bar 102 '#00C10D'
bar 115 '#DB0024'
bar 116 '#F6A200'

months=(Leden Únor Březen Duben Květen Červen Červenec Srpen Září Říjen Listopad Prosinec)
for m in $(seq 1 12); do
    for s in 1 2; do
        "$CONVERT" -size $((89 * s))x$((14 * s)) xc:'#90ABE7' -font "$FONT" \
            -pointsize $((11 * s)) -gravity center \
            -fill '#2B4C8C' -annotate +$((s))+$((s)) "${months[m - 1]}" \
            -fill white -annotate +0+0 "${months[m - 1]}" -strip \
            "PNG24:bitmaps/$((102 + m))$(suffix $s).png"
    done
done

for d in $(seq 1 31); do
    for s in 1 2; do
        "$CONVERT" -size $((25 * s))x$((15 * s)) xc:white \
            -fill none -stroke '#808080' -strokewidth "$s" \
            -draw "rectangle $((s / 2)),$((s / 2)) $((25 * s - 1 - s / 2)),$((15 * s - 1 - s / 2))" \
            -stroke none -fill '#1F3FA8' -font "$FONT" -pointsize $((11 * s)) \
            -gravity center -annotate +0+0 "$d" -strip \
            "PNG24:days/$d$(suffix $s).png"
    done
done

# The panel behind the rows: a deep blue gradient with a globe in the top left corner; the
# heading is written on it by the window, as it names the year shown.
for s in 1 2; do
    w=$((200 * s)) h=$((530 * s))
    cx=$((34 * s)) cy=$((36 * s)) r=$((26 * s))
    "$CONVERT" -size ${w}x${h} gradient:'#2A57B8-#0E2466' \
        -fill '#1D7FD6' -stroke '#BFE3FF' -strokewidth "$s" \
        -draw "circle $cx,$cy $((cx + r)),$cy" \
        -fill '#3FAE4A' -stroke none \
        -draw "ellipse $((cx - 9 * s)),$((cy - 8 * s)) $((9 * s)),$((7 * s)) 0,360" \
        -draw "ellipse $((cx + 10 * s)),$((cy + 6 * s)) $((7 * s)),$((10 * s)) 0,360" \
        -draw "ellipse $((cx - 4 * s)),$((cy + 14 * s)) $((5 * s)),$((4 * s)) 0,360" \
        -fill none -stroke '#BFE3FF' -strokewidth "$s" \
        -draw "ellipse $cx,$cy $((r / 2)),$r 0,360" \
        -draw "line $cx,$((cy - r)) $cx,$((cy + r))" \
        -draw "line $((cx - r)),$cy $((cx + r)),$cy" \
        -draw "ellipse $cx,$((cy - r / 2 - s)) $((r * 7 / 8)),$((3 * s)) 0,360" \
        -draw "ellipse $cx,$((cy + r / 2 + s)) $((r * 7 / 8)),$((3 * s)) 0,360" \
        -fill none -stroke '#BFE3FF' -strokewidth "$s" \
        -draw "circle $cx,$cy $((cx + r)),$cy" \
        -fill none -stroke '#5C86D8' -strokewidth "$s" \
        -draw "rectangle $((s / 2)),$((s / 2)) $((w - 1 - s / 2)),$((h - 1 - s / 2))" \
        -strip "PNG24:background$(suffix $s).png"
done
