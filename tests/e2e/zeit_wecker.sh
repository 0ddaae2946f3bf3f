#!/usr/bin/env bash
# The alarm from the settings: an armed alarm whose minute is now goes off
# right after the start with the stored title, and the WECK*/CD_* keys come
# back unchanged when the program saves. A stored hour of 25 is refused at
# the start and leaves the alarm off.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$1"

INI=$PROGRAMMORDNER/Wexa.ini

# Far enough from the next minute for the start to happen inside this one.
while (($(date +%-S) > 45)); do sleep 1; done
STUNDE=$(date +%-H)
MINUTE=$(date +%-M)
schreibe_1252 "$INI" <<INI
WeckStd= $STUNDE
WeckMin= $MINUTE
Wecker_an= Wahr
WeckTitel= Aufstehen!
WeckMeldung= Der Kaffee wartet.
WeckerQMT= Falsch
Meldungen_an= Falsch
Cd_Hintergrund= 255
Cd_Schrift= 16776960
Cd_Schatten= 8421504
Cd_Position= 1500,1200
INI
wexa_starten -noQuote
warte_bis_geladen
box_beantworten "Aufstehen!" Return "$WEXA_PID"
kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
for zeile in "WeckStd= $STUNDE" "WeckMin= $MINUTE" "Wecker_an= Wahr" "WeckTitel= Aufstehen!" \
    "WeckMeldung= Der Kaffee wartet." "WeckerQMT= Falsch" "Cd_Hintergrund= 255" "Cd_Schrift= 16776960" \
    "Cd_Schatten= 8421504" "Cd_Position= 1500,1200"; do
    pruefe "\"$zeile\" fehlt" enthaelt_zeile "$INI" "$zeile"
done

ZWEITER=$(e2e_programmordner zweiter)
schreibe_1252 "$ZWEITER/Wexa.ini" <<'INI'
WeckStd= 25
WeckMin= 0
Wecker_an= Wahr
INI
wexa_starten -o "$ZWEITER" -noQuote
box_beantworten "Fatal Error" Return "$WEXA_PID"
warte_bis_geladen "$ZWEITER"
kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Wecker trotz Stunde 25 an" enthaelt_zeile "$ZWEITER/Wexa.ini" "Wecker_an= Falsch"
e2e_meldung "Wecker aus den Einstellungen: gut"
