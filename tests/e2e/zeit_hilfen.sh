# Helpers for the time tools' tests; sourced after harness.sh.
#
#   schoner_starten ATTRAPPE       the stand-in screen saver service on the
#                                  session bus; its call record in SCHONER_PROTOKOLL
#   intelliwexa_einrichten         Wexa.ini with typed commands on, no saving mode,
#                                  notifications off
#   count_tippen                   types "count" until the countdown's question shows
#   eingabe_beantworten TITEL TEXT waits for the input box, replaces its text
#                                  and confirms with Return
#   warte_auf_countdown PID        the countdown window (its caption counts) in COUNTDOWN
#   zeit__weg FENSTER              true once the window is closed or hidden
#   runterfahren_ankreuzen MINUTEN opens the countdown's settings panel with a
#                                  right click and ticks "PC nach Ablauf runterfahren"
#   zielzeit                       "hh:mm" of the next minute that is at least 15 s away

schoner__bereit() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.ScreenSaver | grep -q 'boolean true'
}

schoner_starten() {
    SCHONER_PROTOKOLL=$E2E_ORDNER/schoner.txt
    : >"$SCHONER_PROTOKOLL"
    desktop_hintergrund "$1" "$SCHONER_PROTOKOLL"
    desktop__warte "$E2E_STANDARDZEIT" schoner__bereit || fehlschlag "die Bildschirmschoner-Attrappe meldet sich nicht an"
}

# The resource-saving mode would stop the keyboard watch under load.
intelliwexa_einrichten() {
    schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<'INI'
IntelliWexa_an= Wahr
Res_sparen_akt= Falsch
Meldungen_an= Falsch
INI
}

zeit__frage_da() { e2e__finde_fenster "Countdown initialisieren" "$WEXA_PID"; }

# The keyboard watch starts polling a moment after the load; until it does,
# typed words are not seen, so the word is typed again after a pause.
count_tippen() {
    local versuch
    for versuch in 1 2 3 4 5; do
        xdotool type --delay 150 count
        desktop__warte $((4 * E2E_ZEITFAKTOR)) zeit__frage_da && return 0
        e2e_meldung "\"count\" nicht erkannt (Versuch $versuch)"
    done
    fehlschlag "\"count\" öffnet keinen Countdown"
}

eingabe_beantworten() {
    local titel=$1 text=$2
    warte_auf_fenster "$titel" "$E2E_STANDARDZEIT" "$WEXA_PID"
    local box=$FENSTER ende=$((SECONDS + E2E_STANDARDZEIT))
    until e2e__ist_aktiv "$box"; do
        ((SECONDS < ende)) || fehlschlag "Eingabebox \"$titel\" lässt sich nicht aktivieren"
        xdotool windowactivate "$box" 2>/dev/null || true
        sleep 0.2
    done
    e2e_meldung "Eingabe \"$titel\": $text"
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 60 -- "$text"
    xdotool key --clearmodifiers Return
    desktop__warte "$E2E_STANDARDZEIT" zeit__weg "$box" || fehlschlag "Eingabebox \"$titel\" bleibt offen"
}

# The window is closed or no longer shown (the listing is read in full first).
zeit__weg() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 0
    ! grep -q IsViewable <<<"$info"
}

# The caption shows the time left ("0min, 42sek", "1h, 2min, 3sek").
zeit__countdown() {
    COUNTDOWN=$(xdotool search --all --onlyvisible --pid "$1" --name '^([0-9]+h, )?[0-9]+min, [0-9]+sek$' 2>/dev/null | head -n1)
    [[ -n $COUNTDOWN ]]
}

warte_auf_countdown() {
    desktop__warte "$E2E_STANDARDZEIT" zeit__countdown "$1" || fehlschlag "kein Countdownfenster"
    zeit__countdown "$1"
}

zielzeit() {
    local jetzt
    jetzt=$(date +%s)
    date -d "@$(((jetzt + 15) / 60 * 60 + 60))" +%H:%M
}

runterfahren_ankreuzen() {
    local ende=$((SECONDS + E2E_STANDARDZEIT))
    until e2e__ist_aktiv "$COUNTDOWN"; do
        ((SECONDS < ende)) || fehlschlag "das Countdownfenster lässt sich nicht aktivieren"
        xdotool windowactivate "$COUNTDOWN" 2>/dev/null || true
        sleep 0.2
    done
    # A right click on the time opens the panel; its switches are the only
    # controls that take the focus: the first is "Immer im Vordergrund", the
    # second "PC nach Ablauf runterfahren".
    xdotool mousemove --window "$COUNTDOWN" 220 120 click 3
    sleep 0.5
    xdotool key Tab Tab space
    eingabe_beantworten "Wexa - RunterfahrVerzögerung" "$1"
}

