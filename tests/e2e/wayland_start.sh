#!/usr/bin/env bash
# Wexa as a native Wayland client of a headless compositor: it takes the
# Wayland keyboard back ends, and where they cannot work on this machine (no
# readable /dev/input devices, no /dev/uinput) it keeps the X11 ones, which
# still reach the programs under XWayland (here: the harness's X desktop),
# says so once in the event log, and runs on.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$1"

command -v weston >/dev/null || fehlschlag "weston fehlt (scripts/install-deps.sh)"
SOCKEL=wexa-e2e-$$
desktop_hintergrund weston --backend=headless-backend.so --socket="$SOCKEL" --idle-time=0 \
    >"$E2E_ORDNER/weston.log" 2>&1
desktop__warte 30 test -S "$XDG_RUNTIME_DIR/$SOCKEL" || fehlschlag "weston startet nicht: $(tail -5 "$E2E_ORDNER/weston.log")"

# A Wayland session as the desktops set it up; Qt is told to use Wayland, so
# the program ends at once should it not get through to the compositor.
export WAYLAND_DISPLAY=$SOCKEL XDG_SESSION_TYPE=wayland QT_QPA_PLATFORM=wayland
LOG=$PROGRAMMORDNER/WexaLogger.txt
AUSGABE=$E2E_ORDNER/wexa-0.log
# Straight to the tray: the daily quote is not what is checked here.
wexa_starten -noQuote
warte_bis_geladen
pruefe "Wexa lebt nicht mehr" lebt "$WEXA_PID"
pruefe "Qt läuft nicht über Wayland: $(cat "$AUSGABE")" bash -c "! grep -q 'platform plugin' '$AUSGABE'"

# The choice, once each for the key source and the keystrokes.
pruefe "Tastenquelle nicht gemeldet: $(cat "$AUSGABE")" \
    test "$(grep -cE 'Tastenquelle (evdev|XInput2 statt evdev).*Wayland-Sitzung' "$AUSGABE")" -eq 1
pruefe "Tastendrücke nicht gemeldet: $(cat "$AUSGABE")" \
    test "$(grep -cE 'Tastendrücke über (uinput|XTest statt uinput)' "$AUSGABE")" -eq 1

# What this machine lacks is reported once in the event log, with the remedy.
lesbar=0
for g in /dev/input/event*; do
    [[ -r $g ]] && lesbar=1 && break
done
if ((lesbar == 0)); then
    pruefe "Ausweichen nicht gemeldet" grep -q 'Tastenquelle XInput2 statt evdev' "$AUSGABE"
    warte_auf_zeile "$LOG" '^Fehler: Tastatur: nur X11-Programme, Nr\. 0, (Die Eingabegeräte unter|Kein Zugriff auf) /dev/input.*Programmen unter XWayland, am '
    pruefe "Hinweis mehrfach" test "$(zaehle_muster "$LOG" 'Programmen unter XWayland, am ')" -eq 1
fi
if [[ ! -w /dev/uinput ]]; then
    pruefe "Ausweichen der Tastendrücke nicht gemeldet" grep -q 'Tastendrücke über XTest statt uinput' "$AUSGABE"
    warte_auf_zeile "$LOG" '^Fehler: Tastendrücke: nur X11-Programme, Nr\. 0, Keine virtuelle Tastatur: /dev/uinput lässt sich nicht öffnen .*Programme unter XWayland, am '
    pruefe "Hinweis zu uinput mehrfach" test "$(zaehle_muster "$LOG" '/dev/uinput')" -eq 1
fi

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
e2e_meldung "Wayland-Start: gut"
