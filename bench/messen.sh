#!/usr/bin/env bash
# Wexa's footprint and responsiveness, measured the same way every time on a
# private desktop (Xvfb, openbox, trayer, a session bus of its own) against a
# minimal tray program built in the same run (bench/Grundlinie.cpp):
#
#   idle      both programs side by side, 10 s to settle, then their CPU time
#             second by second for 60 s and their resident memory
#   start     exec to the tray icon docked in the tray, 10 starts, with the
#             clock synchronisation's wait and the end of the start beside it
#   befehl    last key of "calc" to the stand-in calculator's first
#             instruction, 20 runs
#   tasten    500 characters typed at 30 and at 60 keys per second, keys
#             counted by Wexa against keys typed
#   animiert  Wexa alone for 60 s with the animated tray icon off, then on:
#             its CPU, the tray host's and the X server's
#
#   bench/messen.sh [--kurz] [--bau ORDNER] [--aus ORDNER]
#
# Without --bau it installs what is missing, builds in Release (build-bench)
# and measures that build; with --bau it measures the given build as it is.
# The raw figures, a summary with the targets (ergebnis.md) and a plot of the
# idle CPU (leerlauf-cpu.png, when gnuplot is there) go to --aus, by default
# build-bench/messung. --kurz measures a few seconds each: it checks the
# script, its figures mean little.
set -euo pipefail

WURZEL=$(cd "$(dirname "$0")/.." && pwd)
KURZ=0
BAU=""
AUS=""
while (($#)); do
    case $1 in
    --kurz) KURZ=1 ;;
    --bau) BAU=$(realpath "$2"); shift ;;
    --aus) AUS=$(realpath -m "$2"); shift ;;
    *) echo "Aufruf: bench/messen.sh [--kurz] [--bau ORDNER] [--aus ORDNER]" >&2; exit 2 ;;
    esac
    shift
done

if [[ -z $BAU ]]; then
    bash "$WURZEL/scripts/install-deps.sh" --bench
    BAU=$WURZEL/build-bench
    cmake -S "$WURZEL" -B "$BAU" -DCMAKE_BUILD_TYPE=Release -DWEXA_TESTS=OFF -DWEXA_BENCH=ON
    cmake --build "$BAU" -j"${JOBS:-$(nproc)}" --target Wexa grundlinie traystart
fi
AUS=${AUS:-$BAU/messung}
mkdir -p "$AUS"
GRUNDLINIE=$BAU/bench/grundlinie
TRAYSTART=$BAU/bench/traystart

if ((KURZ)); then
    RUHE=2 LEERLAUF=5 STARTS=2 BEFEHLE=3 ZEICHEN=60
else
    RUHE=10 LEERLAUF=60 STARTS=10 BEFEHLE=20 ZEICHEN=500
fi

# shellcheck source=../tests/e2e/harness.sh
source "$WURZEL/tests/e2e/harness.sh"
e2e_anfang "$BAU/Wexa"

# The stand-in calculator notes when its first instruction runs.
RECHNER_LOG=$E2E_ORDNER/rechner.log
mkdir -p "$E2E_ORDNER/bin"
printf '#!/bin/sh\ndate +%%s%%N >>"%s"\n' "$RECHNER_LOG" >"$E2E_ORDNER/bin/gnome-calculator"
chmod +x "$E2E_ORDNER/bin/gnome-calculator"
export PATH="$E2E_ORDNER/bin:$PATH"
# Start-up timings on stderr: the synchronisation's wait and the end of the start.
export QT_LOGGING_RULES="wexa.start.debug=true"

# Typed commands on, no daily quote (the start goes straight to the tray),
# everything else as a fresh installation has it.
schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<'INI'
IntelliWexa_an= Wahr
QuoteAn= Falsch
INI

