#!/usr/bin/env bash
# "Aktuellen Windows-Benutzer (...) abmelden" with Ja asks logind (the stand-in)
# to end the own session. The termination that follows is the session's end:
# the program closes in order and logs it so, without asking the user.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
ATTRAPPE=${2:?"Pfad der logind-Attrappe fehlt"}
e2e_anfang "$1"

LOG=$PROGRAMMORDNER/WexaLogger.txt
export XDG_SESSION_ID=7

logind_starten "$ATTRAPPE"
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau

xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
# From the bottom up to "Windowsfunktionen", into it, down to the log-off item.
xdotool key Up Up Up Up Up Up Up Up Up Right Down Down Down Return
box_beantworten "Unklarheit aufgetreten" alt+j "$WEXA_PID"
desktop__warte "$E2E_STANDARDZEIT" grep -qx "TerminateSession 7" "$LOGIND_PROTOKOLL" ||
    fehlschlag "logind: $(cat "$LOGIND_PROTOKOLL")"

# What logind does to the session's processes next.
kill -TERM "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "Beendet-Zeile fehlt" enthaelt_muster "$LOG" '^Beendet am .* Uhr weil der PC heruntergefahren wurde\.$'
pruefe "als Taskmanager-Ende behandelt" test "$(zaehle_muster "$LOG" 'Taskmanager')" -eq 0
e2e_meldung "Abmelden: gut"
