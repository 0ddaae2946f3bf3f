#!/usr/bin/env bash
# The port tools on a machine without a parallel port: the load meter comes
# up from the stored setting, the LPT window opens from the tray, and the
# switch to the simulation is announced once (event log). The windows work
# against the simulation, and the program still ends in order while the
# signal generator loops.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$1"

INI=$PROGRAMMORDNER/Wexa.ini
LOG=$PROGRAMMORDNER/WexaLogger.txt
schreibe_1252 "$INI" <<'INI'
Res_sparen_akt= Falsch
LPT_an= Wahr
CPU_Last_an= Wahr
Datenport(LPT)= 888
INI
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"

# The stored meter: shown, measuring, minimised, so its title is the load.
ende=$((SECONDS + E2E_STANDARDZEIT))
until xdotool search --all --pid "$WEXA_PID" --name '^CPU: [0-9-]+%$' >/dev/null 2>&1; do
    ((SECONDS < ende)) || fehlschlag "der Lastmesser misst nicht (kein Titel \"CPU: n%\")"
    sleep 0.3
done
e2e_meldung "Lastmesser misst"
warte_auf_zeile "$LOG" '^Fehler: Parallelport 888, Nr\. 0, kein Port bei 888 – Simulation,'

# "Programmierfunktionen" is the fourth top-level entry, the LPT window its fourth item.
xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
xdotool key Down Down Down Down Right Down Down Down Return
warte_auf_fenster "LPT1-Steuerung v1.6" "$E2E_STANDARDZEIT" "$WEXA_PID"
e2e_meldung "LPT-Fenster offen"
# Its status refresh reads the simulated registers once a second.
sleep 1.5
pruefe "Wexa lebt nicht mehr" lebt "$WEXA_PID"

# The generator from the tray (fifth item), started with Enter.
warte_auf_blau
xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
xdotool key Down Down Down Down Right Down Down Down Down Return
warte_auf_fenster "Signalgenerator (Unvollendet!!)" "$E2E_STANDARDZEIT" "$WEXA_PID"
GENERATOR=$FENSTER
ende=$((SECONDS + E2E_STANDARDZEIT))
until e2e__finde_fenster "Signalgenerator (Unvollendet!!)   [aktiv]" "$WEXA_PID"; do
    ((SECONDS < ende)) || fehlschlag "der Generator startet nicht"
    xdotool windowactivate "$GENERATOR" 2>/dev/null || true
    sleep 0.3
    [[ $(xdotool getwindowfocus 2>/dev/null) == "$GENERATOR" ]] && xdotool key Return
    sleep 0.5
done
e2e_meldung "Generator läuft"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Ende-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "Endzeile fehlt" enthaelt_muster "$LOG" '^Beendet am '
pruefe "Simulation mehr als einmal gemeldet" test "$(zaehle_muster "$LOG" 'Simulation')" -eq 1
pruefe "Lastmesser nicht als an gespeichert" enthaelt_zeile "$INI" "CPU_Last_an= Wahr"
e2e_meldung "Portwerkzeuge: gut"
