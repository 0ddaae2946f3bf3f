#!/usr/bin/env bash
# A second start from the same folder asks first; No ends the newcomer, and
# the running one comes forward: its menu opens at its icon (or a
# notification says it runs). The updater copy
# (WexaBeta) in the same folder is another program and is not taken for a
# second start.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$@"

# Straight to the tray, with its start lines in the log: no daily quote.
printf 'QuoteAn= Falsch\n' | schreibe_1252 "$PROGRAMMORDNER/Wexa.ini"
wexa_starten
ERSTER=$WEXA_PID
warte_bis_geladen
warte_auf_traysymbol "$ERSTER"
warte_auf_blau
pruefe "ein Menü ist schon offen" test "$(offene_menues "$ERSTER")" -eq 0
# The greeting has gone: a notification sliding out meanwhile is not what is checked here.
keine_anzeige() { ! e2e__finde_fenster "Wexa - Anzeige" "$ERSTER"; }
desktop__warte "$E2E_STANDARDZEIT" keine_anzeige || fehlschlag "die Begrüßung bleibt stehen"

wexa_starten
ZWEITER=$WEXA_PID
box_beantworten "Unerwünschter Benutzereingriff" alt+n "$ZWEITER"
warte_auf_ende "$ZWEITER"
pruefe "zweite Instanz endete mit $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "erste Instanz ist weg" lebt "$ERSTER"
# Called forward: the first one's menu opens next to its icon, or, where the
# desktop shuts a menu nobody clicked open, the notification says it runs.
menue_nahe_am_symbol() {
    local w g x sx
    eval "$(xdotool getwindowgeometry --shell "$SYMBOL" | sed 's/^/s/')"
    sx=$sX
    for w in $(xdotool search --all --onlyvisible --pid "$ERSTER" 2>/dev/null); do
        g=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: //p')
        [[ -n $g ]] && ((${g#*x} >= 200)) || continue
        [[ $(xdotool getwindowname "$w" 2>/dev/null) == Wexa ]] || continue
        eval "$(xdotool getwindowgeometry --shell "$w")"
        x=$X
        # Within a menu's width of the icon, left or right; above or below it.
        ((x - sx < 400 && sx - x < 400)) && return 0
    done
    return 1
}
vorgekommen() { menue_nahe_am_symbol || e2e__finde_fenster "Wexa - Anzeige" "$ERSTER"; }
desktop__warte "$E2E_STANDARDZEIT" vorgekommen || fehlschlag "die erste Instanz zeigt sich nicht"
if menue_nahe_am_symbol; then
    e2e_meldung "Menü am Symbol"
    xdotool key Escape
else
    e2e_meldung "Meldung statt Menü"
fi
# The newcomer wrote nothing: one start, no end in the log.
LOG=$PROGRAMMORDNER/WexaLogger.txt
pruefe "zweite Instanz hat geloggt" test "$(zaehle_muster "$LOG" '^Gestartet von ')" -eq 1
pruefe "Endzeilen im Log" test "$(zaehle_muster "$LOG" '^Beendet am ')" -eq 0

# The updater copy's name in the same folder: no second-start question (its
# box would come first); it gets as far as its own check and ends there.
ln "$PROGRAMMORDNER/Wexa" "$PROGRAMMORDNER/WexaBeta" 2>/dev/null || cp "$PROGRAMMORDNER/Wexa" "$PROGRAMMORDNER/WexaBeta"
(cd "$PROGRAMMORDNER" && exec ./WexaBeta) >"$E2E_ORDNER/beta.log" 2>&1 &
BETA=$!
WEXA_PIDS+=("$BETA")
box_beantworten "Programmschwäche" Return "$BETA"
warte_auf_ende "$BETA"
pruefe "erste Instanz ist weg" lebt "$ERSTER"

# The first one still works: it ends normally on request.
kill -INT "$ERSTER"
warte_auf_ende "$ERSTER"
pruefe "erste Instanz endete nicht ordentlich" enthaelt_muster "$LOG" 'Uhr durch einen Schließen-Button\.$'
