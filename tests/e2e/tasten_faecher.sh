#!/usr/bin/env bash
# The clipboard compartments across programs: left Ctrl + left Shift + Y + 4
# copies the selection of one editor into compartment 4, left Ctrl + left
# Shift + 4 pastes it into another, and the clipboard still holds what the
# user had copied before. With a fourth argument, a stand-in clipboard
# manager runs meanwhile (it fetches every change and refills an emptied
# clipboard), as on most desktops.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"
EDITOR=${2:?"Pfad des Testeditors fehlt"}
VERWALTER=${4:-}

schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<'INI'
MultiKopEinf= Wahr
Res_sparen_akt= Falsch
Meldungen_an= Wahr
INI
wexa_starten -noQuote
warte_bis_geladen

if [[ -n $VERWALTER ]]; then
    desktop_hintergrund "$VERWALTER" "$E2E_ORDNER/verwalter.txt"
    warte_auf_zeile "$E2E_ORDNER/verwalter.txt" '^bereit$'
fi

# Three editors: the clipboard's earlier content, the source of the
# selection, the target of the paste.
VORHER=$E2E_ORDNER/vorher.txt QUELLE=$E2E_ORDNER/quelle.txt ZIEL=$E2E_ORDNER/ziel.txt
desktop_hintergrund "$EDITOR" Vorher "früherer Inhalt" "$VORHER"
desktop_hintergrund "$EDITOR" Quelle "Fachwort" "$QUELLE"
desktop_hintergrund "$EDITOR" Ziel "" "$ZIEL"

aktiviere() {
    warte_auf_fenster "$1"
    local fenster=$FENSTER ende=$((SECONDS + E2E_STANDARDZEIT))
    until [[ $(xdotool getwindowfocus 2>/dev/null) == "$fenster" ]]; do
        ((SECONDS < ende)) || fehlschlag "Fenster $1 bekommt den Fokus nicht"
        xdotool windowactivate "$fenster" 2>/dev/null || true
        sleep 0.2
    done
}

# Held, as a person holds them, then let go: the compartment operation waits
# for the keys to be released.
halten() {
    xdotool keydown "$@"
    sleep 0.5
    xdotool keyup "$@"
}

aktiviere Vorher
xdotool key ctrl+a ctrl+c

# The hot keys work once the start is over; until then a round is repeated.
geschafft=0
ende=$((SECONDS + 2 * E2E_STANDARDZEIT))
while ((SECONDS < ende)); do
    aktiviere Quelle
    xdotool key ctrl+a
    halten Control_L Shift_L y 4
    aktiviere Ziel
    halten Control_L Shift_L 4
    if desktop__warte 3 enthaelt_zeile "$ZIEL" "Fachwort"; then
        geschafft=1
        break
    fi
done
((geschafft)) || fehlschlag "Fach 4 wurde nicht eingefügt: \"$(datei_lesen "$ZIEL")\""
pruefe "Quelle verändert: $(datei_lesen "$QUELLE")" test "$(datei_lesen "$QUELLE")" = "Fachwort"

# A second paste from the compartment, then the clipboard's own content.
halten Control_L Shift_L 4
warte_auf_zeile "$ZIEL" '^FachwortFachwort$'
xdotool key ctrl+v
warte_auf_zeile "$ZIEL" '^FachwortFachwortfrüherer Inhalt$'
pruefe "Wexa läuft nicht mehr" lebt "$WEXA_PID"
