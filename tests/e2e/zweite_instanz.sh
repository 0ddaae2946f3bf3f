#!/usr/bin/env bash
# A second start from the same folder asks first; No ends the newcomer and
# leaves the running one alone.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

wexa_starten
ERSTER=$WEXA_PID
warte_bis_geladen

wexa_starten
ZWEITER=$WEXA_PID
box_beantworten "Unerwünschter Benutzereingriff" alt+n "$ZWEITER"
warte_auf_ende "$ZWEITER"
pruefe "zweite Instanz endete mit $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "erste Instanz ist weg" lebt "$ERSTER"
# The newcomer wrote nothing: one start, no end in the log.
LOG=$PROGRAMMORDNER/WexaLogger.txt
pruefe "zweite Instanz hat geloggt" test "$(zaehle_muster "$LOG" '^Gestartet von ')" -eq 1
pruefe "Endzeilen im Log" test "$(zaehle_muster "$LOG" '^Beendet am ')" -eq 0

# The first one still works: it ends normally on request.
kill -INT "$ERSTER"
warte_auf_ende "$ERSTER"
pruefe "erste Instanz endete nicht ordentlich" enthaelt_muster "$LOG" 'Uhr durch einen Schließen-Button\.$'