# CPU time of every thread of PID in nanoseconds.
cpu_ns() {
    local summe=0 datei zeile
    for datei in /proc/"$1"/task/*/schedstat; do
        read -r zeile _ <"$datei" 2>/dev/null || continue
        ((summe += zeile))
    done
    echo "$summe"
}

# User and system CPU time of PID in clock ticks, as "UTIME STIME".
zeiten() { local s; s=$(<"/proc/$1/stat"); s=${s##*) }; set -- $s; echo "${12} ${13}"; }

# A field of /proc/PID/status in kB.
status_kb() { sed -n "s/^$2:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$1/status"; }

jetzt_ns() { local t=${EPOCHREALTIME/[.,]/}; echo $((10#$t * 1000)); }

# Wexa started under the docking watch; its PID in WEXA_PID, the watch's line
# ("PID MS ANFANG") in TRAYZEILE. Its output goes to FEHLERLOG.
wexa_mit_uhr() {
    FEHLERLOG=$E2E_ORDNER/wexa-$((${#WEXA_PIDS[@]})).log
    TRAYZEILE=$(cd "$PROGRAMMORDNER" && "$TRAYSTART" -t "$E2E_STANDARDZEIT" -a "$FEHLERLOG" ./Wexa) ||
        fehlschlag "das Traysymbol erscheint nicht: $TRAYZEILE"
    WEXA_PID=${TRAYZEILE%% *}
    WEXA_PIDS+=("$WEXA_PID")
}

wexa_ordentlich_beenden() {
    kill -INT "$WEXA_PID"
    warte_auf_ende "$WEXA_PID"
}

start_beendet() { grep -q '^wexa.start: Start beendet' "$FEHLERLOG"; }

schreibfeld_schliessen() { desktop_prozess_beenden "$SCHREIBFELD_PID"; }

# --- idle -------------------------------------------------------------------
e2e_meldung "Leerlauf: ${RUHE}s Ruhe, dann ${LEERLAUF}s Messung"
wexa_mit_uhr
"$GRUNDLINIE" >"$E2E_ORDNER/grundlinie.log" 2>&1 &
GRUND_PID=$!
WEXA_PIDS+=("$GRUND_PID")
desktop__warte "$E2E_STANDARDZEIT" start_beendet || fehlschlag "Wexa wird nicht fertig"
sleep "$RUHE"

LEERLAUF_CSV=$AUS/leerlauf.csv
echo "sekunde,wexa_prozent,grundlinie_prozent" >"$LEERLAUF_CSV"
w0=$(cpu_ns "$WEXA_PID") g0=$(cpu_ns "$GRUND_PID") t0=$(jetzt_ns)
w_anfang=$w0 g_anfang=$g0 t_anfang=$t0
read -r wu0 ws0 <<<"$(zeiten "$WEXA_PID")"
read -r gu0 gs0 <<<"$(zeiten "$GRUND_PID")"
for ((s = 1; s <= LEERLAUF; s++)); do
    # Sleep to the next whole second of the measurement, so no drift builds up.
    rest=$((t_anfang + s * 1000000000 - $(jetzt_ns)))
    ((rest > 0)) && sleep "$(printf '%d.%09d' $((rest / 1000000000)) $((rest % 1000000000)))"
    w1=$(cpu_ns "$WEXA_PID") g1=$(cpu_ns "$GRUND_PID") t1=$(jetzt_ns)
    awk -v s="$s" -v w=$((w1 - w0)) -v g=$((g1 - g0)) -v t=$((t1 - t0)) \
        'BEGIN { printf "%d,%.4f,%.4f\n", s, 100 * w / t, 100 * g / t }' >>"$LEERLAUF_CSV"
    w0=$w1 g0=$g1 t0=$t1
done
lebt "$WEXA_PID" || fehlschlag "Wexa endete während der Messung"
read -r wu1 ws1 <<<"$(zeiten "$WEXA_PID")"
read -r gu1 gs1 <<<"$(zeiten "$GRUND_PID")"
{
    echo "takt_hz=$(getconf CLK_TCK)"
    echo "wexa_user_ticks=$((wu1 - wu0))"
    echo "wexa_system_ticks=$((ws1 - ws0))"
    echo "grundlinie_user_ticks=$((gu1 - gu0))"
    echo "grundlinie_system_ticks=$((gs1 - gs0))"
    echo "wexa_cpu_ns=$((w0 - w_anfang))"
    echo "grundlinie_cpu_ns=$((g0 - g_anfang))"
    echo "dauer_ns=$((t0 - t_anfang))"
    for paar in "wexa $WEXA_PID" "grundlinie $GRUND_PID"; do
        set -- $paar
        echo "${1}_vmrss_kb=$(status_kb "$2" VmRSS)"
        echo "${1}_vmhwm_kb=$(status_kb "$2" VmHWM)"
        echo "${1}_pss_kb=$(sed -n 's/^Pss:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$2/smaps_rollup")"
        echo "${1}_threads=$(ls "/proc/$2/task" | wc -l)"
    done
} >"$AUS/leerlauf.txt"
kill "$GRUND_PID"
wexa_ordentlich_beenden

# --- animated icon ----------------------------------------------------------
# Wexa alone, the animated tray icon off and then on (a picture every 100 ms
# for a few seconds after every 10 s tick), each after the same settling time:
# its own CPU, the tray host's and the X server's (an XEmbed icon is Wexa's
# own window inside the tray: the server composes it, trayer does nothing).
desktop_pid() {
    local p
    for p in "${DESKTOP_PIDS[@]}"; do
        [[ $(cat "/proc/$p/comm" 2>/dev/null) == "$1" ]] && echo "$p" && return 0
    done
    return 1
}
TRAYER_PID=$(desktop_pid trayer) || fehlschlag "trayer läuft nicht"
XSERVER_PID=$(desktop_pid Xvfb) || fehlschlag "Xvfb läuft nicht"
echo "animiert,wexa_cpu_ns,trayer_cpu_ns,xserver_cpu_ns,dauer_ns" >"$AUS/animiert.csv"
for animiert in Falsch Wahr; do
    e2e_meldung "Animiertes Symbol $animiert: ${RUHE}s Ruhe, dann ${LEERLAUF}s Messung"
    sed -i "s/^AnimiertesIcon= [^\r]*/AnimiertesIcon= $animiert/" "$PROGRAMMORDNER/Wexa.ini"
    grep -q "^AnimiertesIcon= $animiert" "$PROGRAMMORDNER/Wexa.ini" || fehlschlag "AnimiertesIcon nicht gesetzt"
    wexa_mit_uhr
    desktop__warte "$E2E_STANDARDZEIT" start_beendet || fehlschlag "Wexa wird nicht fertig"
    sleep "$RUHE"
    w0=$(cpu_ns "$WEXA_PID") r0=$(cpu_ns "$TRAYER_PID") x0=$(cpu_ns "$XSERVER_PID") t0=$(jetzt_ns)
    sleep "$LEERLAUF"
    w1=$(cpu_ns "$WEXA_PID") r1=$(cpu_ns "$TRAYER_PID") x1=$(cpu_ns "$XSERVER_PID") t1=$(jetzt_ns)
    lebt "$WEXA_PID" || fehlschlag "Wexa endete während der Messung"
    echo "$animiert,$((w1 - w0)),$((r1 - r0)),$((x1 - x0)),$((t1 - t0))" >>"$AUS/animiert.csv"
    wexa_ordentlich_beenden
done
sed -i "s/^AnimiertesIcon= [^\r]*/AnimiertesIcon= Falsch/" "$PROGRAMMORDNER/Wexa.ini"

# --- start-up ---------------------------------------------------------------
e2e_meldung "Start: $STARTS Starts"
echo "tray_ms,synchronisation_ms,start_beendet_ms" >"$AUS/start.csv"
for ((i = 1; i <= STARTS; i++)); do
    wexa_mit_uhr
    desktop__warte "$E2E_STANDARDZEIT" start_beendet || fehlschlag "Start $i wird nicht fertig"
    read -r _ tray_ms anfang <<<"$TRAYZEILE"
    sync_ms=$(sed -n 's/^wexa.start: Uhr synchronisiert nach \([0-9]*\) ms/\1/p' "$FEHLERLOG" | head -n1)
    ende=$(sed -n 's/^wexa.start: Start beendet bei \([0-9]*\) ms.*/\1/p' "$FEHLERLOG")
    fertig_ms=$(awk -v e="$ende" -v a="$anfang" 'BEGIN { printf "%.1f", e - a }')
    echo "$tray_ms,${sync_ms:-0},$fertig_ms" >>"$AUS/start.csv"
    wexa_ordentlich_beenden
done

# --- typed command ----------------------------------------------------------
e2e_meldung "Befehl: $BEFEHLE Runden \"calc\""
wexa_mit_uhr
desktop__warte "$E2E_STANDARDZEIT" start_beendet || fehlschlag "Wexa wird nicht fertig"
schreibfeld_oeffnen /dev/null
echo "ms" >"$AUS/befehl.csv"
mehr_als() { [[ -f $RECHNER_LOG ]] && (($(wc -l <"$RECHNER_LOG") > $1)); }
for ((i = 1; i <= BEFEHLE; i++)); do
    vorher=0
    [[ -f $RECHNER_LOG ]] && vorher=$(wc -l <"$RECHNER_LOG")
    # "cal" at a person's pace, then the last key on its own.
    xdotool type --delay 150 cal
    sleep 0.15
    t0=$(jetzt_ns)
    xdotool key c
    desktop__warte 5 mehr_als "$vorher" || fehlschlag "Runde $i: der Rechner startet nicht"
    t1=$(tail -n1 "$RECHNER_LOG")
    echo $(((t1 - t0) / 1000000)) >>"$AUS/befehl.csv"
    sleep 0.3
done
schreibfeld_schliessen
wexa_ordentlich_beenden

# --- keys lost --------------------------------------------------------------
# Lower-case letters, digits and blanks: one key each, repeated letters
# included, and no command word among them.
TEXT=""
while ((${#TEXT} < ZEICHEN)); do
    TEXT+="aab lle00 mississippi 1234 xyzz "
done
TEXT=${TEXT:0:ZEICHEN}
echo "soll_pro_s,ist_pro_s,getippt,gezaehlt" >"$AUS/tasten.csv"
for rate in 30 60; do
    e2e_meldung "Tasten: $ZEICHEN Zeichen mit $rate pro Sekunde"
    wexa_mit_uhr
    desktop__warte "$E2E_STANDARDZEIT" start_beendet || fehlschlag "Wexa wird nicht fertig"
    GETIPPT=$E2E_ORDNER/getippt-$rate.txt
    schreibfeld_oeffnen "$GETIPPT"
    t0=$(jetzt_ns)
    xdotool type --delay "$(tippverzoegerung "$rate")" "$TEXT"
    t1=$(jetzt_ns)
    xdotool key Return
    warte_auf_zeile "$GETIPPT" "^${TEXT:0:20}"
    schreibfeld_schliessen
    sleep 0.5
    wexa_ordentlich_beenden
    warte_auf_zeile "$PROGRAMMORDNER/WexaLogger.txt" '^Insgesamt gedrückte Tasten: [0-9]+$'
    zahl=$(datei_lesen "$PROGRAMMORDNER/WexaLogger.txt" | sed -n 's/^Insgesamt gedrückte Tasten: //p' | tail -n1)
    # Typed: the text and the Return that ended the line.
    ist=$(awk -v n="$ZEICHEN" -v t=$((t1 - t0)) 'BEGIN { printf "%.1f", n / (t / 1e9) }')
    echo "$rate,$ist,$((ZEICHEN + 1)),$zahl" >>"$AUS/tasten.csv"
done

# --- summary and plot -------------------------------------------------------
python3 "$WURZEL/bench/auswerten.py" "$AUS" | tee "$AUS/ergebnis.md"
if command -v gnuplot >/dev/null; then
    gnuplot -e "eingabe='$LEERLAUF_CSV'; ausgabe='$AUS/leerlauf-cpu.png'" "$WURZEL/bench/leerlauf.gp"
    e2e_meldung "Kurve: $AUS/leerlauf-cpu.png"
else
    e2e_meldung "gnuplot fehlt: keine Kurve (scripts/install-deps.sh --bench installiert es)"
fi
e2e_meldung "Messwerte in $AUS"
