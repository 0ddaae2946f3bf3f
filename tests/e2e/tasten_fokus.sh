#!/usr/bin/env bash
# The boxes that typed commands open come to the front with the keyboard
# focus by themselves (nothing here activates them), so the keys typed on
# reach the box: the countdown's question, the search term, the shut-down
# question. "herunterfahren" inside a text asks nothing; the word on its own
# asks with the focus on "Nein", so a Space typed on answers No (logind is a
# stand-in that only records calls). The user types in an editor that
# tells the window manager the time of each key press, as desktop programs
# do, so the window manager keeps a new window of another program behind it.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
source "$(dirname "$0")/zeit_hilfen.sh"
ATTRAPPE=${2:?"Pfad der logind-Attrappe fehlt"}
EDITOR=${3:?"Pfad des Testeditors fehlt"}
e2e_anfang "$1"

GETIPPT=$E2E_ORDNER/getippt.txt
GEOEFFNET=$E2E_ORDNER/geoeffnet.txt
FRAGE="Unklarheit aufgetreten"

# The desktop's handler for addresses: a stand-in records them.
mkdir -p "$E2E_ORDNER/bin"
printf '#!/bin/sh\necho "$1" >>"%s"\n' "$GEOEFFNET" >"$E2E_ORDNER/bin/xdg-open"
chmod +x "$E2E_ORDNER/bin/xdg-open"
export PATH="$E2E_ORDNER/bin:$PATH"

logind_starten "$ATTRAPPE"
intelliwexa_einrichten
wexa_starten -noQuote
warte_bis_geladen
desktop_hintergrund "$EDITOR" Eingabe "" "$GETIPPT"
warte_auf_fenster Eingabe
SCHREIBFELD=$FENSTER

# aktiv_von_selbst TITEL: the program's box shows and becomes the active
# window without help; its window in BOX.
aktiv_von_selbst() {
    warte_auf_fenster "$1" "$E2E_STANDARDZEIT" "$WEXA_PID"
    BOX=$FENSTER
    desktop__warte $((10 * E2E_ZEITFAKTOR)) e2e__ist_aktiv "$BOX" ||
        fehlschlag "\"$1\" bekommt den Fokus nicht (aktiv: $(xdotool getactivewindow getwindowname 2>/dev/null))"
    e2e_meldung "\"$1\" ist aktiv"
}

# Typing goes on in the editor once a box has gone.
zurueck_ins_schreibfeld() {
    local ende=$((SECONDS + E2E_STANDARDZEIT))
    until [[ $(xdotool getwindowfocus 2>/dev/null) == "$SCHREIBFELD" ]]; do
        ((SECONDS < ende)) || fehlschlag "der Editor bekommt den Fokus nicht"
        xdotool windowactivate "$SCHREIBFELD" 2>/dev/null || true
        sleep 0.2
    done
}

# The countdown's question; Escape typed on cancels it.
zurueck_ins_schreibfeld
count_tippen
aktiv_von_selbst "Countdown initialisieren"
xdotool key Escape
desktop__warte "$E2E_STANDARDZEIT" zeit__weg "$BOX" || fehlschlag "die Countdownfrage bleibt nach Escape"
zurueck_ins_schreibfeld

# A word that contains the command asks nothing.
xdotool type --delay 150 'herunterfahren und '
xdotool key Return
warte_auf_zeile "$GETIPPT" 'herunterfahren und $'
sleep 1
pruefe "\"herunterfahren\" fragt nach dem Ausschalten" bash -c "! xdotool search --all --onlyvisible --pid $WEXA_PID --name '^Unklarheit' >/dev/null 2>&1"

# The search term goes into the box as it is typed.
xdotool type --delay 150 ' google'
aktiv_von_selbst "Suche bei Google starten"
xdotool type --delay 60 'Hallo Welt'
xdotool key Return
warte_auf_zeile "$GEOEFFNET" 'search\?q=hallo\+welt&'
zurueck_ins_schreibfeld

# The word on its own asks; a Space typed on answers "Nein".
xdotool type --delay 150 ' runterfahren'
aktiv_von_selbst "$FRAGE"
xdotool key space
desktop__warte "$E2E_STANDARDZEIT" zeit__weg "$BOX" || fehlschlag "die Frage bleibt nach der Leertaste"
sleep 1
pruefe "logind wurde gefragt: $(cat "$LOGIND_PROTOKOLL")" test ! -s "$LOGIND_PROTOKOLL"
pruefe "Wexa endete" lebt "$WEXA_PID"
e2e_meldung "Fokus der Befehlsfenster: gut"
