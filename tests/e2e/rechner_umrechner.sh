#!/usr/bin/env bash
# The unit converter from the tray menu: it opens with the stored default
# (Länge, Zoll to Millimeter), a value typed on the left shows converted on
# the right, a unit chosen on the right converts again, and the choice is in
# Wexa.ini after the end although the window was still open.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$1"
EDITOR=${2:?"Pfad des Testeditors fehlt"}

INI=$PROGRAMMORDNER/Wexa.ini
schreibe_1252 "$INI" <<'INI'
Res_sparen_akt= Falsch
Meldungen_an= Falsch
INI
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau

aktiviere() {
    local fenster=$1 ende=$((SECONDS + E2E_STANDARDZEIT))
    until [[ $(xdotool getwindowfocus 2>/dev/null) == "$fenster" ]]; do
        ((SECONDS < ende)) || fehlschlag "Fenster $fenster bekommt den Fokus nicht"
        xdotool windowactivate "$fenster" 2>/dev/null || true
        sleep 0.2
    done
    sleep 0.3
}

# The second top-level entry "Umrechner", its first item the converter.
xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
xdotool key Down Down Right Return
warte_auf_fenster "Einheiten-Umrechner 0.9" "$E2E_STANDARDZEIT" "$WEXA_PID"
UMRECHNER=$FENSTER
e2e_meldung "Umrechner offen"

# The value the right field shows, read through the clipboard into an editor.
ZIEL=$E2E_ORDNER/ziel.txt
# The focus order is category, left unit, left value, right unit, right
# value; the keys given lead from where the focus is to the right value.
rechts_lesen() {
    aktiviere "$UMRECHNER"
    xdotool key "$@"
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    desktop_hintergrund "$EDITOR" Ziel "" "$ZIEL"
    local editor_pid=${DESKTOP_PIDS[-1]}
    warte_auf_fenster Ziel
    aktiviere "$FENSTER"
    xdotool key ctrl+a ctrl+v
    desktop__warte "$E2E_STANDARDZEIT" test -s "$ZIEL" || true
    RECHTS=$(datei_lesen "$ZIEL")
    kill "$editor_pid" 2>/dev/null || true
}

aktiviere "$UMRECHNER"
# From the category two steps to the left value; focusing selects the "0".
xdotool key Tab Tab
sleep 0.2
xdotool type --delay 150 "3"
rechts_lesen Tab Tab
[[ $RECHTS == "76,2" ]] || fehlschlag "3 Zoll ergaben \"$RECHTS\" statt 76,2"
e2e_meldung "3 Zoll = $RECHTS mm"

# Back to the right unit and one down: Zentimeter.
aktiviere "$UMRECHNER"
xdotool key shift+Tab Down
rechts_lesen Tab
[[ $RECHTS == "7,62" ]] || fehlschlag "3 Zoll ergaben \"$RECHTS\" statt 7,62 cm"
e2e_meldung "3 Zoll = $RECHTS cm"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "\"Umrechner= 0,5,1\" fehlt" enthaelt_zeile "$INI" "Umrechner= 0,5,1"
e2e_meldung "Umrechner im Menü: gut"
