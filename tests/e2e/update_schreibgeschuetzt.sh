#!/usr/bin/env bash
# A program folder nobody may write to holds an installed copy: it keeps its
# files in the user's data folder and leaves updating to the package manager,
# even with a newer master in the share. It starts normally, without a box.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

FREIGABE=$E2E_ORDNER/freigabe
mkdir -p "$FREIGABE"
cp "$WEXA_QUELLE" "$FREIGABE/Wexa"
touch -d "@$(($(date +%s) + 120))" "$FREIGABE/Wexa"
DATEN=$XDG_DATA_HOME/Wexa
mkdir -p "$DATEN"
schreibe_1252 "$DATEN/Wexa.ini" <<INI
HauptPfad= $FREIGABE
QuoteAn= Falsch
INI

# Root writes through any mode bits: a read-only bind mount in a mount
# namespace of the program's own stands in, leaving the machine as it is.
log="$E2E_ORDNER/wexa-ro.log"
if ((EUID == 0)); then
    (cd "$E2E_ORDNER" && exec unshare --mount --propagation private \
        sh -c 'mount --bind -r "$1" "$1" && cd "$1" && exec ./Wexa' sh "$PROGRAMMORDNER") >"$log" 2>&1 &
else
    chmod 555 "$PROGRAMMORDNER"
    (cd "$PROGRAMMORDNER" && exec ./Wexa) >"$log" 2>&1 &
fi
WEXA_PID=$!
WEXA_PIDS+=("$WEXA_PID")

warte_bis_geladen "$DATEN"
pruefe "Wexa läuft nicht mehr" lebt "$WEXA_PID"
pruefe "WexaBeta angelegt" test ! -e "$PROGRAMMORDNER/WexaBeta"
pruefe "ein Update gestartet" test "$(zaehle_muster "$DATEN/WexaLogger.txt" '^Update gestartet')" -eq 0
pruefe "Dateien im Programmordner" test ! -e "$PROGRAMMORDNER/Wexa.ini"
((EUID == 0)) || chmod 755 "$PROGRAMMORDNER"
