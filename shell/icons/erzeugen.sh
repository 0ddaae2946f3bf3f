#!/usr/bin/env bash
# Writes the tray icons: four colours, each drawn on the pixel grid of every
# size the trays ask for, so no size is a blurred scaling of another.
# Run it after changing a colour or a measure; the SVG files are committed.
set -euo pipefail
cd "$(dirname "$0")"

# name fill border glyph
farben=(
    "rot #d93025 #8c1d16 #ffffff"
    "gruen #2e9e44 #1b5e2a #ffffff"
    "blau #2a6fdb #163f80 #ffffff"
    "light #f5f1d6 #a89f6a #5b5636"
)
# size corner margin bar gap top middle-top bottom base
masse=(
    "16 2 3 2 2 4 7 12 2"
    "22 3 5 2 3 5 9 17 2"
    "24 3 4 4 2 5 10 19 3"
    "32 4 6 4 4 7 13 25 4"
)

qrc='<!DOCTYPE RCC><RCC version="1.0">
<qresource prefix="/wexa/icons">'
for f in "${farben[@]}"; do
    read -r name fuellung rand zeichen <<<"$f"
    for m in "${masse[@]}"; do
        read -r n ecke rand_l balken luecke oben mitte unten sockel <<<"$m"
        x1=$rand_l
        x2=$((x1 + balken + luecke))
        x3=$((x2 + balken + luecke))
        breite=$((x3 + balken - x1))
        datei="wexa-$name-$n.svg"
        cat >"$datei" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="$n" height="$n" viewBox="0 0 $n $n">
  <rect x="0.5" y="0.5" width="$((n - 1))" height="$((n - 1))" rx="$ecke" ry="$ecke" fill="$fuellung" stroke="$rand" stroke-width="1"/>
  <g fill="$zeichen" shape-rendering="crispEdges">
    <rect x="$x1" y="$oben" width="$balken" height="$((unten - oben))"/>
    <rect x="$x2" y="$mitte" width="$balken" height="$((unten - mitte))"/>
    <rect x="$x3" y="$oben" width="$balken" height="$((unten - oben))"/>
    <rect x="$x1" y="$((unten - sockel))" width="$breite" height="$sockel"/>
  </g>
</svg>
SVG
        qrc+=$'\n'"    <file>$datei</file>"
    done
done
qrc+=$'\n</qresource>\n</RCC>'
printf '%s\n' "$qrc" >trayicons.qrc
