#!/usr/bin/env bash
# Draws the program's two pictures with ImageMagick: the frame's background picture Ad3.gif (450 x 397) and
# the program icon DRAVONK2.ICO (16, 32 and 48 pixels). Both are this project's own drawings, made from
# shapes and the Liberation fonts only; the outputs are kept beside this script and compiled into the program.
# Run it again after changing it: resources/make-images.sh
set -euo pipefail
cd "$(dirname "$0")"

fonts=/usr/share/fonts/truetype/liberation
bold="$fonts/LiberationSans-Bold.ttf"
regular="$fonts/LiberationSans-Regular.ttf"
italic="$fonts/LiberationSerif-Italic.ttf"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The background: a deep blue-green field, a fan of index cards (the register), the name and its line.
convert -size 450x397 gradient:'#1d4e63'-'#0b2233' \
    -fill '#ffffff14' -draw 'circle 380,70 380,250' \
    -fill '#ffffff0c' -draw 'circle 60,360 60,520' \
    "$work/field.png"
for i in 0 1 2 3; do
    x=$((120 + i * 14)); y=$((58 - i * 10))
    shade=$((0xe8 - i * 10))
    colour=$(printf '#%02x%02x%02x' "$shade" "$shade" $((shade - 12)))
    convert "$work/field.png" \
        -fill '#00000055' -draw "roundrectangle $((x + 6)),$((y + 6)) $((x + 206)),$((y + 136)) 8,8" \
        -fill "$colour" -stroke '#8a8a7a' -strokewidth 1 \
        -draw "roundrectangle $x,$y $((x + 200)),$((y + 130)) 8,8" \
        -stroke '#b9c7d6' -draw "line $((x + 14)),$((y + 40)) $((x + 186)),$((y + 40))" \
        -draw "line $((x + 14)),$((y + 62)) $((x + 186)),$((y + 62))" \
        -draw "line $((x + 14)),$((y + 84)) $((x + 186)),$((y + 84))" \
        -draw "line $((x + 14)),$((y + 106)) $((x + 186)),$((y + 106))" \
        -stroke '#c0392b' -draw "line $((x + 14)),$((y + 24)) $((x + 186)),$((y + 24))" \
        "$work/field.png"
done
convert "$work/field.png" \
    -fill '#1d4e63' -font "$bold" -pointsize 20 -annotate +176+44 'GID' \
    -fill '#33475b' -font "$regular" -pointsize 13 \
    -annotate +176+72 'Grantee code, name,' -annotate +176+94 'addresses, comments' \
    -fill '#f4d35e' -font "$bold" -pointsize 84 -gravity north -annotate +0+186 'Kelvo' \
    -fill '#dfe9f0' -font "$italic" -pointsize 22 -annotate +0+278 'the register of grantees' \
    -fill '#9fb8c8' -font "$regular" -pointsize 14 -annotate +0+310 'Version 2.0' \
    -colors 128 Ad3.gif

# The icon: a gold card with a dark K, drawn large and scaled to each size.
convert -size 256x256 xc:none \
    -fill '#0b2233' -draw 'roundrectangle 8,8 248,248 40,40' \
    -fill '#f4d35e' -draw 'roundrectangle 40,52 216,212 18,18' \
    -fill '#0b2233' -font "$bold" -pointsize 170 -gravity center -annotate +0+10 'K' \
    "$work/icon.png"
for size in 16 32 48; do
    convert "$work/icon.png" -resize "${size}x${size}" "$work/icon-$size.png"
done
convert "$work/icon-16.png" "$work/icon-32.png" "$work/icon-48.png" DRAVONK2.ICO
