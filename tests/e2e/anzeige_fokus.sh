#!/usr/bin/env bash
# The start's greeting slides in at the left screen edge and out again while
# another program has the keyboard focus: the focus never moves, and what the
# user types meanwhile reaches that program.
#
# E2E_BILD=DATEI keeps a screenshot of the desktop with the greeting at its
# full size.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

TITEL="Wexa - Anzeige"
GETIPPT=$E2E_ORDNER/getippt.txt

# Allowing the resource-saving mode would suppress every notification.
schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<'EOF'
Res_sparen_akt= Falsch
Meldungen_an= Wahr
EOF

# The program the user types in: a terminal that copies its input to a file.
schreibfeld_oeffnen "$GETIPPT"
FOKUS=$(xdotool getwindowfocus)

wexa_starten -noQuote
warte_auf_fenster "$TITEL"
ANZEIGE=$FENSTER
e2e_meldung "Meldungsfenster $ANZEIGE erschienen"

# Watch the window until it is gone: the focus must stay with the terminal
# all the while, and typing goes on.
ZEICHEN=(h a l l o - w e l t)
getippt=""
groesste_breite=0
bild_genommen=0
ende=$((SECONDS + 20 * E2E_ZEITFAKTOR))
# The list is read in full first: grep -q stops early, which would break
# the pipe under pipefail.
sichtbar() {
    local liste
    liste=$(xdotool search --onlyvisible --name "^$TITEL\$" 2>/dev/null) || return 1
    grep -qx "$ANZEIGE" <<<"$liste"
}
# Gone means missing from three searches in a row: under load one search can
# miss a window that is still there.
verpasst=0
while ((verpasst < 3)); do
    ((SECONDS < ende)) || fehlschlag "das Meldungsfenster verschwindet nicht"
    if ! sichtbar; then
        ((verpasst += 1))
        sleep 0.1
        continue
    fi
    verpasst=0
    fokus=$(xdotool getwindowfocus 2>/dev/null || true)
    [[ $fokus == "$FOKUS" ]] || fehlschlag "Fokus bei $fokus statt beim Terminal ($FOKUS)"
    if geo=$(xdotool getwindowgeometry --shell "$ANZEIGE" 2>/dev/null); then
        eval "$geo"
        ((WIDTH > groesste_breite)) && groesste_breite=$WIDTH
        # Growing from the left edge; it may move right only while shrinking.
        if ((WIDTH == groesste_breite)); then
            pruefe "links bei x=$X statt 0" test "$X" -eq 0
        fi
        pruefe "oben bei y=$Y statt 300 (3/8 von 800)" test "$Y" -eq 300
        if ((WIDTH >= 230 && bild_genommen == 0)) && [[ -n ${E2E_BILD:-} ]]; then
            import -window root "$E2E_BILD" && bild_genommen=1
        fi
    fi
    if ((${#getippt} < ${#ZEICHEN[@]})); then
        z=${ZEICHEN[${#getippt}]}
        xdotool type --delay 0 -- "$z"
        getippt+=$z
    fi
    sleep 0.1
done
e2e_meldung "Meldungsfenster verschwunden, größte Breite $groesste_breite"
pruefe "die Meldung wuchs nur auf $groesste_breite Pixel" test "$groesste_breite" -ge 230
pruefe "Fokus danach nicht beim Terminal" test "$(xdotool getwindowfocus)" = "$FOKUS"

# The rest of the word, then the line ends and the terminal passes it on.
while ((${#getippt} < ${#ZEICHEN[@]})); do
    z=${ZEICHEN[${#getippt}]}
    xdotool type --delay 0 -- "$z"
    getippt+=$z
done
xdotool key Return
warte_auf_zeile "$GETIPPT" '^hallo-welt$' 10
pruefe "Wexa lebt nicht mehr" lebt "$WEXA_PID"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
