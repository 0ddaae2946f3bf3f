# End-to-end harness: the real Wexa on a private desktop, in a program folder
# of its own. Sourced by every test script; the script gets the path of the
# built executable as its first argument.
#
#   e2e_anfang "$@"                 desktop, program folder, clean-up trap
#   wexa_starten [ARG...]            starts Wexa, its PID in WEXA_PID (and echoed
#                                    into WEXA_PIDS for the clean-up)
#   warte_auf_zeile DATEI MUSTER [S] waits for a line matching the extended
#                                    regular expression (file decoded first)
#   warte_auf_fenster TITEL [S] [PID]  waits for a visible window with exactly
#                                    this title; its id in FENSTER
#   box_beantworten TITEL TASTE [PID]  waits for the box and presses TASTE
#                                    (alt+j = Ja, alt+n = Nein, Return = default)
#   warte_auf_ende PID [S]           waits until PID ended; its exit code in ENDE_CODE
#   warte_auf_quote [PID]            waits for the daily quote window ("Daily Quotes - …");
#                                    its id in FENSTER, its title in QUOTE_TITEL
#   quote_schliessen [PID]           waits for it and closes it with a key, as a user
#                                    does; the tray loads afterwards
#   lebt PID                         true while PID runs
#   datei_lesen DATEI                the file as UTF-8 text without CR, decoded
#                                    per line (UTF-8 where valid, else Windows-1252)
#   schreibe_1252 DATEI              stdin (UTF-8, LF) as Windows-1252 with CR LF
#   schreibfeld_oeffnen [DATEI [OPT...]]  a terminal ("Schreibfeld") that copies
#                                    what is typed into DATEI (default /dev/null),
#                                    with the keyboard focus; OPT go to xterm (a
#                                    later -geometry wins); its window in
#                                    SCHREIBFELD, its PID in SCHREIBFELD_PID
#   tippverzoegerung RATE            xdotool's --delay for RATE keys a second
#   pruefe / fehlschlag              assertions that name what went wrong
#
# Waits poll with generous timeouts (scaled by E2E_ZEITFAKTOR); nothing relies
# on a fixed sleep. Set E2E_BEHALTEN=1 to keep the folders for inspection.

set -euo pipefail

E2E_VERZEICHNIS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/desktop.sh
source "$E2E_VERZEICHNIS/../../scripts/desktop.sh"

E2E_ZEITFAKTOR=${E2E_ZEITFAKTOR:-1}
E2E_STANDARDZEIT=$((30 * E2E_ZEITFAKTOR))
WEXA_PIDS=()
E2E_FEHLER=0

e2e_meldung() { printf '[%s] %s\n' "$(date +%T)" "$*" >&2; }

fehlschlag() {
    e2e_meldung "FEHLER: $*"
    E2E_FEHLER=1
    exit 1
}

# pruefe BESCHREIBUNG CMD...: fails the test with the description unless CMD succeeds.
pruefe() {
    local was=$1
    shift
    "$@" || fehlschlag "$was"
}

lebt() { desktop_lebt "$1"; }

e2e__aufraeumen() {
    local code=$?
    local pid
    for pid in ${WEXA_PIDS[@]+"${WEXA_PIDS[@]}"}; do
        # The test is over: no orderly end (it could open a box and wait).
        if lebt "$pid"; then
            e2e_meldung "Wexa ($pid) läuft noch, wird beendet"
            kill -KILL "$pid" 2>/dev/null || true
        fi
        wait "$pid" 2>/dev/null || true
    done
    if ((code != 0)) && [[ -n ${PROGRAMMORDNER:-} && -d $PROGRAMMORDNER ]]; then
        e2e__zeige_ordner
    fi
    desktop_beenden
    if [[ ${E2E_BEHALTEN:-0} == 1 ]]; then
        e2e_meldung "Ordner behalten: $E2E_ORDNER"
    else
        rm -rf "$E2E_ORDNER"
    fi
    exit "$code"
}

e2e__zeige_ordner() {
    local f
    e2e_meldung "Inhalt von $PROGRAMMORDNER:"
    for f in "$PROGRAMMORDNER"/*.txt "$PROGRAMMORDNER"/*.ini "$E2E_ORDNER"/wexa-*.log; do
        [[ -f $f ]] || continue
        printf -- '----- %s\n' "${f##*/}" >&2
        datei_lesen "$f" >&2 || true
    done
}

