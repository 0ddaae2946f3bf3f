#!/usr/bin/env bash
# The time tools from the tray menu: the stopwatch opens; the alarm window
# takes its time from the keyboard alone (focus in the hour box, a full hour
# moves on, Enter is OK) and arms the alarm; the preset times are shown; the
# preset schedule replaces the alarm. What was chosen is in Wexa.ini after the end.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
source "$(dirname "$0")/zeit_hilfen.sh"
e2e_anfang "$1"

INI=$PROGRAMMORDNER/Wexa.ini
schreibe_1252 "$INI" <<'INI'
Res_sparen_akt= Falsch
Meldungen_an= Falsch
INI
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau

# menue TASTE...: opens the menu and walks it; the first item is "Zeitfunktionen"
# with Countdown, Stoppuhr and the submenu Wecker (Wecker deaktiviert,
# Benutzerdefiniert, Voreinstellung: QMT, Hilfe: Weckzeiten Voreinstellungen).
menue() {
    desktop__warte "$E2E_STANDARDZEIT" test "$(offene_menues "$WEXA_PID")" -eq 0 || true
    xdotool mousemove --window "$SYMBOL" 8 8 click 1
    warte_auf_menue "$WEXA_PID"
    xdotool key "$@"
}

menue Down Right Down Return
warte_auf_fenster Stoppuhr "$E2E_STANDARDZEIT" "$WEXA_PID"
e2e_meldung "Stoppuhr offen"

menue Down Right Down Down Right Down Return
warte_auf_fenster "Weckzeit einstellen" "$E2E_STANDARDZEIT" "$WEXA_PID"
WECKER=$FENSTER
ende=$((SECONDS + E2E_STANDARDZEIT))
until e2e__ist_aktiv "$WECKER"; do
    ((SECONDS < ende)) || fehlschlag "das Weckerfenster lässt sich nicht aktivieren"
    xdotool windowactivate "$WECKER" 2>/dev/null || true
    sleep 0.2
done
sleep 0.3
xdotool type --delay 120 0730
xdotool key Return
desktop__warte "$E2E_STANDARDZEIT" zeit__weg "$WECKER" || fehlschlag "das Weckerfenster bleibt nach Enter offen"

menue Down Right Down Down Right Up Return
box_beantworten "Wecker Voreinstellung" Return "$WEXA_PID"
pruefe "Wexa endete" lebt "$WEXA_PID"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
for zeile in "WeckStd= 7" "WeckMin= 30" "Wecker_an= Wahr" "WeckerQMT= Falsch"; do
    pruefe "\"$zeile\" fehlt" enthaelt_zeile "$INI" "$zeile"
done

# The preset schedule, chosen from the menu, replaces the alarm.
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau
menue Down Right Down Down Right Down Down Return
sleep 0.5
kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
for zeile in "Wecker_an= Falsch" "WeckerQMT= Wahr" "WeckStd= 7"; do
    pruefe "\"$zeile\" fehlt" enthaelt_zeile "$INI" "$zeile"
done
e2e_meldung "Zeitfunktionen im Menü: gut"
