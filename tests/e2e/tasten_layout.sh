#!/usr/bin/env bash
# Synthesised keystrokes follow the active keyboard layout: on a German
# layout "y" and "z" stay where they belong, umlauts and the AltGr characters
# arrive, and a character the layout lacks is typed through a spare key. A
# sequence with a syntax error types nothing at all.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"
WERKZEUG=${3:?"Pfad des Tastenwerkzeugs fehlt"}

GETIPPT=$E2E_ORDNER/getippt.txt
setxkbmap -layout de

LC_ALL=C.UTF-8 schreibfeld_oeffnen "$GETIPPT" -u8

pruefe "Senden schlug fehl" "$WERKZEUG" 'YyzZ äöüÄ ß € @ {+}{%} Ǆ{ENTER}'
warte_auf_zeile "$GETIPPT" '^Yy'
pruefe "getippt: $(datei_lesen "$GETIPPT")" test "$(datei_lesen "$GETIPPT")" = "YyzZ äöüÄ ß € @ +% Ǆ"

# Nothing of a bad sequence arrives; the next good one does.
if fehler=$("$WERKZEUG" 'ab{FOO}' 2>&1); then
    fehlschlag "fehlerhafte Folge wurde gesendet"
fi
pruefe "Meldung: $fehler" test "$fehler" = "Unbekannte Taste {FOO}."
pruefe "Senden schlug fehl" "$WERKZEUG" '+(ende)~'
warte_auf_zeile "$GETIPPT" '^ENDE$'
pruefe "getippt: $(datei_lesen "$GETIPPT" | tr '\n' '|')" \
    test "$(datei_lesen "$GETIPPT" | tr '\n' '|')" = "YyzZ äöüÄ ß € @ +% Ǆ|ENDE|"
# The spare key is free again.
belegung=$(xkbcomp -xkb "$DISPLAY" - 2>/dev/null)
pruefe "Tastenbelegung nicht lesbar" grep -q 'adiaeresis' <<<"$belegung"
pruefe "Ersatztaste noch belegt" test "$(grep -c 'U01C4' <<<"$belegung")" -eq 0
