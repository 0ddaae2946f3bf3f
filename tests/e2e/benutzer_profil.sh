#!/usr/bin/env bash
# User profiles across a start: the user remembered in Letzter.ini and found
# in the shared list under the main path gets its own settings file back,
# written at the end; the list (Windows-1252, scrambled passwords) stays
# byte for byte. A remembered user missing from the list falls back to the
# computer-named default user.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

export COMPUTERNAME=PRUEFPLATZ
HAUPT=$E2E_ORDNER/haupt
GELOGGT=$HAUPT/Geloggt
# A main path as workstations share it: with the two folders the start
# synchronises (a missing one would be noted in the log).
mkdir -p "$GELOGGT" "$HAUPT/WexaDateien" "$HAUPT/SystemDateien"
# The greeting must show: its window tells that the user's settings are loaded.
schreibe_1252 "$PROGRAMMORDNER/Wexa.ini" <<INI
HauptPfad= $HAUPT
Res_sparen_akt= Falsch
Meldungen_an= Wahr
INI

# Ends Wexa once its load is through: the greeting comes right before the
# user's own settings are read, and its window appears on the next pass of
# the event loop, after them. The end waits until the greeting is gone again,
# so the test sees the user's settings, not how an end during a notification
# goes.
bis_geladen_beenden() {
    warte_bis_geladen
    warte_auf_fenster "Wexa - Anzeige" "$E2E_STANDARDZEIT" "$WEXA_PID"
    local ende=$((SECONDS + E2E_STANDARDZEIT))
    while e2e__finde_fenster "Wexa - Anzeige" "$WEXA_PID"; do
        ((SECONDS < ende)) || fehlschlag "die Begrüßung verschwindet nicht"
        sleep 0.2
    done
    kill -INT "$WEXA_PID"
    warte_auf_ende "$WEXA_PID"
    pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0
}

# 1. A known user with a password ("Müß" is stored as B2FC20).
schreibe_1252 "$PROGRAMMORDNER/Letzter.ini" <<<"Jörg"
schreibe_1252 "$GELOGGT/BenutzerListe.ini" <<'LISTE'
otto|9E629C
Jörg|B2FC20
LISTE
cp "$GELOGGT/BenutzerListe.ini" "$E2E_ORDNER/liste-vorher"
schreibe_1252 "$GELOGGT/Jörg.ini" <<'INI'
WeckTitel= Teepause
Zuneigung= 7
MP_BallSpeed= 5
INI

wexa_starten
bis_geladen_beenden

EIGENE=$GELOGGT/Jörg.ini
pruefe "eigene Einstellungsdatei fehlt" test -f "$EIGENE"
for zeile in "Benutzer= Jörg" "ComputerName= PRUEFPLATZ" "WeckTitel= Teepause" "Zuneigung= 7" "MP_BallSpeed= 5"; do
    pruefe "\"$zeile\" fehlt in Jörg.ini" enthaelt_zeile "$EIGENE" "$zeile"
done
pruefe "Jörg.ini ohne Schlusszeile" enthaelt_muster "$EIGENE" '^Wexa läuft seit '
pruefe "Letzter.ini nennt nicht Jörg" test "$(datei_lesen "$PROGRAMMORDNER/Letzter.ini")" = "Jörg"
pruefe "Benutzerliste verändert" cmp -s "$GELOGGT/BenutzerListe.ini" "$E2E_ORDNER/liste-vorher"
pruefe "Einstellungsdatei im Programmordner statt unter dem Hauptpfad" test ! -e "$PROGRAMMORDNER/Geloggt/Jörg.ini"
pruefe "Fehler protokolliert" test "$(zaehle_muster "$PROGRAMMORDNER/WexaLogger.txt" '^Fehler')" -eq 0

# 2. A remembered user the list no longer has: the default user, and
# Letzter.ini names the computer from the start on.
schreibe_1252 "$PROGRAMMORDNER/Letzter.ini" <<<"weg"
wexa_starten
warte_bis_geladen
pruefe "Letzter.ini nicht auf den Computernamen gesetzt" test "$(datei_lesen "$PROGRAMMORDNER/Letzter.ini")" = "PRUEFPLATZ"
bis_geladen_beenden
pruefe "Datei für unbekannten Benutzer angelegt" test ! -e "$GELOGGT/weg.ini"
pruefe "Standardbenutzer nicht in Wexa.ini" enthaelt_zeile "$PROGRAMMORDNER/Wexa.ini" "Benutzer= PRUEFPLATZ"
pruefe "Benutzerliste verändert" cmp -s "$GELOGGT/BenutzerListe.ini" "$E2E_ORDNER/liste-vorher"
