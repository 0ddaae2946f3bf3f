#!/usr/bin/env bash
# A one-minute countdown started from the tray menu runs on the desktop with
# its time in the caption, ends with its line in the event log and asks to
# start again; No closes the window, whose place is kept in Wexa.ini. The
# typed command "count" asks for a target as well. The screen saver is left
# alone all the while.
# E2E_BILD=DATEI keeps a screenshot of the running countdown.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
source "$(dirname "$0")/zeit_hilfen.sh"
SCHONER=${3:?"Pfad der Bildschirmschoner-Attrappe fehlt"}
e2e_anfang "$1"

DATUM='[0-9]{2}\.[0-9]{2}\.[0-9]{4}'
ZEIT='[0-9]{2}:[0-9]{2}:[0-9]{2}'
LOG=$PROGRAMMORDNER/WexaLogger.txt
INI=$PROGRAMMORDNER/Wexa.ini

schoner_starten "$SCHONER"
intelliwexa_einrichten
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau

# The first item is the submenu "Zeitfunktionen", its first item "Countdown".
xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
xdotool key Down Right Return
eingabe_beantworten "Countdown initialisieren" "-1"
warte_auf_countdown "$WEXA_PID"
erster=$(xdotool getwindowname "$COUNTDOWN")
e2e_meldung "Countdown läuft: $erster"
[[ $erster =~ ^(1min,\ 0sek|0min,\ [0-9]+sek)$ ]] || fehlschlag "Titel zu Beginn: $erster"
sleep 2.5
zweiter=$(xdotool getwindowname "$COUNTDOWN")
pruefe "der Titel zählt nicht ($erster, dann $zweiter)" test "$zweiter" != "$erster"
if [[ -n ${E2E_BILD:-} ]]; then
    import -window root "$E2E_BILD"
fi

warte_auf_fenster "Countdown beendet" $((90 * E2E_ZEITFAKTOR)) "$WEXA_PID"
pruefe "keine Logzeile zum Ende" \
    enthaelt_muster "$LOG" "^Countdown am $DATUM von $ZEIT bis $ZEIT Uhr ist abgelaufen\.\$"
box_beantworten "Countdown beendet" alt+n "$WEXA_PID"
desktop__warte "$E2E_STANDARDZEIT" zeit__weg "$COUNTDOWN" || fehlschlag "Countdownfenster bleibt nach Nein"
pruefe "Wexa endete" lebt "$WEXA_PID"

# Typed anywhere, "count" asks too; Escape leaves everything as it was.
schreibfeld_oeffnen /dev/null -geometry 60x10+700+500
count_tippen
box_beantworten "Countdown initialisieren" Escape "$WEXA_PID"
# (--all: the window must be the program's and carry a countdown caption.)
pruefe "Countdown ohne Ziel geöffnet" test -z "$(xdotool search --all --onlyvisible --pid "$WEXA_PID" \
    --name '^(CountdownFenster .*|([0-9]+h, )?[0-9]+min, [0-9]+sek)$' 2>/dev/null || true)"
pruefe "Wexa endete" lebt "$WEXA_PID"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Position nicht gespeichert" enthaelt_muster "$INI" '^Cd_Position= [0-9]+,[0-9]+$'
pruefe "Bildschirmschoner angefasst: $(cat "$SCHONER_PROTOKOLL")" test ! -s "$SCHONER_PROTOKOLL"
e2e_meldung "Countdown über \"count\": gut"