e2e_anfang() {
    WEXA_QUELLE=${1:?"Pfad der Wexa-Datei fehlt"}
    [[ -x $WEXA_QUELLE ]] || fehlschlag "$WEXA_QUELLE ist nicht ausführbar"
    E2E_ORDNER=$(mktemp -d "${TMPDIR:-/tmp}/wexa-e2e.XXXXXX")
    trap e2e__aufraeumen EXIT
    trap 'exit 130' INT TERM

    # The program's own view of the machine: a home, a runtime folder (the
    # instance lock lives there) and a locale of its own, the test user's
    # settings untouched.
    mkdir -p "$E2E_ORDNER/home" "$E2E_ORDNER/laufzeit"
    chmod 700 "$E2E_ORDNER/laufzeit"
    export HOME="$E2E_ORDNER/home" XDG_RUNTIME_DIR="$E2E_ORDNER/laufzeit"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    while IFS='=' read -r name _; do
        [[ $name == LC_* ]] && unset "$name"
    done < <(env)
    unset LANGUAGE
    export LANG=de_DE.UTF-8 TZ=Europe/Berlin QT_QPA_PLATFORM=xcb

    desktop_starten 1280x800x24
    # The program must never reach the machine's real system services.
    desktop_systembus_starten

    PROGRAMMORDNER=$(e2e_programmordner wexa)
}

# A fresh program folder holding a hard link to (or a copy of) the built
# executable; the program takes its folder from its own executable's path.
e2e_programmordner() {
    local ordner="$E2E_ORDNER/${1:-wexa}"
    mkdir -p "$ordner"
    ln "$WEXA_QUELLE" "$ordner/Wexa" 2>/dev/null || cp "$WEXA_QUELLE" "$ordner/Wexa"
    printf '%s\n' "$ordner"
}

# wexa_starten [-o ORDNER] [ARG...]
wexa_starten() {
    local ordner=$PROGRAMMORDNER
    if [[ ${1:-} == -o ]]; then
        ordner=$2
        shift 2
    fi
    local log="$E2E_ORDNER/wexa-${#WEXA_PIDS[@]}.log"
    (cd "$ordner" && exec ./Wexa "$@") >"$log" 2>&1 &
    WEXA_PID=$!
    WEXA_PIDS+=("$WEXA_PID")
    e2e_meldung "Wexa gestartet (PID $WEXA_PID) in $ordner ${*:+mit $*}"
}

datei_lesen() {
    local zeile
    [[ -f $1 ]] || return 1
    while IFS= read -r zeile || [[ -n $zeile ]]; do
        zeile=${zeile%$'\r'}
        if [[ $zeile != *[![:ascii:]]* ]] || iconv -f UTF-8 -t UTF-8 <<<"$zeile" >/dev/null 2>&1; then
            printf '%s\n' "$zeile"
        else
            iconv -f WINDOWS-1252 -t UTF-8 <<<"$zeile"
        fi
    done <"$1"
}

schreibe_1252() {
    sed 's/$/\r/' | iconv -f UTF-8 -t WINDOWS-1252 >"$1"
}

# The decoded text is read in full before grep looks at it: grep -q stops
# early, which would break the pipe under pipefail.
e2e__text() { E2E_TEXT=$(datei_lesen "$1" 2>/dev/null) || E2E_TEXT=""; }
e2e__hat_zeile() { e2e__text "$1" && grep -Eq -- "$2" <<<"$E2E_TEXT"; }

warte_auf_zeile() {
    local datei=$1 muster=$2 sekunden=${3:-$E2E_STANDARDZEIT}
    desktop__warte "$sekunden" e2e__hat_zeile "$datei" "$muster" ||
        fehlschlag "keine Zeile /$muster/ in ${datei##*/} nach ${sekunden}s"
}

