#!/usr/bin/env bash
# A right double-click on the icon asks about shutting down and opens no menu.
# Nein keeps everything as it was; Ja reaches logind (a stand-in on a private
# system bus that only records the call) and the program ends itself.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
ATTRAPPE=${2:?"Pfad der logind-Attrappe fehlt"}
e2e_anfang "$1"

LOG=$PROGRAMMORDNER/WexaLogger.txt
FRAGE="Unklarheit aufgetreten"

logind_starten "$ATTRAPPE"
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau

doppelklick() { xdotool mousemove --window "$SYMBOL" 8 8 click --repeat 2 --delay 120 3; }

doppelklick
warte_auf_fenster "$FRAGE" "$E2E_STANDARDZEIT" "$WEXA_PID"
pruefe "Menü trotz Doppelklick" test "$(offene_menues "$WEXA_PID")" -eq 0
box_beantworten "$FRAGE" alt+n "$WEXA_PID"
# The half-second wait of the first press is over by now; still no menu.
sleep 1
pruefe "Menü nach der Frage" test "$(offene_menues "$WEXA_PID")" -eq 0
pruefe "Wexa endete nach Nein" lebt "$WEXA_PID"
pruefe "logind wurde trotz Nein gefragt" test ! -s "$LOGIND_PROTOKOLL"

# A single right click still opens the menu (half a second later).
xdotool mousemove --window "$SYMBOL" 8 8 click 3
warte_auf_menue "$WEXA_PID"
xdotool key Escape
desktop__warte "$E2E_STANDARDZEIT" test "$(offene_menues "$WEXA_PID")" -eq 0 || true

doppelklick
box_beantworten "$FRAGE" alt+j "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "logind: $(cat "$LOGIND_PROTOKOLL")" grep -qx "PowerOff true" "$LOGIND_PROTOKOLL"
pruefe "mehr als ein Aufruf: $(cat "$LOGIND_PROTOKOLL")" test "$(wc -l <"$LOGIND_PROTOKOLL")" -eq 1
pruefe "Beendet-Zeile fehlt" enthaelt_muster "$LOG" '^Beendet am .* Uhr durch sich selbst\.$'
e2e_meldung "Ausschalten über den Doppelklick: gut"
