#!/usr/bin/env bash
# On a desktop without any tray the program shows its stand-in button at the
# screen's right edge; a click on it opens the same menu. A tray that starts
# later takes the icon over.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$1"

# The harness's desktop comes with a tray: end it (it is ours) before the start.
for pid in "${DESKTOP_PIDS[@]}"; do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == trayer ]] && desktop_prozess_beenden "$pid"
done
desktop__warte 10 bash -c '! xdotool search --classname trayer' || fehlschlag "trayer läuft noch"

wexa_starten -noQuote
warte_bis_geladen
warte_auf_fenster "Wexa-Knopf" "$E2E_STANDARDZEIT" "$WEXA_PID"
KNOPF=$FENSTER
read -r x y < <(xdotool getwindowgeometry "$KNOPF" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
read -r b h < <(xdotool getwindowgeometry "$KNOPF" | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
pruefe "Knopf nicht am rechten Rand: x=$x b=$b" test $((x + b)) -eq 1280
pruefe "Knopf zu groß: ${b}x$h" test "$b" -le 48 -a "$h" -le 48

xdotool mousemove --window "$KNOPF" 10 10 click 1
warte_auf_menue "$WEXA_PID"
xdotool key Escape

# A tray appears: the icon moves into it and the button goes away.
desktop_hintergrund trayer --edge bottom --align right --widthtype request --height 24 \
    --SetDockType true --transparent false >/dev/null 2>&1
desktop__warte 60 tray__symbol "$WEXA_PID" || fehlschlag "das Symbol zieht nicht in den neuen Tray"
tray__symbol "$WEXA_PID"
desktop__warte 30 im_tray "$SYMBOL" || fehlschlag "das Symbol sitzt nicht im Tray"
e2e__finde_fenster "Wexa-Knopf" "$WEXA_PID" && fehlschlag "der Knopf bleibt neben dem Tray"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
e2e_meldung "Ohne Tray: gut"