# Escapes every character that means something in a regular expression.
e2e__regex() {
    local text=$1 aus="" c i
    for ((i = 0; i < ${#text}; i++)); do
        c=${text:i:1}
        case $c in
        [][\\.^\$*+?\(\)\{\}\|]) aus+="\\$c" ;;
        *) aus+=$c ;;
        esac
    done
    printf '%s' "$aus"
}

# xdotool's own name search converts titles to the C locale, which cuts them
# at the first umlaut; so it only narrows the candidates down by the title's
# leading ASCII part, and the exact comparison uses the UTF-8 title.
e2e__finde_fenster() {
    local titel=$1 pid=${2:-} kopf w
    kopf=${titel%%[![:ascii:]]*}
    local args=(search --onlyvisible --name "^$(e2e__regex "$kopf")")
    [[ -n $pid ]] && args=(search --all --onlyvisible --pid "$pid" --name "^$(e2e__regex "$kopf")")
    FENSTER=""
    for w in $(xdotool "${args[@]}" 2>/dev/null); do
        if [[ $(xdotool getwindowname "$w" 2>/dev/null) == "$titel" ]]; then
            FENSTER=$w
            return 0
        fi
    done
    return 1
}

warte_auf_fenster() {
    local titel=$1 sekunden=${2:-$E2E_STANDARDZEIT} pid=${3:-}
    local ende=$((SECONDS + sekunden))
    until e2e__finde_fenster "$titel" "$pid"; do
        ((SECONDS < ende)) || fehlschlag "kein Fenster \"$titel\" nach ${sekunden}s"
        sleep 0.2
    done
}

e2e__ist_aktiv() { [[ $(xdotool getactivewindow 2>/dev/null) == "$1" ]]; }

box_beantworten() {
    local titel=$1 taste=$2 pid=${3:-}
    warte_auf_fenster "$titel" "$E2E_STANDARDZEIT" "$pid"
    local fenster=$FENSTER
    # The key goes to the focused window, so the box is activated first.
    local ende=$((SECONDS + E2E_STANDARDZEIT))
    until e2e__ist_aktiv "$fenster"; do
        ((SECONDS < ende)) || fehlschlag "Fenster \"$titel\" lässt sich nicht aktivieren"
        xdotool windowactivate "$fenster" 2>/dev/null || true
        sleep 0.2
    done
    e2e_meldung "Box \"$titel\": $taste"
    xdotool key --clearmodifiers "$taste"
    # The box must go away; if a key got lost, pressing again is harmless
    # because the box is still the active window.
    ende=$((SECONDS + E2E_STANDARDZEIT))
    while e2e__finde_fenster "$titel" "$pid" && [[ $FENSTER == "$fenster" ]]; do
        ((SECONDS < ende)) || fehlschlag "Box \"$titel\" bleibt nach $taste offen"
        sleep 0.5
        e2e__ist_aktiv "$fenster" && xdotool key --clearmodifiers "$taste"
    done
    return 0
}

e2e__finde_quote() {
    local w
    FENSTER=""
    for w in $(xdotool search --all --onlyvisible ${1:+--pid "$1"} --name '^Daily Quotes - ' 2>/dev/null); do
        FENSTER=$w
        QUOTE_TITEL=$(xdotool getwindowname "$w" 2>/dev/null) || continue
        return 0
    done
    return 1
}

warte_auf_quote() {
    desktop__warte "$E2E_STANDARDZEIT" e2e__finde_quote "${1:-}" ||
        fehlschlag "kein Fenster \"Daily Quotes - …\" nach ${E2E_STANDARDZEIT}s"
}

quote_schliessen() {
    warte_auf_quote "${1:-}"
    local fenster=$FENSTER ende=$((SECONDS + E2E_STANDARDZEIT))
    e2e_meldung "Quote \"$QUOTE_TITEL\" wird geschlossen"
    while e2e__finde_quote "${1:-}" && [[ $FENSTER == "$fenster" ]]; do
        ((SECONDS < ende)) || fehlschlag "das Quote-Fenster bleibt offen"
        xdotool windowactivate "$fenster" 2>/dev/null || true
        e2e__ist_aktiv "$fenster" && xdotool key --clearmodifiers Escape
        sleep 0.3
    done
}

warte_auf_ende() {
    local pid=$1 sekunden=${2:-$E2E_STANDARDZEIT}
    desktop__warte "$sekunden" desktop__beendet "$pid" || fehlschlag "Wexa ($pid) endet nicht nach ${sekunden}s"
    ENDE_CODE=0
    wait "$pid" 2>/dev/null || ENDE_CODE=$?
}

# Started and through its load: the load appends this line to Wexa.ini last.
warte_bis_geladen() {
    warte_auf_zeile "${1:-$PROGRAMMORDNER}/Wexa.ini" '^Ausgewertet um [0-9]{2}:[0-9]{2}:[0-9]{2}$'
}

schreibfeld_oeffnen() {
    local ziel=${1:-/dev/null}
    shift || true
    [[ $ziel == /dev/null ]] || : >"$ziel"
    desktop_hintergrund xterm -T Schreibfeld -geometry 60x10+400+200 "$@" \
        -e sh -c 'exec cat >"$1"' sh "$ziel" 2>/dev/null
    SCHREIBFELD_PID=${DESKTOP_PIDS[-1]}
    warte_auf_fenster Schreibfeld
    SCHREIBFELD=$FENSTER
    local ende=$((SECONDS + E2E_STANDARDZEIT))
    until [[ $(xdotool getwindowfocus 2>/dev/null) == "$SCHREIBFELD" ]]; do
        ((SECONDS < ende)) || fehlschlag "das Terminal bekommt den Fokus nicht"
        xdotool windowactivate "$SCHREIBFELD" 2>/dev/null || true
        sleep 0.2
    done
}

# xdotool waits half its delay after the press and half after the release,
# and needs about 2 ms a key of its own.
tippverzoegerung() { echo $((2000 / $1 - 4)); }

# Test-level helpers on file contents.
enthaelt_zeile() { e2e__text "$1" && grep -qxF -- "$2" <<<"$E2E_TEXT"; }
enthaelt_muster() { e2e__hat_zeile "$1" "$2"; }
zaehle_muster() { e2e__text "$1" && grep -Ec -- "$2" <<<"$E2E_TEXT" || true; }
