#!/usr/bin/env bash
# Two real processes: a Wexa finds a newer master in the share, copies itself
# to WexaBeta and ends; WexaBeta replaces Wexa, synchronises the support files
# and starts the new version with -noQuote, which removes WexaBeta and
# reports the update.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

FREIGABE=$E2E_ORDNER/freigabe
mkdir -p "$FREIGABE/WexaDateien"
cp "$WEXA_QUELLE" "$FREIGABE/Wexa"
# The master is newer than the built program in the program folder.
touch -d "@$(($(date +%s) + 120))" "$FREIGABE/Wexa"
printf 'Hilfe\r\n' >"$FREIGABE/WexaDateien/hilfe.txt"
schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<INI
HauptPfad= $FREIGABE
QuoteAn= Falsch
UpdateMeldung_an= Wahr
INI
LOG=$PROGRAMMORDNER/WexaLogger.txt

wexa_starten
warte_auf_ende "$WEXA_PID" 60
pruefe "Update gestartet fehlt im Log" enthaelt_muster "$LOG" '^Update gestartet am .* Uhr\.$'

# The new version: the program folder's Wexa, started by WexaBeta.
neue_version() {
    local p
    for p in /proc/[0-9]*; do
        [[ $(readlink "$p/exe" 2>/dev/null) == "$PROGRAMMORDNER/Wexa" ]] || continue
        NEU_PID=${p#/proc/}
        NEU_ARGS=$(tr '\0' ' ' <"$p/cmdline")
        return 0
    done
    return 1
}
desktop__warte 60 neue_version || fehlschlag "die neue Version startet nicht"
WEXA_PIDS+=("$NEU_PID")
e2e_meldung "neue Version: PID $NEU_PID, $NEU_ARGS"
pruefe "-noQuote fehlt: $NEU_ARGS" grep -q -- ' -noQuote -StartDatum=[0-9.]* -StartZeit=[0-9]' <<<"$NEU_ARGS"

box_beantworten "Neu in dieser Version" Return "$NEU_PID"
warte_auf_zeile "$LOG" '^Update am .* Uhr auf Version [0-9]+\.[0-9]+\.[0-9]+\.$' 60
warte_auf_zeile "$FREIGABE/Geloggt/Up-Data.txt" ' auf Version [0-9]+\.[0-9]+\.[0-9]+ am .* Uhr\.$'
warte_auf_zeile "$PROGRAMMORDNER/Wexa.ini" '^Update erfolgreich am '
pruefe "WexaBeta ist noch da" test ! -e "$PROGRAMMORDNER/WexaBeta"
pruefe "Wexa gleicht dem Master nicht" cmp -s "$PROGRAMMORDNER/Wexa" "$FREIGABE/Wexa"
pruefe "Änderungszeit nicht die des Masters" \
    test "$(stat -c %Y "$PROGRAMMORDNER/Wexa")" = "$(stat -c %Y "$FREIGABE/Wexa")"
pruefe "Wexa nicht ausführbar" test -x "$PROGRAMMORDNER/Wexa"
pruefe "hilfe.txt nicht geholt" test -f "$PROGRAMMORDNER/hilfe.txt"
pruefe "Download fehlt im Log" enthaelt_zeile "$LOG" "Neue Dateien runtergeladen: hilfe.txt"
pruefe "Übrige temporäre Dateien" test -z "$(find "$PROGRAMMORDNER" -name '.*.neu')"
warte_bis_geladen
# The new version found nothing newer and keeps running.
pruefe "ein zweites Update" test "$(zaehle_muster "$LOG" '^Update gestartet am ')" -eq 1
pruefe "die neue Version läuft nicht mehr" lebt "$NEU_PID"
