#!/usr/bin/env bash
# The remote control on a machine without a parallel port: the simulated
# receiver takes its presses over the session bus. A stored slot types its
# key sequence into a terminal. FernbedienBar opens from
# the tray while reception runs (switched on in Wexa.ini), slot "Leiser"
# learns a key, pressing it lowers the volume of a private sound server's
# null sink by 2 %, and holding "Herunterfahren" for 2.5 s reaches the
# stand-in logind once, after which the program ends itself and keeps the
# learned code.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
ATTRAPPE=${2:?"Pfad der logind-Attrappe fehlt"}
e2e_anfang "$1"

INI=$PROGRAMMORDNER/Wexa.ini
LOG=$PROGRAMMORDNER/WexaLogger.txt

command -v pulseaudio >/dev/null || fehlschlag "pulseaudio fehlt (scripts/install-deps.sh)"
PULSE_ORDNER=$E2E_ORDNER/pulse
mkdir -p "$PULSE_ORDNER"
desktop_hintergrund env HOME="$PULSE_ORDNER" XDG_RUNTIME_DIR="$PULSE_ORDNER" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 -L module-null-sink \
    -L "module-native-protocol-unix socket=$PULSE_ORDNER/native auth-anonymous=1"
export PULSE_SERVER=unix:$PULSE_ORDNER/native
desktop__warte "$E2E_STANDARDZEIT" pactl info >/dev/null 2>&1 || fehlschlag "der Tonserver startet nicht"
lautstaerke() { pactl get-sink-volume @DEFAULT_SINK@ | grep -Eo '[0-9]+%' | head -n 1; }
ist_lautstaerke() { [[ $(lautstaerke) == "$1" ]]; }
pruefe "Anfangslautstärke $(lautstaerke)" test "$(lautstaerke)" == 100%

logind_starten "$ATTRAPPE"
schreibe_1252 "$INI" <<'INI'
Res_sparen_akt= Falsch
LPT_an= Wahr
Datenport(LPT)= 888
Fernbedienung_an= Wahr
Fernbedienung_Codes= 0F0F|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|leer|1919|leer|leer|leer
Fernbedienung_CustomTaste= hallo Welt{ENTER}|
INI
wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau

taste() {
    dbus-send --session --print-reply --dest=de.fenko.wexa.Empfaenger /de/fenko/wexa/Empfaenger \
        de.fenko.wexa.Empfaenger.Taste "uint16:$1" "int32:$2" >/dev/null
}

# A stored key sequence (slot 19) typed through XTest into the focused terminal.
GETIPPT=$E2E_ORDNER/getippt.txt
schreibfeld_oeffnen "$GETIPPT"
taste 0x1919 100
warte_auf_zeile "$GETIPPT" '^hallo Welt$'
e2e_meldung "gespeicherte Tastenfolge getippt"

# "Sonderfunktionen" is the third top-level entry, FernbedienBar its second item.
xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
xdotool key Down Down Down Right Down Return
warte_auf_fenster "FernbedienBar" "$E2E_STANDARDZEIT" "$WEXA_PID"
FERN=$FENSTER
e2e_meldung "FernbedienBar offen"
ende=$((SECONDS + E2E_STANDARDZEIT))
until e2e__ist_aktiv "$FERN"; do
    ((SECONDS < ende)) || fehlschlag "FernbedienBar lässt sich nicht aktivieren"
    xdotool windowactivate "$FERN" 2>/dev/null || true
    sleep 0.2
done

# The first slot ("Leiser"): its code box has the focus, then its "Aufzeichnen".
xdotool key --clearmodifiers Tab space
sleep 1
taste 0x0AF3 100
# Learned within a second; then the same key, pressed as the user would.
sleep 2
taste 0x0AF3 100
desktop__warte "$E2E_STANDARDZEIT" ist_lautstaerke 98% || fehlschlag "Lautstärke $(lautstaerke) statt 98%"
e2e_meldung "gelernt und gedrückt: Lautstärke 98%"
pruefe "logind vor dem Halten gefragt" test ! -s "$LOGIND_PROTOKOLL"

# Held for two and a half seconds: one power-off, then the program ends itself.
taste 0x0F0F 2500
warte_auf_ende "$WEXA_PID" 30
pruefe "Ende-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "logind: $(cat "$LOGIND_PROTOKOLL")" grep -qx "PowerOff true" "$LOGIND_PROTOKOLL"
pruefe "mehr als ein Aufruf: $(cat "$LOGIND_PROTOKOLL")" test "$(wc -l <"$LOGIND_PROTOKOLL")" -eq 1
pruefe "Lautstärke danach $(lautstaerke)" test "$(lautstaerke)" == 98%
pruefe "gelernter Code nicht gespeichert" enthaelt_muster "$INI" '^Fernbedienung_Codes= 0F0F(\|leer){18}\|1919(\|leer){2}\|0AF3$'
pruefe "Empfang nicht als an gespeichert" enthaelt_zeile "$INI" "Fernbedienung_an= Wahr"
pruefe "Endzeile fehlt" enthaelt_muster "$LOG" '^Beendet am '
e2e_meldung "Fernbedienung: gut"
