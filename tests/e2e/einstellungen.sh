#!/usr/bin/env bash
# Hand-edited settings: keys in any letter case, the last of two lines wins,
# a zero affection keeps its default. A value that is not a number brings the
# recovery box, and the rewritten file keeps what was read before the bad line
# and has defaults after it.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

# 1. Letter case, repeated keys, lower bound.
INI=$PROGRAMMORDNER/Wexa.ini
schreibe_1252 "$INI" <<'INI'
--------ACHTUNG! NICHTS ÄNDERN!-------------
Leistung= 300
leistung= 310
Zuneigung= 0
Preis=45
MP_BallGröße= 9
INI
wexa_starten -noQuote
warte_bis_geladen
kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Leistung nicht 310" enthaelt_zeile "$INI" "Leistung= 310"
pruefe "Zuneigung nicht 5" enthaelt_zeile "$INI" "Zuneigung= 5"
pruefe "Zeile ohne Leerzeichen nach = wurde gelesen" enthaelt_zeile "$INI" "Preis= 20"
pruefe "Umlaut-Schlüssel nicht gelesen" enthaelt_zeile "$INI" "MP_BallGröße= 9"
pruefe "Leistung doppelt" test "$(zaehle_muster "$INI" '^Leistung= ')" -eq 1

# 2. A bad number: recovery box, then a file of what was read so far.
ZWEITER=$(e2e_programmordner zweiter)
INI=$ZWEITER/Wexa.ini
schreibe_1252 "$INI" <<'INI'
Leistung= 275
Zuneigung= 9
Preis= abc
Cd_Schrift= 255
Umrechner= 1,2,3
INI
wexa_starten -o "$ZWEITER" -noQuote
box_beantworten "Fatal Error" Return "$WEXA_PID"
# The file was rewritten before the box; the load goes on without the
# "Ausgewertet" line.
pruefe "Fehler nicht protokolliert" enthaelt_muster "$ZWEITER/WexaLogger.txt" '^Fehler: IniFehler, Nr\. 13, '
pruefe "Wexa.ini vor der Meldung nicht neu geschrieben" enthaelt_zeile "$INI" "Preis= 20"
pruefe "Wexa endete nach der Meldung" lebt "$WEXA_PID"
kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
for zeile in "Leistung= 275" "Zuneigung= 9" "Preis= 20" "Cd_Schrift= 65280" "Umrechner= 0,5,0"; do
    pruefe "\"$zeile\" fehlt" enthaelt_zeile "$INI" "$zeile"
done
