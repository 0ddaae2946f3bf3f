#!/usr/bin/env bash
# SIGTERM is how task managers end a program: Wexa protests with a box. Yes
# keeps it running and logs no end; a second SIGTERM answered No ends it for
# good and saves the settings. A hang-up arriving while that box is open is
# part of the same end, not a second one.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

DATUM='[0-9]{2}\.[0-9]{2}\.[0-9]{4}'
ZEIT='[0-9]{2}:[0-9]{2}:[0-9]{2}'
TITEL="Wexa - Rumgepfusche seitens des Benutzers!"
LOG=$PROGRAMMORDNER/WexaLogger.txt
INI=$PROGRAMMORDNER/Wexa.ini

wexa_starten -noQuote
warte_bis_geladen

kill -TERM "$WEXA_PID"
box_beantworten "$TITEL" alt+j "$WEXA_PID"
sleep 1
# Still running and still able to answer: nothing logged, the settings file untouched.
pruefe "Wexa lief nach Ja nicht weiter" lebt "$WEXA_PID"
pruefe "Endzeilen trotz Abbruch" test "$(zaehle_muster "$LOG" '^Beendet am ')" -eq 0
pruefe "Wexa.ini schon neu geschrieben" enthaelt_muster "$INI" '^Ausgewertet um '
pruefe "Unglücklich-Zeile zu früh" test "$(zaehle_muster "$LOG" '^Unglücklich')" -eq 0

kill -TERM "$WEXA_PID"
warte_auf_fenster "$TITEL" "$E2E_STANDARDZEIT" "$WEXA_PID"
kill -HUP "$WEXA_PID"
sleep 0.5
box_beantworten "$TITEL" alt+n "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "genau einmal Endzeilen erwartet" test "$(zaehle_muster "$LOG" '^Beendet am ')" -eq 1
pruefe "Endzeile nennt den Taskmanager" enthaelt_muster "$LOG" "^Beendet am $DATUM um $ZEIT Uhr durch den Taskmanager\.\.\.\.\$"
# The keys that answer the boxes may be counted, depending on when the watch polls.
pruefe "Tastenzeile fehlt" enthaelt_muster "$LOG" "^Insgesamt gedrückte Tasten: [0-9]+\$"
pruefe "CPU-Zeile fehlt" enthaelt_muster "$LOG" "^Durchschnittliche CPU-Auslastung: [0-9]+(,[0-9]+)?%\$"
mapfile -t log < <(datei_lesen "$LOG")
[[ ${log[-1]} =~ ^Unglücklich\ beendet\ am\ $DATUM\ um\ $ZEIT\ Uhr\ mittels\ Taskmanager\.$ ]] ||
    fehlschlag "letzte Logzeile: ${log[-1]}"
pruefe "Wexa.ini nicht neu geschrieben" enthaelt_muster "$INI" "^Geändert am $DATUM $ZEIT\$"
pruefe "Startzeilen nicht ersetzt" test "$(zaehle_muster "$INI" '^(Geöffnet am|Ausgewertet um) ')" -eq 0
pruefe "Schlüssel fehlen" enthaelt_zeile "$INI" "Leistung= 250"
