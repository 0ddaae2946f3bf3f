#!/usr/bin/env bash
# Typed commands across programs: "calc" typed into a terminal starts the
# calculator exactly once (a stand-in early on PATH records each start),
# " qmt" typed there becomes " Quandor" through synthesised keystrokes, and
# "dazara" opens the chatbot's window.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

GETIPPT=$E2E_ORDNER/getippt.txt
RECHNER_LOG=$E2E_ORDNER/rechner.log

# The calculator role takes the first installed candidate.
mkdir -p "$E2E_ORDNER/bin"
printf '#!/bin/sh\necho gestartet >>"%s"\n' "$RECHNER_LOG" >"$E2E_ORDNER/bin/gnome-calculator"
chmod +x "$E2E_ORDNER/bin/gnome-calculator"
export PATH="$E2E_ORDNER/bin:$PATH"

schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<'INI'
IntelliWexa_an= Wahr
Res_sparen_akt= Falsch
Meldungen_an= Falsch
INI
wexa_starten -noQuote
warte_bis_geladen

schreibfeld_oeffnen "$GETIPPT"

# Typed at a person's pace, the poll sees one key at a time. The start
# ends a moment after its last file line: until the expansion works, the
# watch is not running yet and the attempt is repeated.
bereit=0
ende=$((SECONDS + E2E_STANDARDZEIT))
while ((SECONDS < ende)); do
    xdotool type --delay 150 ' qmt'
    sleep 0.5
    xdotool key Return
    if desktop__warte 2 enthaelt_zeile "$GETIPPT" " Quandor"; then
        bereit=1
        break
    fi
done
((bereit)) || fehlschlag "\" qmt\" wurde nicht zu \" Quandor\": $(datei_lesen "$GETIPPT" | tr '\n' '|')"
pruefe "nur die Erweiterung, kein Rest von \"qmt\"" test "$(datei_lesen "$GETIPPT" | tail -n1)" = " Quandor"

xdotool type --delay 150 calc
warte_auf_zeile "$RECHNER_LOG" '^gestartet$'
# Further keys give further polls; none of them may start it again.
xdotool key Return
xdotool type --delay 150 ca
xdotool key Return
warte_auf_zeile "$GETIPPT" '^ca$'
sleep 1
pruefe "Rechner $(zaehle_muster "$RECHNER_LOG" gestartet)-mal gestartet" \
    test "$(zaehle_muster "$RECHNER_LOG" gestartet)" -eq 1
pruefe "Wexa läuft nicht mehr" lebt "$WEXA_PID"

# The chatbot's word opens its window through the action table.
xdotool type --delay 150 dazara
warte_auf_fenster "Dazara" "$E2E_STANDARDZEIT" "$WEXA_PID"
pruefe "Wexa läuft nach \"dazara\" nicht mehr" lebt "$WEXA_PID"
