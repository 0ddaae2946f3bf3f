#!/usr/bin/env bash
# The Debian package unpacked into a root of its own: the installed program,
# started through its command name, keeps its files in $XDG_DATA_HOME/Wexa
# (created on this first start), shows its icon in the tray and ends in
# order; nothing is written beside the installed executable.
#   paket_start.sh WEXA_PAKET.deb
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
PAKET=${1:?"Pfad des Pakets fehlt"}
[[ -f $PAKET ]] || { echo "$PAKET fehlt" >&2; exit 1; }

# The harness wants an executable to begin with: unpack first, then move the
# root into the test's folder, which its clean-up removes.
WURZEL=$(mktemp -d "${TMPDIR:-/tmp}/wexa-paket.XXXXXX")
dpkg -x "$PAKET" "$WURZEL" || { rm -rf "$WURZEL"; echo "dpkg -x $PAKET schlug fehl" >&2; exit 1; }
e2e_anfang "$WURZEL/usr/bin/Wexa"
mv "$WURZEL" "$E2E_ORDNER/wurzel"
WURZEL=$E2E_ORDNER/wurzel
BIN=$WURZEL/usr/bin

pruefe "wexa zeigt nicht auf Wexa" test "$(readlink "$BIN/wexa")" = Wexa
for datei in share/applications/de.fenko.wexa.desktop share/metainfo/de.fenko.wexa.metainfo.xml \
    share/icons/hicolor/16x16/apps/de.fenko.wexa.png share/icons/hicolor/256x256/apps/de.fenko.wexa.png \
    share/icons/hicolor/scalable/apps/de.fenko.wexa.svg share/man/man1/wexa.1.gz share/doc/wexa/copyright; do
    pruefe "$datei fehlt im Paket" test -s "$WURZEL/usr/$datei"
done
pruefe "256-px-Symbol hat nicht 256x256" test "$(identify -format '%wx%h' "$WURZEL/usr/share/icons/hicolor/256x256/apps/de.fenko.wexa.png")" = 256x256

DATEN=$XDG_DATA_HOME/Wexa
pruefe "$DATEN gibt es schon vor dem Start" test ! -e "$DATEN"
vorher=$(ls -A "$BIN")

PROGRAMMORDNER=$DATEN
# Through the command name, from another folder, as the menu entry starts it.
log="$E2E_ORDNER/wexa-paket.log"
(cd "$HOME" && exec "$BIN/wexa") >"$log" 2>&1 &
WEXA_PID=$!
WEXA_PIDS+=("$WEXA_PID")
# A first start greets with the daily quote; the tray loads once it is closed.
quote_schliessen "$WEXA_PID"
warte_auf_zeile "$DATEN/Wexa.ini" '^Ausgewertet um [0-9]{2}:[0-9]{2}:[0-9]{2}$'
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau
pruefe "das Symbol sitzt nicht im Tray" im_tray "$SYMBOL"
pruefe "kein Log in $DATEN" test -f "$DATEN/WexaLogger.txt"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
pruefe "keine Endzeile im Log" enthaelt_muster "$DATEN/WexaLogger.txt" '^Beendet am '
pruefe "Letzter.ini fehlt" test -f "$DATEN/Letzter.ini"
pruefe "Hauptpfad ist nicht $DATEN" enthaelt_zeile "$DATEN/Wexa.ini" "HauptPfad= $DATEN"
pruefe "Dateien neben dem Programm: $(ls -A "$BIN")" test "$(ls -A "$BIN")" = "$vorher"
