#!/usr/bin/env bash
# From the last key of "calc" to the calculator's start, end to end: the real
# Wexa on the private desktop, "cal" typed at a person's pace, then the last
# "c"; a stand-in calculator early on PATH notes when it starts. Prints each
# run and the median in milliseconds.
#
#   bench/calc_latenz.sh BUILD/Wexa [RUNS]
source "$(dirname "$0")/../tests/e2e/harness.sh"
e2e_anfang "$1"
RUNDEN=${2:-20}

RECHNER_LOG=$E2E_ORDNER/rechner.log
mkdir -p "$E2E_ORDNER/bin"
printf '#!/bin/sh\ndate +%%s%%N >>"%s"\n' "$RECHNER_LOG" >"$E2E_ORDNER/bin/gnome-calculator"
chmod +x "$E2E_ORDNER/bin/gnome-calculator"
export PATH="$E2E_ORDNER/bin:$PATH"

schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<'INI'
IntelliWexa_an= Wahr
Res_sparen_akt= Falsch
Meldungen_an= Falsch
INI
wexa_starten -noQuote
warte_bis_geladen

desktop_hintergrund xterm -T Schreibfeld -geometry 60x10+400+200 -e sh -c 'exec cat >/dev/null'
warte_auf_fenster Schreibfeld
xdotool windowactivate --sync "$FENSTER" 2>/dev/null || true

# Warm-up until the start is over and the first command has run.
ende=$((SECONDS + E2E_STANDARDZEIT))
until [[ -s $RECHNER_LOG ]]; do
    ((SECONDS < ende)) || fehlschlag "der Rechner startet nicht"
    xdotool type --delay 150 calc
    sleep 1
done

mehr_als() { (($(wc -l <"$RECHNER_LOG") > $1)); }
zeiten=()
for ((i = 1; i <= RUNDEN; i++)); do
    vorher=$(wc -l <"$RECHNER_LOG")
    xdotool type --delay 150 cal
    sleep 0.15
    t0=$(date +%s%N)
    xdotool key c
    desktop__warte 5 mehr_als "$vorher" || fehlschlag "Runde $i: kein Start"
    t1=$(tail -n1 "$RECHNER_LOG")
    ms=$(((t1 - t0) / 1000000))
    zeiten+=("$ms")
    printf 'Runde %2d: %4d ms\n' "$i" "$ms"
    sleep 0.3
done
sortiert=($(printf '%s\n' "${zeiten[@]}" | sort -n))
n=${#sortiert[@]}
if ((n % 2)); then
    median=${sortiert[n / 2]}
else
    median=$(((sortiert[n / 2 - 1] + sortiert[n / 2]) / 2))
fi
echo "Median über $n Runden: $median ms (kleinste ${sortiert[0]} ms, größte ${sortiert[n - 1]} ms)"
