#!/usr/bin/env bash
# A desktop whose tray is a StatusNotifierItem host (KDE, GNOME with the
# AppIndicator extension) and no XEmbed tray: Wexa registers its item with the
# watcher, exports its menu over D-Bus, an activation opens the menu, and the
# stand-in button stays away. "Programm autom. starten" clicked through the
# exported menu writes the XDG autostart entry that starts this very program,
# and clicked again removes it.
#   tray_sni.sh WEXA SNI_WAECHTER_ATTRAPPE
source "$(dirname "$0")/harness.sh"
source "$(dirname "$0")/tray_hilfen.sh"
e2e_anfang "$1"
WAECHTER=${2:?"Pfad der Wächter-Attrappe fehlt"}

# The harness's desktop comes with an XEmbed tray: end it (it is ours).
for pid in "${DESKTOP_PIDS[@]}"; do
    [[ $(cat "/proc/$pid/comm" 2>/dev/null) == trayer ]] && desktop_prozess_beenden "$pid"
done
desktop__warte 10 bash -c '! xdotool search --classname trayer' || fehlschlag "trayer läuft noch"

bus() { dbus-send --session --print-reply "$@" 2>&1; }
waechter_da() {
    [[ $(bus --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher) == *"boolean true"* ]]
}
PROTOKOLL=$E2E_ORDNER/sni.log
: >"$PROTOKOLL"
desktop_hintergrund "$WAECHTER" "$PROTOKOLL" >"$E2E_ORDNER/waechter.log" 2>&1
desktop__warte 30 waechter_da || fehlschlag "die Wächter-Attrappe meldet sich nicht am Bus"

wexa_starten -noQuote
warte_bis_geladen
warte_auf_zeile "$PROTOKOLL" '^Item '
DIENST=$(sed -n 's/^Item //p' "$PROTOKOLL" | head -n1)
e2e_meldung "Eintrag: $DIENST"

# The item's own properties and its exported menu.
pruefe "Id des Eintrags" grep -q 'string "Wexa"' <<<"$(bus --dest="$DIENST" /StatusNotifierItem \
    org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierItem string:Id)"
MENUE=$(bus --dest="$DIENST" /MenuBar com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string:)
pruefe "Menü ohne \"Wexa Beenden\": $MENUE" grep -q 'string "Wexa Beenden"' <<<"$MENUE"
pruefe "Menü ohne \"Einstellungen\"" grep -q 'string "Einstellungen"' <<<"$MENUE"

pruefe "ein Menü ist schon offen" test "$(offene_menues "$WEXA_PID")" -eq 0
bus --dest="$DIENST" /StatusNotifierItem org.kde.StatusNotifierItem.Activate int32:640 int32:400 >/dev/null
warte_auf_menue "$WEXA_PID"
xdotool key Escape
e2e__finde_fenster "Wexa-Knopf" "$WEXA_PID" && fehlschlag "der Ersatzknopf erscheint neben dem Host"

# The id of an item in the exported layout: the first int32 of its struct (awk
# reads to the end, so dbus-send never writes into a closed pipe).
menuepunkt() {
    bus --dest="$DIENST" /MenuBar com.canonical.dbusmenu.GetLayout int32:0 int32:-1 array:string: |
        awk -v text="string \"$1\"" '/struct \{/ { neu = 1; next }
            neu && $1 == "int32" { id = $2 } { neu = 0 }
            !gefunden && index($0, text) { print id; gefunden = 1 }'
}
klicken() {
    bus --dest="$DIENST" /MenuBar com.canonical.dbusmenu.Event int32:"$1" string:clicked variant:int32:0 uint32:0 \
        >/dev/null
}
AUTOSTART=$XDG_CONFIG_HOME/autostart/Wexa.desktop
ID=$(menuepunkt "Programm autom. starten")
[[ $ID =~ ^[0-9]+$ ]] || fehlschlag "kein Menüpunkt \"Programm autom. starten\" im exportierten Menü"
pruefe "Autostart-Eintrag gibt es schon" test ! -e "$AUTOSTART"
klicken "$ID"
warte_auf_zeile "$AUTOSTART" '^Exec='
pruefe "Exec startet nicht dieses Programm: $(grep '^Exec=' "$AUTOSTART")" \
    enthaelt_zeile "$AUTOSTART" "Exec=$PROGRAMMORDNER/Wexa -delay=10000"
pruefe "Arbeitsordner" enthaelt_zeile "$AUTOSTART" "Path=$PROGRAMMORDNER"
klicken "$ID"
desktop__warte 30 test ! -e "$AUTOSTART" || fehlschlag "der Autostart-Eintrag bleibt"

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
e2e_meldung "StatusNotifierItem: gut"
