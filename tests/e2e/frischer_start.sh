#!/usr/bin/env bash
# A first start in an empty folder shows the daily quote (entry 1: the start
# has noted its opening in a new Wexa.ini that holds no number yet; or the
# day's holiday greeting), then creates the settings file and logs the start;
# SIGINT (a close button) ends it with the exit lines and a complete settings
# file that holds the next quote's number.
source "$(dirname "$0")/harness.sh"
e2e_anfang "$@"

DATUM='[0-9]{2}\.[0-9]{2}\.[0-9]{4}'
ZEIT='[0-9]{2}:[0-9]{2}:[0-9]{2}'
LOG=$PROGRAMMORDNER/WexaLogger.txt
INI=$PROGRAMMORDNER/Wexa.ini
BENUTZER=$(id -un)

wexa_starten
quote_schliessen "$WEXA_PID"
warte_bis_geladen
pruefe "Wexa.ini fehlt" test -f "$INI"
pruefe "Startzeilen im Log fehlen" enthaelt_zeile "$LOG" "------------------------"
pruefe "Gestartet-Zeile falsch" enthaelt_muster "$LOG" "^Gestartet von $BENUTZER am $DATUM um $ZEIT Uhr\.\$"
pruefe "Geöffnet-Zeile fehlt" enthaelt_muster "$INI" "^Geöffnet am $DATUM um $ZEIT\$"
pruefe "noch keine Endzeilen erwartet" test "$(zaehle_muster "$LOG" '^Beendet am')" -eq 0

kill -INT "$WEXA_PID"
warte_auf_ende "$WEXA_PID"
pruefe "Exit-Code $ENDE_CODE" test "$ENDE_CODE" -eq 0

mapfile -t log < <(datei_lesen "$LOG")
n=${#log[@]}
pruefe "Log zu kurz: ${log[*]}" test "$n" -ge 5
pruefe "Tastenzeile: ${log[n - 3]}" test "${log[n - 3]}" = "Insgesamt gedrückte Tasten: 0"
# The load is measured on this machine, so only its form is fixed.
[[ ${log[n - 2]} =~ ^Durchschnittliche\ CPU-Auslastung:\ [0-9]+(,[0-9]+)?%$ ]] || fehlschlag "CPU-Zeile: ${log[n - 2]}"
[[ ${log[n - 1]} =~ ^Beendet\ am\ $DATUM\ um\ $ZEIT\ Uhr\ durch\ einen\ Schließen-Button\.$ ]] ||
    fehlschlag "Beendet-Zeile: ${log[n - 1]}"

# Every key in the documented order, separators where they belong, then the
# two trailer lines; the start's extra lines are gone.
erwartet=(
    HauptPfad Leistung Preis kWh_Gesamt Std_Gesamt Min_Gesamt WeckStd WeckMin Wecker_an WeckTitel
    WeckMeldung WeckerQMT QuoteNr QuoteAn IntelliWexa_an Meldungen_an UpdateMeldung_an AnimiertesIcon
    MultiKopEinf CPU_Last_an Letzte_Tasten Im_Taskmanager Res_sparen_akt AlleMenüpunkte Zuneigung
    "Datenport(LPT)" LPT_an
    "--------ACHTUNG! NICHTS ÄNDERN!-------------"
    Cd_Hintergrund Cd_Schrift Cd_Schatten Cd_Position Umrechner Fernbedienung_an Fernbedienung_Codes
    Fernbedienung_CustomPfad Fernbedienung_CustomTaste
    "---------------VERAZUZO---------------------"
    MP_TopPunkte MP_TopPunkteHalter MP_PaddelSpeed MP_BallSpeed MP_BallGröße
    "-----------------USER-----------------------"
    Benutzer WinAnmeldeName ComputerName
    "--------------------------------------------"
)
mapfile -t ini < <(datei_lesen "$INI")
pruefe "Wexa.ini hat ${#ini[@]} statt $((${#erwartet[@]} + 2)) Zeilen" test "${#ini[@]}" -eq $((${#erwartet[@]} + 2))
for i in "${!erwartet[@]}"; do
    e=${erwartet[i]}
    if [[ $e == -* ]]; then
        [[ ${ini[i]} == "$e" ]] || fehlschlag "Zeile $((i + 1)): \"${ini[i]}\" statt \"$e\""
    else
        [[ ${ini[i]} == "$e= "* ]] || fehlschlag "Zeile $((i + 1)): \"${ini[i]}\" statt \"$e= …\""
    fi
done
k=${#erwartet[@]}
[[ ${ini[k]} =~ ^Wexa\ gestartet\ am\ $DATUM\ [0-9]{1,2}:[0-9]{2}:[0-9]{2}$ ]] || fehlschlag "Trailer: ${ini[k]}"
[[ ${ini[k + 1]} =~ ^Geändert\ am\ $DATUM\ $ZEIT$ ]] || fehlschlag "Trailer: ${ini[k + 1]}"
pruefe "Hauptpfad ist nicht der Programmordner" test "${ini[0]}" = "HauptPfad= $PROGRAMMORDNER"
pruefe "Leistung nicht 250" enthaelt_zeile "$INI" "Leistung= 250"
pruefe "Benutzer" enthaelt_zeile "$INI" "WinAnmeldeName= $BENUTZER"
# After entry 1 comes 2; a holiday greeting uses no number, and a fresh list
# starts at 1.
naechste=1
[[ $QUOTE_TITEL == "Daily Quotes - *Heute: Nr.1*" ]] && naechste=2
pruefe "QuoteNr nach \"$QUOTE_TITEL\" nicht $naechste" enthaelt_zeile "$INI" "QuoteNr= $naechste"
# Written in the 8-bit code page: the umlaut of "ÄNDERN" is one byte.
pruefe "Wexa.ini nicht in Windows-1252" grep -qa $'ACHTUNG! NICHTS \xc4NDERN!' "$INI"
pruefe "Zeilenenden nicht CR LF" test "$(grep -c $'\r$' "$INI")" -eq $((${#erwartet[@]} + 2))
