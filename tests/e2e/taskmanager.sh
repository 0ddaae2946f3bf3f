#!/usr/bin/env bash
# SIGTERM is how task managers end a program: Wexa protests with a box. Yes
# keeps it running (the exit lines are already logged); a second SIGTERM
# answered No ends it for good and saves the settings.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

DATUM='[0-9]{2}\.[0-9]{2}\.[0-9]{4}'
ZEIT='[0-9]{2}:[0-9]{2}:[0-9]{2}'
TITEL="Wexa - Rumgepfusche seitens des Benutzers!"
LOG=$PROGRAMMORDNER/WexaLogger.txt
INI=$PROGRAMMORDNER/Wexa.ini

wexa_starten
warte_bis_geladen

kill -TERM "$WEXA_PID"
box_beantworten "$TITEL" alt+j "$WEXA_PID"
warte_auf_zeile "$LOG" "^Beendet am $DATUM um $ZEIT Uhr durch den Taskmanager\.\.\.\.\$"
pruefe "Tastenzeile fehlt" enthaelt_zeile "$LOG" "Insgesamt gedrückte Tasten: 0"
pruefe "CPU-Zeile fehlt" enthaelt_muster "$LOG" "^Durchschnittliche CPU-Auslastung: [0-9]+(,[0-9]+)?%\$"
# Still running and still able to answer: the settings file is untouched.
pruefe "Wexa lief nach Ja nicht weiter" lebt "$WEXA_PID"
pruefe "Wexa.ini schon neu geschrieben" enthaelt_muster "$INI" '^Ausgewertet um '
pruefe "Unglücklich-Zeile zu früh" test "$(zaehle_muster "$LOG" '^Unglücklich')" -eq 0

kill -TERM "$WEXA_PID"
box_beantworten "$TITEL" alt+n "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "zweimal Endzeilen erwartet" test "$(zaehle_muster "$LOG" '^Beendet am .* durch den Taskmanager')" -eq 2
mapfile -t log < <(datei_lesen "$LOG")
[[ ${log[-1]} =~ ^Unglücklich\ beendet\ am\ $DATUM\ um\ $ZEIT\ Uhr\ mittels\ Taskmanager\.$ ]] ||
    fehlschlag "letzte Logzeile: ${log[-1]}"
pruefe "Wexa.ini nicht neu geschrieben" enthaelt_muster "$INI" "^Geändert am $DATUM $ZEIT\$"
pruefe "Startzeilen nicht ersetzt" test "$(zaehle_muster "$INI" '^(Geöffnet am|Ausgewertet um) ')" -eq 0
pruefe "Schlüssel fehlen" enthaelt_zeile "$INI" "Leistung= 250"
