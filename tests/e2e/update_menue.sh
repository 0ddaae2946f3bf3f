#!/usr/bin/env bash
# "Update starten" in a running program: asked first; a master that became
# newer since the start makes the program save its settings (the notice
# switch included) and hand over to WexaBeta, and the new version comes back
# with the run's start values.
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$@"

FREIGABE=$E2E_ORDNER/freigabe
mkdir -p "$FREIGABE/WexaDateien" "$FREIGABE/SystemDateien"
cp "$WEXA_QUELLE" "$FREIGABE/Wexa"
# Older than the program at first: the start finds nothing to do.
touch -d "@$(($(stat -c %Y "$PROGRAMMORDNER/Wexa") - 60))" "$FREIGABE/Wexa"
schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<INI
HauptPfad= $FREIGABE
QuoteAn= Falsch
UpdateMeldung_an= Falsch
Leistung= 321
INI
LOG=$PROGRAMMORDNER/WexaLogger.txt

wexa_starten
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau
pruefe "Update schon beim Start" test "$(zaehle_muster "$LOG" '^Update gestartet')" -eq 0
start_args=$(tr '\0' ' ' <"/proc/$WEXA_PID/cmdline")

touch -d "@$(($(date +%s) + 120))" "$FREIGABE/Wexa"
xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
# From the bottom: seven up to "Einstellungen"; in it, three up from its last
# item to the "Update" submenu; there "Update starten" follows "Versionsinfo".
xdotool key Up Up Up Up Up Up Up Right Up Up Up Right Down Return
box_beantworten "Fragen kostet ja nix..." alt+j "$WEXA_PID"
warte_auf_ende "$WEXA_PID" 60
pruefe "Update gestartet fehlt im Log" enthaelt_muster "$LOG" '^Update gestartet am '
# Saved before the end, but the run not yet folded into the totals.
pruefe "Einstellungen nicht geschrieben" enthaelt_zeile "$PROGRAMMORDNER/Wexa.ini" "UpdateMeldung_an= Falsch"
pruefe "Leistung verloren" enthaelt_zeile "$PROGRAMMORDNER/Wexa.ini" "Leistung= 321"
pruefe "Endzeilen im Log" test "$(zaehle_muster "$LOG" '^Beendet am ')" -eq 0

neue_version() {
    local p
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == "$PROGRAMMORDNER/Wexa" ]] || continue
        NEU_PID=${p#/proc/}
        return 0
    done
    return 1
}
desktop__warte 60 neue_version || fehlschlag "die neue Version startet nicht"
WEXA_PIDS+=("$NEU_PID")
NEU_ARGS=$(tr '\0' ' ' <"/proc/$NEU_PID/cmdline")
e2e_meldung "vorher: $start_args; neue Version: $NEU_ARGS"
pruefe "Startwerte nicht weitergegeben: $NEU_ARGS" grep -q -- ' -noQuote -StartDatum=[0-9.]* -StartZeit=[0-9]' <<<"$NEU_ARGS"
# No release notes box: the notice is switched off; the rest is reported.
warte_auf_zeile "$LOG" '^Update am .* Uhr auf Version [0-9.]+\.$' 60
warte_auf_zeile "$FREIGABE/Geloggt/Up-Data.txt" ' auf Version '
pruefe "WexaBeta ist noch da" test ! -e "$PROGRAMMORDNER/WexaBeta"
pruefe "Wexa gleicht dem Master nicht" cmp -s "$PROGRAMMORDNER/Wexa" "$FREIGABE/Wexa"
pruefe "die neue Version läuft nicht mehr" lebt "$NEU_PID"
e2e__finde_fenster "Neu in dieser Version" "$NEU_PID" && fehlschlag "Versionshinweise trotz UpdateMeldung_an= Falsch"
true
