#!/usr/bin/env bash
# An empty main path in the settings file is unusable: the start ends with an
# error box, after the start lines but before the file is touched.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

INI=$PROGRAMMORDNER/Wexa.ini
schreibe_1252 "$INI" <<'INI'
HauptPfad= 
Leistung= 300
INI
vorher=$(md5sum <"$INI")

wexa_starten
box_beantworten "Fatal Error" Return "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Startzeilen fehlen" enthaelt_muster "$PROGRAMMORDNER/WexaLogger.txt" '^Gestartet von '
pruefe "Wexa.ini verändert" test "$(md5sum <"$INI")" = "$vorher"
pruefe "Endzeilen im Log" test "$(zaehle_muster "$PROGRAMMORDNER/WexaLogger.txt" '^Beendet am ')" -eq 0
