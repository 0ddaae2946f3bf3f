#!/usr/bin/env bash
# A countdown set to shut the computer down: at its end the shut-down window
# counts the delay (none here) in plain sight, then the request reaches logind
# (a stand-in on a private system bus that only records it) and the program
# ends itself. With LOGIND_ABLEHNEN=1 the stand-in refuses: the program says
# so and keeps running.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
source "$(dirname "$0")/zeit_hilfen.sh"
LOGIND=${2:?"Pfad der logind-Attrappe fehlt"}
e2e_anfang "$1"

DATUM='[0-9]{2}\.[0-9]{2}\.[0-9]{4}'
ZEIT='[0-9]{2}:[0-9]{2}:[0-9]{2}'
LOG=$PROGRAMMORDNER/WexaLogger.txt

logind_starten "$LOGIND"
intelliwexa_einrichten
wexa_starten -noQuote
warte_bis_geladen
schreibfeld_oeffnen /dev/null -geometry 60x10+700+500

count_tippen
ZIEL=$(zielzeit)
eingabe_beantworten "Countdown initialisieren" "$ZIEL"
warte_auf_countdown "$WEXA_PID"
runterfahren_ankreuzen 0
pruefe "logind zu früh gefragt: $(cat "$LOGIND_PROTOKOLL")" test ! -s "$LOGIND_PROTOKOLL"
e2e_meldung "Countdown bis $ZIEL, danach Herunterfahren"

warte_auf_fenster "Noch: 0min, 0sek" $((90 * E2E_ZEITFAKTOR)) "$WEXA_PID"
pruefe "keine Logzeile zum Ende" \
    enthaelt_muster "$LOG" "^Countdown am $DATUM von $ZEIT bis $ZEIT Uhr ist abgelaufen\.\$"

if [[ -n ${LOGIND_ABLEHNEN:-} ]]; then
    box_beantworten "Fatal Error" Return "$WEXA_PID"
    pruefe "logind: $(cat "$LOGIND_PROTOKOLL")" grep -qx "PowerOff true" "$LOGIND_PROTOKOLL"
    pruefe "Wexa endete trotz Ablehnung" lebt "$WEXA_PID"
    pruefe "Ablehnung nicht protokolliert" enthaelt_muster "$LOG" '^Fehler: RunterfahrFenster, Nr\. 0, .*AccessDenied'
    kill -INT "$WEXA_PID"
    warte_auf_ende "$WEXA_PID"
    e2e_meldung "abgelehntes Herunterfahren nach dem Countdown: gut"
    exit 0
fi

warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "logind: $(cat "$LOGIND_PROTOKOLL")" grep -qx "PowerOff true" "$LOGIND_PROTOKOLL"
pruefe "mehr als ein Aufruf: $(cat "$LOGIND_PROTOKOLL")" test "$(wc -l <"$LOGIND_PROTOKOLL")" -eq 1
pruefe "Beendet-Zeile fehlt" enthaelt_muster "$LOG" '^Beendet am .* Uhr durch sich selbst\.$'
e2e_meldung "Herunterfahren nach dem Countdown: gut"
