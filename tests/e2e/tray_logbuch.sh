#!/usr/bin/env bash
# "Logbuchdatei öffnen" opens the event log in the editor and, once the
# editor's window is found and active, jumps to the newest lines (Ctrl+End).
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$@"
EDITOR=${2:?"Pfad des Testeditors fehlt"}

# The first editor the program looks for, standing in for the desktop's: it
# names the file in its title among other words, as editors do, and writes
# its text to IM_EDITOR at every change.
IM_EDITOR=$E2E_ORDNER/im-editor.txt
mkdir -p "$E2E_ORDNER/bin"
cat >"$E2E_ORDNER/bin/gnome-text-editor" <<SKRIPT
#!/bin/sh
exec "$EDITOR" "\$(basename "\$1") (\$(dirname "\$1")) - Texteditor" "\$(cat "\$1")" "$IM_EDITOR"
SKRIPT
chmod +x "$E2E_ORDNER/bin/gnome-text-editor"
export PATH="$E2E_ORDNER/bin:$PATH"

wexa_starten -noQuote
warte_bis_geladen
warte_auf_traysymbol "$WEXA_PID"
warte_auf_blau

xdotool mousemove --window "$SYMBOL" 8 8 click 1
warte_auf_menue "$WEXA_PID"
# From the bottom: "Arbeitsplatz öffnen", "Wexa Beenden", "Dieses Menü
# schließen", the three statistics submenus, then "Einstellungen"; its last
# item is "Logbuchdatei öffnen".
xdotool key Up Up Up Up Up Up Up Right Up Return

TITEL="WexaLogger.txt ($PROGRAMMORDNER) - Texteditor"
warte_auf_fenster "$TITEL"
EDITORFENSTER=$FENSTER
desktop__warte "$E2E_STANDARDZEIT" e2e__ist_aktiv "$EDITORFENSTER" || fehlschlag "der Editor wird nicht aktiv"
# Ctrl+End follows the activation within a poll of 100 ms.
sleep 1
xdotool type --delay 50 "ENDE"

# Typed at the end of the text, not in front of it.
ist_am_ende() { [[ $(cat "$IM_EDITOR" 2>/dev/null) == ?*ENDE ]]; }
desktop__warte "$E2E_STANDARDZEIT" ist_am_ende ||
    fehlschlag "nicht am Ende getippt: $(head -c 80 "$IM_EDITOR") … $(tail -c 80 "$IM_EDITOR")"
e2e_meldung "Logbuch im Editor am Ende: gut"
