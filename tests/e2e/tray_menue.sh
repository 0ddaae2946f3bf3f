#!/usr/bin/env bash
# The icon shows in the desktop's tray; a left click opens the menu, and
# "Wexa Beenden" answered with Ja ends the program with its exit lines.
# E2E_BILD=datei.png keeps a screenshot of the open menu.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$1"

DATUM='[0-9]{2}\.[0-9]{2}\.[0-9]{4}'
ZEIT='[0-9]{2}:[0-9]{2}:[0-9]{2}'
LOG=$PROGRAMMORDNER/WexaLogger.txt

wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau
pruefe "das Symbol sitzt nicht im Tray" im_tray "$SYMBOL"
pruefe "ein Menü ist schon offen" test "$(offene_menues "$WEXA_PID")" -eq 0

xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
if [[ -n ${E2E_BILD:-} ]]; then
    sleep 0.5
    import -window root "$E2E_BILD"
fi

# From the bottom: "Arbeitsplatz öffnen", then "Wexa Beenden".
xdotool key Up Up Return
box_beantworten "Exit Wexa" alt+j "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0

mapfile -t log < <(datei_lesen "$LOG")
n=${#log[@]}
pruefe "Log zu kurz" test "$n" -ge 3
# The keys typed into the menu and the box are counted by the keyboard watch.
[[ ${log[n - 3]} =~ ^Insgesamt\ gedrückte\ Tasten:\ [0-9]+$ ]] || fehlschlag "Tastenzeile: ${log[n - 3]}"
[[ ${log[n - 2]} =~ ^Durchschnittliche\ CPU-Auslastung:\ [0-9,]+%$ ]] || fehlschlag "CPU-Zeile: ${log[n - 2]}"
[[ ${log[n - 1]} =~ ^Beendet\ am\ $DATUM\ um\ $ZEIT\ Uhr\ durch\ sich\ selbst\.$ ]] || fehlschlag "Beendet-Zeile: ${log[n - 1]}"
e2e_meldung "Tray und Menü: gut"
