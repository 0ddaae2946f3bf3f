#!/usr/bin/env bash
# No key is lost: 200 characters typed at 30 keys per second into another
# program are counted 200 times, letters repeated within one poll included;
# the count reaches the event log when the program ends.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<'INI'
Res_sparen_akt= Falsch
Meldungen_an= Wahr
INI
wexa_starten -noQuote
warte_bis_geladen
# The greeting comes near the end of the start; once it has slid out again,
# the start is over and the watch runs.
warte_auf_fenster "Wexa - Anzeige"
GRUSS=$FENSTER
gruss_weg() { ! xdotool search --onlyvisible --name '^Wexa - Anzeige$' 2>/dev/null | grep -qx "$GRUSS"; }
desktop__warte "$E2E_STANDARDZEIT" gruss_weg || fehlschlag "die Begrüßung verschwindet nicht"

GETIPPT=$E2E_ORDNER/getippt.txt
schreibfeld_oeffnen "$GETIPPT"

# Lower-case letters, digits and blanks: one key each, no Shift.
TEXT=""
while ((${#TEXT} < 200)); do
    TEXT+="aab lle00 mississippi 1234 xyzz "
done
TEXT=${TEXT:0:200}
xdotool type --delay "$(tippverzoegerung 30)" "$TEXT"
# The terminal's line shows that every key has arrived; the watch reads
# them within its next poll.
xdotool key Return
warte_auf_zeile "$GETIPPT" "^${TEXT:0:20}"
sleep 0.5

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
# The Return that ended the line counts too.
warte_auf_zeile "$PROGRAMMORDNER/WexaLogger.txt" '^Insgesamt gedrückte Tasten: [0-9]+$'
zahl=$(datei_lesen "$PROGRAMMORDNER/WexaLogger.txt" | sed -n 's/^Insgesamt gedrückte Tasten: //p' | tail -n1)
pruefe "$zahl statt 201 Tasten gezählt" test "$zahl" -eq 201
