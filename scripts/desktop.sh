# A private X desktop for running Wexa without a screen: Xvfb, a window
# manager, a system tray and a session D-Bus of its own. Sourced by run.sh and
# by the end-to-end tests; nothing here touches the user's real desktop.
#
#   desktop_starten [GEOMETRIE]   starts everything, exports DISPLAY and
#                                 DBUS_SESSION_BUS_ADDRESS (default 1280x800x24)
#   desktop_systembus_starten     a private bus exported as the *system* bus, so
#                                 stand-ins for system services can own names
#                                 there and the program never reaches the real one
#   desktop_hintergrund CMD...    starts CMD in the background on the desktop and
#                                 ends it with the desktop (for extra services)
#   desktop_beenden               ends every process started here, newest first
#
# A guard process ends the desktop should the starting shell die without
# calling desktop_beenden.
#
# DESKTOP_HAKEN may name functions that run after the desktop is up (extra
# services); they see DISPLAY and the bus addresses.

DESKTOP_PIDS=()
DESKTOP_HAKEN=(${DESKTOP_HAKEN[@]+"${DESKTOP_HAKEN[@]}"})
DESKTOP_ORDNER=""

desktop__meldung() { printf 'desktop: %s\n' "$*" >&2; }

# Polls CMD until it succeeds; false after SEKUNDEN.
desktop__warte() {
    local sekunden=$1
    shift
    local ende=$((SECONDS + sekunden))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < ende)) || return 1
        sleep 0.1
    done
}

# In a session of its own, so a Ctrl+C meant for the program in the terminal
# does not take the desktop away under it while it is still ending.
desktop_hintergrund() {
    setsid "$@" &
    desktop__merken $!
}

# Every process of the desktop is also listed in a file for the guard.
desktop__merken() {
    DESKTOP_PIDS+=("$1")
    echo "$1" >>"$DESKTOP_ORDNER/pids"
}

# Should the shell that started the desktop die without cleaning up (killed
# by a test timeout, say), this guard ends the listed processes. A regular
# desktop_beenden ends the guard first.
desktop__waechter_starten() {
    # shellcheck disable=SC2016
    setsid bash -c '
        besitzer=$1 ordner=$2
        lebt() { local s; s=$(cat "/proc/$1/stat" 2>/dev/null) || return 1; s=${s##*) }; [[ ${s:0:1} != Z ]]; }
        while lebt "$besitzer"; do sleep 1; done
        [[ -f $ordner/pids ]] || exit 0
        while read -r pid; do kill -TERM "$pid" 2>/dev/null; done <"$ordner/pids"
        sleep 3
        while read -r pid; do kill -KILL "$pid" 2>/dev/null; done <"$ordner/pids"
        rm -rf "$ordner"' desktop-waechter "$$" "$DESKTOP_ORDNER" </dev/null >/dev/null 2>&1 &
    DESKTOP__WAECHTER=$!
}

# Starts a dbus-daemon with the session policy (anyone may own any name) on a
# socket in the desktop's folder; leaves its address in DESKTOP__ADRESSE.
desktop__bus() {
    local name=$1 info
    info=$(dbus-daemon --session --fork --nosyslog --print-address=1 --print-pid=1 \
        --address="unix:path=$DESKTOP_ORDNER/$name") || return 1
    desktop__merken "$(sed -n 2p <<<"$info")"
    DESKTOP__ADRESSE=$(sed -n 1p <<<"$info")
}

desktop__fensterverwalter_bereit() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

desktop__tray_bereit() {
    xdotool search --classname trayer
}

desktop_starten() {
    local geometrie=${1:-1280x800x24} nummer
    DESKTOP_ORDNER=$(mktemp -d "${TMPDIR:-/tmp}/wexa-desktop.XXXXXX")
    desktop__waechter_starten

    # Xvfb picks a free display number itself and reports it when it is ready,
    # so parallel desktops never race for the same number.
    desktop_hintergrund Xvfb -displayfd 3 -screen 0 "$geometrie" -nolisten tcp -noreset \
        3>"$DESKTOP_ORDNER/display" >"$DESKTOP_ORDNER/xvfb.log" 2>&1
    if ! desktop__warte 30 grep -q '[0-9]' "$DESKTOP_ORDNER/display"; then
        desktop__meldung "Xvfb startet nicht:"
        cat "$DESKTOP_ORDNER/xvfb.log" >&2
        return 1
    fi
    nummer=$(tr -dc '0-9' <"$DESKTOP_ORDNER/display")
    export DISPLAY=":$nummer"
    unset WAYLAND_DISPLAY

    desktop__bus session || { desktop__meldung "Session-Bus startet nicht"; return 1; }
    export DBUS_SESSION_BUS_ADDRESS=$DESKTOP__ADRESSE

    desktop_hintergrund openbox --sm-disable >"$DESKTOP_ORDNER/openbox.log" 2>&1
    if ! desktop__warte 30 desktop__fensterverwalter_bereit; then
        desktop__meldung "openbox startet nicht"
        return 1
    fi
    desktop_hintergrund trayer --edge bottom --align right --widthtype request --height 24 \
        --SetDockType true --transparent false >"$DESKTOP_ORDNER/trayer.log" 2>&1
    if ! desktop__warte 30 desktop__tray_bereit; then
        desktop__meldung "trayer startet nicht"
        return 1
    fi

    local haken
    for haken in ${DESKTOP_HAKEN[@]+"${DESKTOP_HAKEN[@]}"}; do
        "$haken" || { desktop__meldung "Haken $haken schlug fehl"; return 1; }
    done
}

desktop_systembus_starten() {
    desktop__bus system || { desktop__meldung "System-Bus startet nicht"; return 1; }
    export DBUS_SYSTEM_BUS_ADDRESS=$DESKTOP__ADRESSE
}

# True while PID runs (a finished child not yet reaped counts as ended).
desktop_lebt() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    stat=${stat##*) }
    [[ ${stat:0:1} != Z ]]
}

desktop__beendet() { ! desktop_lebt "$1"; }

# Ends PID: politely first, after SEKUNDEN for good; reaps it when it is ours.
desktop_prozess_beenden() {
    local pid=$1 sekunden=${2:-5}
    kill -TERM "$pid" 2>/dev/null || true
    desktop__warte "$sekunden" desktop__beendet "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# Ends what was started here, newest first.
desktop_beenden() {
    local i
    if [[ -n ${DESKTOP__WAECHTER:-} ]]; then
        kill -KILL "$DESKTOP__WAECHTER" 2>/dev/null || true
        wait "$DESKTOP__WAECHTER" 2>/dev/null || true
        DESKTOP__WAECHTER=""
    fi
    for ((i = ${#DESKTOP_PIDS[@]} - 1; i >= 0; i--)); do
        desktop_prozess_beenden "${DESKTOP_PIDS[i]}"
    done
    DESKTOP_PIDS=()
    if [[ -n $DESKTOP_ORDNER ]]; then
        rm -rf "$DESKTOP_ORDNER"
    fi
    DESKTOP_ORDNER=""
}
