#!/usr/bin/env bash
# The daily quote comes before the tray. On 24 December (the clock set for the
# program alone through libfaketime) it greets with the holiday; a SIGTERM
# while it shows ends the program at once and leaves Wexa.ini byte for byte as
# it was. On an ordinary day it shows the stored entry, and closing it loads
# the tray, which stores the next number; a holiday start keeps that number.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

ZEITBIB=""
for f in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    [[ -f $f ]] && ZEITBIB=$f && break
done
[[ -n $ZEITBIB ]] || fehlschlag "libfaketime fehlt (scripts/install-deps.sh)"

INI=$PROGRAMMORDNER/Wexa.ini
LOG=$PROGRAMMORDNER/WexaLogger.txt

# wexa_am "JJJJ-MM-TT hh:mm:ss": Wexa started with its wall clock from that
# moment on; the monotonic clock of its timers stays real.
wexa_am() {
    FAKETIME="@$1" FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD=$ZEITBIB wexa_starten
}

schreibe_1252 "$INI" <<'INI'
Leistung= 310
QuoteNr= 17
QuoteAn= Wahr
INI

# 1. Christmas Eve, ended by the task manager while the greeting shows.
wexa_am "2026-12-24 10:00:00"
warte_auf_quote "$WEXA_PID"
pruefe "Titel \"$QUOTE_TITEL\"" test "$QUOTE_TITEL" = "Daily Quotes - Heiligabend!"
pruefe "die Uhr des Programms steht nicht auf dem 24.12." \
    enthaelt_muster "$INI" '^Geöffnet am 24\.12\.2026 um 10:'
pruefe "Einstellungen vor dem Schließen geladen" test "$(zaehle_muster "$INI" '^Ausgewertet um ')" -eq 0
cp "$INI" "$E2E_ORDNER/ini-vorher"
kill -TERM "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "Wexa.ini verändert: $(datei_lesen "$INI" | tr '\n' '|')" cmp -s "$INI" "$E2E_ORDNER/ini-vorher"
pruefe "Endzeilen im Log" test "$(zaehle_muster "$LOG" '^Beendet am ')" -eq 0

# 2. An ordinary day: entry 17; a key closes it and the tray loads.
wexa_am "2026-03-10 10:00:00"
quote_schliessen "$WEXA_PID"
pruefe "Titel \"$QUOTE_TITEL\"" test "$QUOTE_TITEL" = "Daily Quotes - *Heute: Nr.17*"
warte_bis_geladen
kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "QuoteNr nicht 18" enthaelt_zeile "$INI" "QuoteNr= 18"
pruefe "Leistung nicht 310" enthaelt_zeile "$INI" "Leistung= 310"

# 3. Christmas Eve again, closed: the greeting uses no number.
wexa_am "2026-12-24 11:00:00"
quote_schliessen "$WEXA_PID"
pruefe "Titel \"$QUOTE_TITEL\"" test "$QUOTE_TITEL" = "Daily Quotes - Heiligabend!"
warte_bis_geladen
kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "QuoteNr nach dem Feiertag nicht 18" enthaelt_zeile "$INI" "QuoteNr= 18"
