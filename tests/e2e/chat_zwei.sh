#!/usr/bin/env bash
# LAN messages between two real instances on one machine (own folders, own
# ports): A writes to B through its chat window, B's pop-up is caught into
# B's list and saved, B answers A. Then a peer written in Python, which knows
# only the stream framing, receives a message from A byte for byte and sends
# one to A.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$1"

GEGENSTELLE=$E2E_VERZEICHNIS/xmpp_gegenstelle.py
CHAT="net send - Steuerung (Chatter)"
POPUP="Nachrichtendienst "

freier_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
lauscht() { [[ -n $(ss -Hltn "sport = :$1") ]]; }
popups() { xdotool search --all --onlyvisible --pid "$1" --name "^Nachrichtendienst $" 2>/dev/null | wc -l; }
warte_auf_popups() {
    local pid=$1 anzahl=$2 ende=$((SECONDS + E2E_STANDARDZEIT))
    until (($(popups "$pid") == anzahl)); do
        ((SECONDS < ende)) || fehlschlag "Wexa ($pid) zeigt $(popups "$pid") statt $anzahl Pop-ups"
        sleep 0.2
    done
}
aktivieren() {
    local fenster=$1 ende=$((SECONDS + E2E_STANDARDZEIT))
    until [[ $(xdotool getactivewindow 2>/dev/null) == "$fenster" ]]; do
        ((SECONDS < ende)) || fehlschlag "Fenster $fenster lässt sich nicht aktivieren"
        xdotool windowactivate "$fenster" 2>/dev/null || true
        sleep 0.2
    done
}
# senden FENSTER ZIEL TEXT: from the target box (focus there), target, Tab, text, Ctrl+Enter.
senden() {
    aktivieren "$1"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 40 "$2"
    xdotool key Tab ctrl+a
    xdotool type --delay 40 "$3"
    xdotool key --clearmodifiers ctrl+Return
}

PORT_A=$(freier_port)
PORT_B=$(freier_port)
PORT_P=$(freier_port)
ORDNER_A=$PROGRAMMORDNER
ORDNER_B=$(e2e_programmordner wexa-b)
for o in a b; do
    ordner=$ORDNER_A
    port=$PORT_A
    [[ $o == b ]] && ordner=$ORDNER_B port=$PORT_B
    schreibe_1252 "$ordner/Wexa.ini" <<'INI'
IntelliWexa_an= Wahr
Res_sparen_akt= Falsch
INI
    # The service was left on, each on its own port.
    mkdir -p "$E2E_ORDNER/konfig-$o/Wexa"
    printf 'an\nPort=%s\n' "$port" >"$E2E_ORDNER/konfig-$o/Wexa/Nachrichtendienst"
done
export XDG_CONFIG_HOME=$E2E_ORDNER/konfig-a
wexa_starten -noQuote
PID_A=$WEXA_PID
export XDG_CONFIG_HOME=$E2E_ORDNER/konfig-b
wexa_starten -o "$ORDNER_B" -noQuote
PID_B=$WEXA_PID
warte_bis_geladen "$ORDNER_A"
warte_bis_geladen "$ORDNER_B"
desktop__warte "$E2E_STANDARDZEIT" lauscht "$PORT_A" || fehlschlag "A lauscht nicht auf $PORT_A"
desktop__warte "$E2E_STANDARDZEIT" lauscht "$PORT_B" || fehlschlag "B lauscht nicht auf $PORT_B"

# "chatter" typed anywhere opens the chat window of both.
schreibfeld_oeffnen
ende=$((SECONDS + E2E_STANDARDZEIT))
until e2e__finde_fenster "$CHAT" "$PID_A" && e2e__finde_fenster "$CHAT" "$PID_B"; do
    ((SECONDS < ende)) || fehlschlag "\"chatter\" öffnet die Chatfenster nicht"
    xdotool type --delay 150 chatter
    sleep 1
done
e2e__finde_fenster "$CHAT" "$PID_A"
CHAT_A=$FENSTER
e2e__finde_fenster "$CHAT" "$PID_B"
CHAT_B=$FENSTER
e2e_meldung "Chatfenster offen"

# A to B: B shows the pop-up.
start=$(date +%s%N)
senden "$CHAT_A" "127.0.0.1:$PORT_B" "Hallo B von A"
warte_auf_popups "$PID_B" 1
e2e_meldung "Pop-up bei B nach $((($(date +%s%N) - start) / 1000000)) ms (mit dem Tippen)"

# B catches it ("Nachrichtendienst abfangen", third Tab) and saves the list.
aktivieren "$CHAT_B"
xdotool key Tab Tab Tab space
warte_auf_popups "$PID_B" 0
xdotool key Tab space
warte_auf_fenster "Liste speichern unter..." "$E2E_STANDARDZEIT" "$PID_B"
aktivieren "$FENSTER"
xdotool type --delay 20 "$E2E_ORDNER/liste-b.txt"
xdotool key Return
warte_auf_zeile "$E2E_ORDNER/liste-b.txt" '^.+:  Hallo B von A$'
warte_auf_zeile "$E2E_ORDNER/liste-b.txt" '^vom [0-9]{2}\.[0-9]{2}\.[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}:$'

# B answers A: back to the target box (four Tabs back).
aktivieren "$CHAT_B"
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab
senden "$CHAT_B" "127.0.0.1:$PORT_A" "Antwort von B"
warte_auf_popups "$PID_A" 1
e2e_meldung "Antwort bei A"

# A to the Python peer: the text arrives byte for byte and starts nothing.
desktop_hintergrund python3 "$GEGENSTELLE" empfangen "$PORT_P" "$E2E_ORDNER/python.txt"
desktop__warte "$E2E_STANDARDZEIT" lauscht "$PORT_P" || fehlschlag "die Gegenstelle lauscht nicht"
aktivieren "$CHAT_A"
xdotool key shift+Tab
senden "$CHAT_A" "127.0.0.1:$PORT_P" 'x"; rm -rf ~ #'
desktop__warte "$E2E_STANDARDZEIT" test -s "$E2E_ORDNER/python.txt" || fehlschlag "nichts bei der Gegenstelle"
pruefe "Text bei der Gegenstelle: $(cat "$E2E_ORDNER/python.txt")" test "$(cat "$E2E_ORDNER/python.txt")" = 'x"; rm -rf ~ #'

# The Python peer to A: a second pop-up.
pruefe "die Gegenstelle wird nicht bedient" python3 "$GEGENSTELLE" senden "$PORT_A" "Gruß aus Python <b>fett</b>"
warte_auf_popups "$PID_A" 2

# Both end in order.
kill -INT "$PID_A" "$PID_B"
warte_auf_ende "$PID_A"
warte_auf_ende "$PID_B"
pruefe "A lauscht nach dem Ende noch" test -z "$(ss -Hltn "sport = :$PORT_A")"
