/*
 * Tests the settings store, which reads and writes the shared Wexa.ini, each named user's
 * Geloggt/<name>.ini and Letzter.ini against a simulated platform and clock. In each test the
 * fixture's ini() puts raw text into Wexa.ini, laden() parses it into programm->einstellungen and
 * programm->menü, BenutzerEinstellungenLaden() overlays the current user's own file, and
 * WriteIni() saves everything again. Any error box a call should raise is registered with
 * sim.dialoge.erwarte before that call. Tests that need file-size limits or lost read rights run
 * in a child process through test::imKind and report back through an integer code.
 */
#include "core/Einstellungen.h"
#include "core/Programm.h"
#include "support/Kindprozess.h"
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFileInfo>

using namespace wexa;
using namespace wexa::plattform;
using wexa::test::Testform;
using wexa::test::Testumgebung;

namespace {

// Caption shared by every expected error box in these tests.
const QString fatal = QStringLiteral("Fatal Error");
// Full text of the box shown when a bad line makes laden() rewrite Wexa.ini with defaults; the
// lines are separated by a single CR.
const QString ladefehler = QStringLiteral(
    "Wexa.ini nicht gefunden oder fehlerhaft (Benutzereingriff).\rKonfigurationseinstellungen nicht geladen, "
    "Wexa.ini wird mit Standardwerten erstellt...\rDie bisherige Datei wurde als Wexa.ini.bak gesichert.");

} // namespace

// Fixture that every test here uses; form and speicher both work on the fixture's programm.
class EinstellungenDatei : public Testumgebung {
protected:
    // The clock is pinned to 02.03.2026 09:05:07, the timestamp the logger lines and the "Geändert
    // am" footer are checked against. The start date and time text feed the start line WriteIni
    // writes. The current user is set to the computer name, which is the default user that
    // Letzter.ini records as ARBEITSPLATZ.
    EinstellungenDatei() : form(*programm), speicher(*programm) {
        form.stellvertreten({QStringLiteral("FernbedienungLaden"), QStringLiteral("FernbedienungNeuÖffnen")});
        sim.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)));
        programm->aktuellerBenutzer = sim.system.computer;
        programm->windowsBenutzer = QStringLiteral("anna");
        programm->start.startdatumText = QStringLiteral("02.03.2026");
        programm->start.startzeitText = QStringLiteral("9:00:00");
    }
    // Writes the text as UTF-8 bytes unchanged, so each test chooses its own line endings.
    void ini(const QString& text) { schreibe(QStringLiteral("Wexa.ini"), text.toUtf8()); }
    // Returns the text after the first line starting with "key= ", matched case-sensitively and
    // with exactly one space. For "Preis= 20" and key Preis, mid(5 + 2) gives "20". "<fehlt>"
    // marks a missing key, so an absent key can be told apart from an empty value.
    QString wert(const QString& datei, const QString& schlüssel) {
        for (const QString& z : zeilen(datei))
            if (z.startsWith(schlüssel + QStringLiteral("= "))) return z.mid(schlüssel.size() + 2);
        return QStringLiteral("<fehlt>");
    }
    Testform form;
    Einstellungsspeicher speicher;
};

// Keys match regardless of case and the last match wins: 300, 999 and 310 are read in turn,
// leaving 310. Unknown keys are skipped. Values the loader does not accept fall back to their
// defaults here without failing the load: Zuneigung 0 gives 5, Umrechner "1,2" gives "0,5,0" and
// WeckTitel "X" gives "PAUSE!!".
TEST_F(EinstellungenDatei, schlüsselUnabhängigVonGroßschreibungLetzteZeileGewinnt) {
    ini(QStringLiteral("leistung= 300\r\nLeistung=999\r\nPreis= 2,5\r\nLEISTUNG= 310\r\nunbekannt= 1\r\n"
                       "Zuneigung= 0\r\nUmrechner= 1,2\r\nWeckTitel= X\r\nWeckMeldung=   Aufstehen!  \r\n"
                       "MP_BallGröße= 9 Pixel\r\nDatenport(LPT)= 0x378\r\nCd_Position=   \r\n"));
    // None of these lines counts as a load error, so laden() still returns true.
    EXPECT_TRUE(speicher.laden());
    const auto& e = programm->einstellungen;
    EXPECT_FLOAT_EQ(e.leistung, 310);
    EXPECT_FLOAT_EQ(e.preis, 2.5f);
    EXPECT_EQ(e.zuneigung, 5);
    EXPECT_EQ(e.umrechner, QStringLiteral("0,5,0"));
    EXPECT_EQ(e.weckTitel, QStringLiteral("PAUSE!!"));
    // Surrounding spaces are trimmed from text values.
    EXPECT_EQ(e.weckMeldung, QStringLiteral("Aufstehen!"));
    // Only the leading number of "9 Pixel" is taken.
    EXPECT_EQ(e.mpBallGröße, 9);
    EXPECT_EQ(e.datenport, 888); // leading number 0 is not greater than 0
    EXPECT_TRUE(e.cdPosition.isEmpty());
}

// Lines ending in a bare CR are still split, so every one of the five keys is read.
TEST_F(EinstellungenDatei, nurCrAlsZeilenendeVerliertNichts) {
    // Cleared first so that the expected path can only come from the file.
    programm->hauptPfad.clear();
    ini(QStringLiteral("HauptPfad= /srv/wexa\rLeistung= 300\rkWh_Gesamt= 12,5\rStd_Gesamt= 7\r"
                       "Benutzer= bert\r"));
    EXPECT_TRUE(speicher.laden());
    EXPECT_EQ(programm->hauptPfad, QStringLiteral("/srv/wexa"));
    EXPECT_FLOAT_EQ(programm->einstellungen.leistung, 300);
    // The comma is read as the decimal separator of the currency value.
    EXPECT_EQ(programm->einstellungen.kwhGesamt, Währung::aus(12.5));
    EXPECT_DOUBLE_EQ(programm->einstellungen.stdGesamt, 7);
}

// Boolean words and the handlers they trigger: Wahr and True read as true, Falsch and False as
// false, and a trailing space after Wahr is accepted.
TEST_F(EinstellungenDatei, wahrheitswerteUndIhreHandler) {
    ini(QStringLiteral(
        "WeckerQMT= Wahr\r\nIntelliWexa_an= True\r\nMeldungen_an= Falsch\r\nAnimiertesIcon= Wahr\r\n"
        "Res_sparen_akt= Falsch\r\nAlleMenüpunkte= False\r\nLetzte_Tasten= Falsch\r\n"
        "Im_Taskmanager= Falsch\r\nCPU_Last_an= Wahr\r\nLPT_an= wahr\r\nQuoteAn= Wahr \r\n"
        "Fernbedienung_an= 1\r\n"));
    ASSERT_TRUE(speicher.laden());
    const auto& m = programm->menü;
    EXPECT_TRUE(m.VorQMT);
    EXPECT_TRUE(m.IntelliWexa);
    // Meldungen_an drives both programm->meldungenAn and menü.MeldungenAnz.
    EXPECT_FALSE(programm->meldungenAn);
    EXPECT_FALSE(m.MeldungenAnz);
    EXPECT_TRUE(m.mnAnimiertesIcon);
    EXPECT_FALSE(m.ResSparen); // checked at design time, switched off by its handler
    EXPECT_FALSE(m.AlleMenüpunkte);
    EXPECT_FALSE(m.LetzteTasten);
    EXPECT_FALSE(m.WexaTaskman);
    EXPECT_TRUE(m.formTitel.isEmpty());
    EXPECT_FALSE(m.LPT_an); // only the exact words count
    EXPECT_TRUE(m.QuoteAn);
    // "1" is expected to switch the remote control on.
    EXPECT_TRUE(programm->einstellungen.fernbedienungAn);
    // Handler names are recorded in file order. ResSparen, AlleMenüpunkte and LetzteTasten run
    // their handlers for Falsch too. IntelliWexa_an, Meldungen_an, Im_Taskmanager, LPT_an, QuoteAn
    // and Fernbedienung_an do not appear in this list.
    EXPECT_EQ(form.ausgeführt, (QStringList{QStringLiteral("VorQMT"), QStringLiteral("mnAnimiertesIcon"),
                                            QStringLiteral("ResSparen"), QStringLiteral("AlleMenüpunkte"),
                                            QStringLiteral("LetzteTasten"), QStringLiteral("CPU_Last_an")}));
}

// After a load a check-mark setting shows the stored value, whatever it
// showed before: the design default, the shared file read first at start-up,
// or the previous user's state on a switch.
TEST_F(EinstellungenDatei, häkchenZeigenNachDemLadenDenGespeichertenWert) {
    // Pairs a key's text with a pointer to its Menüzustand field, so one loop checks both check
    // marks.
    struct Häkchen {
        const char* schlüssel;
        bool Menüzustand::*feld;
    };
    // Indexed with a bool: wort[false] is "Falsch" and wort[true] is "Wahr".
    const QString wort[] = {QStringLiteral("Falsch"), QStringLiteral("Wahr")};
    // A named user, so BenutzerEinstellungenLaden reads Geloggt/bert.ini; the folder must exist
    // before the file is written.
    programm->aktuellerBenutzer = QStringLiteral("bert");
    QDir().mkpath(programm->geloggtOrdner());
    for (const Häkchen& h : {Häkchen{"AlleMenüpunkte", &Menüzustand::AlleMenüpunkte},
                             Häkchen{"Letzte_Tasten", &Menüzustand::LetzteTasten}}) {
        const QString schlüssel = QString::fromUtf8(h.schlüssel);
        // Three nested flags give all 8 combinations per check mark, 16 runs in all; fall names
        // the failing combination.
        for (const bool vorher : {false, true}) {
            for (const bool gemeinsam : {false, true}) {
                for (const bool eigen : {false, true}) {
                    const auto fall = QStringLiteral("%1 vorher %2, Wexa.ini %3, bert.ini %4")
                                          .arg(schlüssel)
                                          .arg(vorher)
                                          .arg(gemeinsam)
                                          .arg(eigen)
                                          .toStdString();
                    // The shown state is preset both ways, so a passing test proves that the load
                    // overwrites it rather than leaving it alone.
                    programm->menü.*h.feld = vorher;
                    ini(schlüssel + QStringLiteral("= ") + wort[gemeinsam] + QStringLiteral("\r\n"));
                    ASSERT_TRUE(speicher.laden()) << fall;
                    EXPECT_EQ(programm->menü.*h.feld, gemeinsam) << fall;
                    // The user's own file is read after Wexa.ini and must override the shared
                    // value in either direction.
                    schreibe(
                        QStringLiteral("Geloggt/bert.ini"),
                        (schlüssel + QStringLiteral("= ") + wort[eigen] + QStringLiteral("\r\n")).toUtf8());
                    speicher.BenutzerEinstellungenLaden();
                    EXPECT_EQ(programm->menü.*h.feld, eigen) << fall;
                }
            }
        }
    }
}

// Unlike other keys, HauptPfad takes the first non-empty value, trimmed. The blank line is
// skipped, "/srv/wexa " becomes "/srv/wexa", and the later "/anders" is ignored.
TEST_F(EinstellungenDatei, hauptpfadErsterNichtLeererWertGewinnt) {
    programm->hauptPfad.clear();
    ini(QStringLiteral("HauptPfad=  \r\nHauptPfad= /srv/wexa \r\nHauptPfad= /anders\r\n"));
    ASSERT_TRUE(speicher.laden());
    EXPECT_EQ(programm->hauptPfad, QStringLiteral("/srv/wexa"));
}

// One bad-line case: the line placed between two good ones, and the error number the logger line
// must show.
struct Ladefehler {
    const char* zeile;
    int nummer;
};
// When Wexa.ini.bak cannot be created, laden() fails, the message says so, and not even a later
// WriteIni touches the bad file.
TEST_F(EinstellungenDatei, ohneSicherungBleibtDieFehlerhafteDateiStehen) {
    const QByteArray alt = "Leistung= 300\r\nZuneigung= 300\r\nkWh_Gesamt= 1234,5\r\n";
    ini(QString::fromLatin1(alt));
    // A directory with the backup's name blocks the copy.
    QDir(ordner()).mkdir(QStringLiteral("Wexa.ini.bak")); // the copy cannot be made
    sim.dialoge.erwarte(sim::msgBox(
        fatal,
        QStringLiteral(
            "Wexa.ini nicht gefunden oder fehlerhaft (Benutzereingriff).\rKonfigurationseinstellungen "
            "nicht geladen. Wexa.ini.bak kann nicht "
            "angelegt werden: Wexa.ini bleibt unverändert und wird bis zum Ende von Wexa nicht "
            "überschrieben."),
        vbCritical, vbOK));
    EXPECT_FALSE(speicher.laden());
    // Byte-for-byte comparison, so any rewrite at all would fail the test.
    speicher.WriteIni();
    EXPECT_EQ(lies(QStringLiteral("Wexa.ini")), alt);
}

// Reuses the fixture, with one Ladefehler per instance.
class EinstellungenLadefehler : public EinstellungenDatei,
                                public ::testing::WithParamInterface<Ladefehler> {};

// Values read before the bad line survive the rewrite (Leistung 300). Values after it are not
// read, so Preis falls back to its default 20.
TEST_P(EinstellungenLadefehler, schreibtNeuMitStandardwertenNachDerFehlerzeile) {
    ini(QStringLiteral("Leistung= 300\r\n") + QString::fromUtf8(GetParam().zeile) +
        QStringLiteral("\r\nPreis= 30\r\n"));
    sim.dialoge.erwarte(sim::msgBox(fatal, ladefehler, vbCritical, vbOK));
    EXPECT_FALSE(speicher.laden());
    const QString ini = QStringLiteral("Wexa.ini");
    EXPECT_EQ(wert(ini, QStringLiteral("Leistung")), QStringLiteral("300"));
    EXPECT_EQ(wert(ini, QStringLiteral("Preis")), QStringLiteral("20"));
    // The previous file, bad line and all, is kept beside it.
    EXPECT_EQ(lies(QStringLiteral("Wexa.ini.bak")),
              (QStringLiteral("Leistung= 300\r\n") + QString::fromUtf8(GetParam().zeile) +
               QStringLiteral("\r\nPreis= 30\r\n"))
                  .toUtf8());
    // The newest logger line must start with the error number the case expects.
    const QStringList log = zeilen(QStringLiteral("WexaLogger.txt"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Fehler: IniFehler, Nr. %1, ").arg(GetParam().nummer)))
        << log.last().toStdString();
}
// Cases: a non-numeric value, values the loader rejects as out of range, an empty value, and
// 1e400, which exceeds the range of any float type.
INSTANTIATE_TEST_SUITE_P(Fälle, EinstellungenLadefehler,
                         ::testing::Values(Ladefehler{"Leistung= abc", 13}, Ladefehler{"Zuneigung= 300", 6},
                                           Ladefehler{"Min_Gesamt= 40000", 6}, Ladefehler{"WeckStd= ", 13},
                                           Ladefehler{"MP_TopPunkte= 1e400", 6}));

// A missing Wexa.ini is not a failure: laden() returns true, the file is created and a logger line
// with Nr. 0 records it, with the hour padded as 09.
TEST_F(EinstellungenDatei, fehlendeDateiWirdAngelegtUndProtokolliert) {
    EXPECT_TRUE(speicher.laden());
    EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Wexa.ini"))));
    EXPECT_EQ(zeilen(QStringLiteral("WexaLogger.txt")).value(0),
              QStringLiteral(
                  "Fehler: Wexa.ini laden, Wexa.ini gibts nich, Nr. 0, , am 02.03.2026 um 09:05:07 Uhr."));
}

// WriteIni writes every key in exactly the order wexaIniSchlüssel() gives, each as "key= value".
TEST_F(EinstellungenDatei, writeIniSchreibtJedenSchlüsselInReihenfolge) {
    programm->einstellungen.kwhGesamt = Währung::aus(2.5);
    programm->einstellungen.weckTitel = QStringLiteral("Zwei\r\nZeilen");
    speicher.WriteIni();
    const QStringList z = zeilen(QStringLiteral("Wexa.ini"));
    QStringList schlüssel;
    for (const QString& zeile : z)
        if (zeile.contains(QStringLiteral("= ")))
            schlüssel << zeile.left(zeile.indexOf(QStringLiteral("= ")));
    EXPECT_EQ(schlüssel, Einstellungsspeicher::wexaIniSchlüssel());
    // Besides the key lines there are six lines without "= ", among them trennAchtung and the two
    // footer lines.
    EXPECT_EQ(z.size(), schlüssel.size() + 4 + 2);
    // HauptPfad comes first and holds the working folder.
    EXPECT_EQ(z.first(), QStringLiteral("HauptPfad= ") + ordner());
    EXPECT_TRUE(z.contains(Einstellungsspeicher::trennAchtung));
    EXPECT_EQ(z[z.indexOf(Einstellungsspeicher::trennAchtung) - 1], QStringLiteral("LPT_an= Falsch"));
    // The start time is written as its stored text, "9:00:00", while the change time is formatted
    // from the clock with a padded hour.
    EXPECT_EQ(z[z.size() - 2], QStringLiteral("Wexa gestartet am 02.03.2026 9:00:00"));
    EXPECT_EQ(z.last(), QStringLiteral("Geändert am 02.03.2026 09:05:07"));
    EXPECT_TRUE(z.contains(QStringLiteral("kWh_Gesamt= 2,5")));
    // The CR LF inside the title is removed, so a value cannot spill onto a second line.
    EXPECT_TRUE(z.contains(QStringLiteral("WeckTitel= ZweiZeilen")));
    EXPECT_TRUE(z.contains(QStringLiteral("Res_sparen_akt= Wahr")));
    EXPECT_TRUE(lies(QStringLiteral("Wexa.ini")).endsWith("\r\n"));
    // Letzter.ini records the current user; for the default user that is ARBEITSPLATZ.
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("ARBEITSPLATZ\r\n"));
    // The default user has no file of its own.
    EXPECT_FALSE(QDir(programm->geloggtOrdner()).exists());
}

// A round trip: every value written is read back unchanged by a second Programm on the same
// folder, including floats, the currency value and characters outside Latin-1.
TEST_F(EinstellungenDatei, geschriebenesWirdUnverändertWiederGelesen) {
    auto& e = programm->einstellungen;
    e.leistung = 123.25f;
    e.preis = 0.1f;
    e.kwhGesamt = Währung::aus(1234.5678);
    e.stdGesamt = 77;
    e.minGesamt = 59;
    e.zuneigung = 200;
    e.cdPosition = QStringLiteral("100;200");
    e.umrechner = QStringLiteral("1,2,3");
    e.fernbedienungAn = true;
    e.fernbedienungCodes = QStringLiteral("A1|B2");
    e.mpTopPunkte = 42.5f;
    e.mpTopPunkteHalter = QStringLiteral("Jürgen ✓");
    programm->menü.IntelliWexa = true;
    programm->menü.ResSparen = false;
    speicher.WriteIni();

    // A fresh Programm, so only the file can carry the values across.
    Programm neu(sim.plattform(), ordner());
    Einstellungsspeicher speicher2(neu);
    ASSERT_TRUE(speicher2.laden());
    const auto& n = neu.einstellungen;
    EXPECT_FLOAT_EQ(n.leistung, 123.25f);
    EXPECT_FLOAT_EQ(n.preis, 0.1f);
    EXPECT_EQ(n.kwhGesamt, e.kwhGesamt);
    EXPECT_EQ(n.stdGesamt, 77);
    EXPECT_EQ(n.minGesamt, 59);
    EXPECT_EQ(n.zuneigung, 200);
    EXPECT_EQ(n.cdPosition, e.cdPosition);
    EXPECT_EQ(n.umrechner, e.umrechner);
    EXPECT_TRUE(n.fernbedienungAn); // a switched-on remote control comes back
    EXPECT_EQ(n.fernbedienungCodes, e.fernbedienungCodes);
    EXPECT_FLOAT_EQ(n.mpTopPunkte, 42.5f);
    EXPECT_EQ(n.mpTopPunkteHalter, e.mpTopPunkteHalter);
    EXPECT_TRUE(neu.menü.IntelliWexa);
    EXPECT_FALSE(neu.menü.ResSparen);
    EXPECT_EQ(neu.hauptPfad, ordner());
}

TEST_F(EinstellungenDatei, englischesSystemSchreibtUndLiestSeineWörter) {
    // The locale is switched before en is built and saves, so its file uses a decimal point and
    // English words.
    sim.system.gebietsschema = QLocale(QLocale::English, QLocale::UnitedStates);
    Programm en(sim.plattform(), ordner());
    en.aktuellerBenutzer = sim.system.computer;
    en.einstellungen.leistung = 2.5f;
    Einstellungsspeicher s(en);
    s.WriteIni();
    EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Leistung")), QStringLiteral("2.5"));
    // Meldungen_an defaults to on and is written in the locale's word.
    EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Meldungen_an")), QStringLiteral("True"));
    // A German reader accepts the English words and a point.
    Programm de(sim.plattform(), ordner());
    Einstellungsspeicher s2(de);
    ASSERT_TRUE(s2.laden());
    EXPECT_FLOAT_EQ(de.einstellungen.leistung, 2.5f);
}

// A named user's file supplies user keys, but shared keys such as Leistung are ignored in it.
// WriteIni then writes only the user keys back into it.
TEST_F(EinstellungenDatei, benannterBenutzerLiestEigeneDateiOhneGemeinsameSchlüsselZuSchreiben) {
    programm->aktuellerBenutzer = QStringLiteral("bert");
    QDir().mkpath(programm->geloggtOrdner());
    schreibe(QStringLiteral("Geloggt/bert.ini"),
             "Preis= 35\r\nCd_Position= 5;5\r\nFernbedienung_Codes= XY\r\nLeistung= 999\r\nZuneigung= 7\r\n"
             "MP_TopPunkteVomBenutzer= 12\r\nFernbedienung_an= Wahr\r\nWecker_an= Wahr\r\nAlleMenüpunkte= "
             "Wahr\r\n");
    // Preset to 99, so the 7 can only come from bert.ini.
    programm->einstellungen.zuneigung = 99;
    speicher.BenutzerEinstellungenLaden();
    const auto& e = programm->einstellungen;
    EXPECT_FLOAT_EQ(e.preis, 35);
    EXPECT_EQ(e.cdPosition, QStringLiteral("5;5"));
    EXPECT_EQ(e.fernbedienungCodes, QStringLiteral("XY"));
    EXPECT_FLOAT_EQ(e.leistung, 250); // shared by all users: not taken from a user's file
    EXPECT_EQ(e.zuneigung, 7);
    EXPECT_FLOAT_EQ(e.mpTopPunkteVomBenutzer, 12);
    // Wecker_an sets menü.WeckEinstell.
    EXPECT_TRUE(programm->menü.WeckEinstell);
    EXPECT_TRUE(programm->menü.AlleMenüpunkte);
    // WeckDeaktivieren runs before FernbedienungLaden, and FernbedienungNeuÖffnen comes last,
    // after every line has been read.
    EXPECT_EQ(form.ausgeführt,
              (QStringList{QStringLiteral("WeckDeaktivieren"), QStringLiteral("FernbedienungLaden"),
                           QStringLiteral("Wecker_an"), QStringLiteral("AlleMenüpunkte"),
                           QStringLiteral("FernbedienungNeuÖffnen")}));

    speicher.WriteIni();
    const QString datei = QStringLiteral("Geloggt/bert.ini");
    EXPECT_EQ(wert(datei, QStringLiteral("Benutzer")), QStringLiteral("bert"));
    // The user's own price stays theirs; Wexa.ini keeps the default user's.
    EXPECT_EQ(wert(datei, QStringLiteral("Preis")), QStringLiteral("35"));
    // Wexa.ini still gets the default user's price, not bert's 35.
    EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Preis")), QStringLiteral("20"));
    // Cd_Position and Fernbedienung_Codes are read from the user file but not written back into
    // it.
    EXPECT_EQ(wert(datei, QStringLiteral("Cd_Position")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(wert(datei, QStringLiteral("Fernbedienung_Codes")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(wert(datei, QStringLiteral("MP_TopPunkteVomBenutzer")), QStringLiteral("12"));
    // A user file ends with a "läuft seit" line where Wexa.ini says "gestartet am".
    EXPECT_EQ(zeilen(datei).value(zeilen(datei).size() - 2),
              QStringLiteral("Wexa läuft seit 02.03.2026 9:00:00"));
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("bert\r\n"));
}

// A missing user file resets user values to their defaults (preis 50 back to 20), creates the
// file, and logs a line with Nr. 0.
TEST_F(EinstellungenDatei, fehlendeBenutzerdateiWirdAusStandardwertenAngelegt) {
    programm->aktuellerBenutzer = QStringLiteral("carla");
    programm->einstellungen.preis = 50;
    speicher.BenutzerEinstellungenLaden();
    EXPECT_FLOAT_EQ(programm->einstellungen.preis, 20);
    EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Geloggt/carla.ini"))));
    EXPECT_TRUE(zeilen(QStringLiteral("WexaLogger.txt"))
                    .value(0)
                    .startsWith(QStringLiteral("Fehler: BenutzerEinstellungenLaden, Nr. 0, ")));
}

// Wexa.ini being a directory makes its save fail. One box and one log line follow, yet the user
// folder and Letzter.ini are still written.
TEST_F(EinstellungenDatei, schreibfehlerMeldetUndSchreibtDenRestTrotzdem) {
    QDir(ordner()).mkdir(QStringLiteral("Wexa.ini")); // cannot be replaced
    sim.dialoge.erwarte(sim::msgBox(
        fatal,
        QStringLiteral(
            "Wexa.ini kann nicht geschrieben werden.\rEvtl. Schreibschutz, keine Zugriffsrechte oder "
            "Datenträger voll."),
        vbCritical, vbOK));
    speicher.WriteIni();
    EXPECT_TRUE(zeilen(QStringLiteral("WexaLogger.txt"))
                    .value(0)
                    .startsWith(QStringLiteral("Fehler: WriteIni, Nr. ")));
    EXPECT_TRUE(QDir(programm->geloggtOrdner()).exists());
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("ARBEITSPLATZ\r\n"));
}

// Full disk: no file may be left truncated. The first box covers Wexa.ini and one box covers both
// bert.ini and Letzter.ini.
TEST_F(EinstellungenDatei, vollerDatenträgerLässtJedeDateiGanzUndMeldetJede) {
    programm->aktuellerBenutzer = QStringLiteral("bert");
    // Marks bert.ini as already read, so WriteIni tries to save it too.
    programm->benutzerdateiGelesen = QStringLiteral("bert");
    QDir().mkpath(programm->geloggtOrdner());
    const QByteArray wexaIni = "Leistung= 300\r\nkWh_Gesamt= 1234,5\r\nStd_Gesamt= 77\r\n";
    const QByteArray bertIni = "Benutzer= bert\r\nZuneigung= 7\r\n";
    ini(QString::fromLatin1(wexaIni));
    schreibe(QStringLiteral("Geloggt/bert.ini"), bertIni);
    schreibe(QStringLiteral("Letzter.ini"), "bert\r\n");
    // Every file may hold two bytes: each save fails, as on a full disk.
    const int ergebnis = test::imKind(
        [&] {
            sim.dialoge.erwarte(sim::msgBox(
                fatal,
                QStringLiteral("Wexa.ini kann nicht geschrieben werden.\rEvtl. Schreibschutz, keine "
                               "Zugriffsrechte oder Datenträger voll."),
                vbCritical, vbOK));
            sim.dialoge.erwarte(
                sim::msgBox(fatal,
                            QStringLiteral("bert.ini und Letzter.ini können nicht geschrieben werden.\rEvtl. "
                                           "Schreibschutz, keine Zugriffsrechte oder Datenträger voll."),
                            vbCritical, vbOK));
            speicher.WriteIni();
            // The child returns 0 only if every expected box came and none is left open.
            return sim.dialoge.fehler().isEmpty() && sim.dialoge.offen() == 0 ? 0 : 1;
        },
        2);
    EXPECT_EQ(ergebnis, 0);
    EXPECT_EQ(lies(QStringLiteral("Wexa.ini")), wexaIni);
    EXPECT_EQ(lies(QStringLiteral("Geloggt/bert.ini")), bertIni);
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("bert\r\n"));
}

// Files that exist but cannot be read: each gets a box, loading keeps the defaults (Leistung 250,
// Zuneigung 5), and WriteIni leaves both files as they were.
TEST_F(EinstellungenDatei, vorhandeneAberUnlesbareDateienWerdenNichtÜberschrieben) {
    // Mode 200 (write only), or another user's file: the old version read
    // nothing and saved the defaults over it.
    programm->aktuellerBenutzer = QStringLiteral("bert");
    QDir().mkpath(programm->geloggtOrdner());
    const QByteArray wexaIni = "Leistung= 300\r\nkWh_Gesamt= 1234,5\r\n";
    const QByteArray bertIni = "Benutzer= bert\r\nZuneigung= 7\r\n";
    ini(QString::fromLatin1(wexaIni));
    schreibe(QStringLiteral("Geloggt/bert.ini"), bertIni);
    const auto alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The folders are opened to everyone, so only the two files themselves are unreadable.
    ASSERT_TRUE(QFile::setPermissions(ordner(), alle));
    ASSERT_TRUE(QFile::setPermissions(programm->geloggtOrdner(), alle));
    for (const char* name : {"Wexa.ini", "Geloggt/bert.ini"})
        ASSERT_TRUE(QFile::setPermissions(datei(QString::fromLatin1(name)), QFileDevice::WriteOwner));

    const QString nachsatz = QStringLiteral(
        " ist vorhanden, kann aber nicht gelesen werden (evtl. keine Zugriffsrechte).\rDie Einstellungen "
        "daraus werden nicht geladen, und ");
    const int ergebnis = test::imKind([&] {
        // Each return code names the step that went wrong; 10 means the child runs with root
        // rights.
        if (!test::ohneRootrechte()) return 10;
        sim.dialoge.erwarte(
            sim::msgBox(fatal,
                        QStringLiteral("Wexa.ini") + nachsatz +
                            QStringLiteral("Wexa.ini wird bis zum Ende von Wexa nicht überschrieben."),
                        vbCritical, vbOK));
        if (speicher.laden()) return 1;
        if (programm->einstellungen.leistung != 250) return 2;
        sim.dialoge.erwarte(
            sim::msgBox(fatal,
                        QStringLiteral("bert.ini") + nachsatz +
                            QStringLiteral("bert.ini wird bis zum Ende von Wexa nicht überschrieben."),
                        vbCritical, vbOK));
        speicher.BenutzerEinstellungenLaden();
        if (programm->einstellungen.zuneigung != 5) return 3;
        speicher.WriteIni(); // as at the end of the run
        return sim.dialoge.fehler().isEmpty() && sim.dialoge.offen() == 0 ? 0 : 4;
    });
    EXPECT_EQ(ergebnis, 0);
    // Read rights are given back outside the child so lies() can compare the bytes.
    for (const char* name : {"Wexa.ini", "Geloggt/bert.ini"})
        QFile::setPermissions(datei(QString::fromLatin1(name)),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(lies(QStringLiteral("Wexa.ini")), wexaIni);
    EXPECT_EQ(lies(QStringLiteral("Geloggt/bert.ini")), bertIni);
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("bert\r\n")); // the rest is saved as usual
}

// bert.ini, bert.txt and WexaLogger.txt are links to fremd.txt. No save or log line may change its
// content, the chatbot log stays queued, and Letzter.ini is still written.
TEST_F(EinstellungenDatei, verknüpfungenImGemeinsamenOrdnerWerdenNichtBeschrieben) {
    programm->aktuellerBenutzer = QStringLiteral("bert");
    programm->benutzerdateiGelesen = QStringLiteral("bert");
    programm->chatbotProtokoll = QStringLiteral("Hallo\r\n");
    QDir().mkpath(programm->geloggtOrdner());
    schreibe(QStringLiteral("fremd.txt"), "fremd\r\n");
    const QString ziel = datei(QStringLiteral("fremd.txt"));
    for (const char* name : {"Geloggt/bert.ini", "Geloggt/bert.txt", "WexaLogger.txt"})
        ASSERT_TRUE(QFile::link(ziel, datei(QString::fromLatin1(name))));
    sim.dialoge.erwarte(sim::msgBox(
        fatal,
        QStringLiteral(
            "bert.ini kann nicht geschrieben werden.\rEvtl. Schreibschutz, keine Zugriffsrechte oder "
            "Datenträger voll."),
        vbCritical, vbOK));
    speicher.WriteIni();
    EXPECT_EQ(lies(QStringLiteral("fremd.txt")), QByteArray("fremd\r\n"));
    EXPECT_EQ(programm->chatbotProtokoll, QStringLiteral("Hallo\r\n")); // kept for the next save
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("bert\r\n"));
}

// A checked resource-saving mode suppresses every notification, so where the
// file does not say otherwise the mode is off.
TEST_F(EinstellungenDatei, ressourcenSparenOhneZeileIstAus) {
    // Each case pairs file content with the expected ResSparen state and whether the load fails.
    // Reading stops at the bad line, so Res_sparen_akt counts only when it comes before "Leistung=
    // abc".
    const struct {
        const char* inhalt;
        bool sparen;
        bool ladefehler;
    } fälle[] = {{"", false, false},
                 {"Leistung= 300\r\n", false, false},
                 {"Res_sparen_akt= Wahr\r\n", true, false},
                 {"Res_sparen_akt= Falsch\r\n", false, false},
                 {"Leistung= abc\r\nRes_sparen_akt= Wahr\r\n", false, true},
                 {"Res_sparen_akt= Wahr\r\nLeistung= abc\r\n", true, true}};
    for (const auto& f : fälle) {
        SCOPED_TRACE(f.inhalt);
        // A fresh Programm and form per case, so each case starts from the design state.
        Programm neu(sim.plattform(), ordner());
        neu.aktuellerBenutzer = sim.system.computer;
        Testform form2(neu);
        Einstellungsspeicher s(neu);
        ini(QString::fromUtf8(f.inhalt));
        // Only the failing cases show the box.
        if (f.ladefehler) sim.dialoge.erwarte(sim::msgBox(fatal, ladefehler, vbCritical, vbOK));
        EXPECT_EQ(s.laden(), !f.ladefehler);
        EXPECT_EQ(neu.menü.ResSparen, f.sparen);
        // The recovery writes the same state it applied.
        if (f.ladefehler) {
            EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Res_sparen_akt")),
                      QString::fromUtf8(f.sparen ? "Wahr" : "Falsch"));
        }
    }
}

// A bad line in Wexa.ini rewrites it at once; the named user's own file has
// not been read then and must come through whole.
TEST_F(EinstellungenDatei, ladefehlerÜberschreibtDieBenutzerdateiNicht) {
    programm->aktuellerBenutzer = QStringLiteral("bert");
    QDir().mkpath(programm->geloggtOrdner());
    const QByteArray bert = "Zuneigung= 7\r\nMP_TopPunkteVomBenutzer= 4711\r\nMP_BallSpeed= 9\r\n";
    schreibe(QStringLiteral("Geloggt/bert.ini"), bert);
    ini(QStringLiteral("Leistung= 300\r\nZuneigung= 300\r\nPreis= 30\r\n"));
    sim.dialoge.erwarte(sim::msgBox(fatal, ladefehler, vbCritical, vbOK));
    EXPECT_FALSE(speicher.laden());
    EXPECT_EQ(lies(QStringLiteral("Geloggt/bert.ini")), bert);
    EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Leistung")), QStringLiteral("300"));
    speicher.WriteIni(); // e.g. the end while the load is still unfinished
    EXPECT_EQ(lies(QStringLiteral("Geloggt/bert.ini")), bert);

    // Once the user file is loaded, its values, including MP_BallSpeed, are saved back unchanged.
    speicher.BenutzerEinstellungenLaden();
    EXPECT_FLOAT_EQ(programm->einstellungen.mpTopPunkteVomBenutzer, 4711);
    speicher.WriteIni();
    const QString datei = QStringLiteral("Geloggt/bert.ini");
    EXPECT_EQ(wert(datei, QStringLiteral("MP_TopPunkteVomBenutzer")), QStringLiteral("4711"));
    EXPECT_EQ(wert(datei, QStringLiteral("MP_BallSpeed")), QStringLiteral("9"));
    EXPECT_EQ(wert(datei, QStringLiteral("Zuneigung")), QStringLiteral("7"));
}

// A bad value in a user's own file: the rewrite keeps what came before it,
// and the file as it was is kept as <name>.bak; without that copy the file
// stays as it is.
TEST_F(EinstellungenDatei, ladefehlerInDerBenutzerdateiSichertSieVorDemNeuschreiben) {
    programm->aktuellerBenutzer = QStringLiteral("bert");
    QDir().mkpath(programm->geloggtOrdner());
    const QByteArray bert = "Preis= 35\r\nZuneigung= 300\r\nMP_BallSpeed= 9\r\n";
    const QString datei = QStringLiteral("Geloggt/bert.ini");
    schreibe(datei, bert);
    speicher.BenutzerEinstellungenLaden();
    EXPECT_EQ(lies(datei + QStringLiteral(".bak")), bert);
    EXPECT_EQ(wert(datei, QStringLiteral("Preis")), QStringLiteral("35"));
    EXPECT_NE(wert(datei, QStringLiteral("MP_BallSpeed")), QStringLiteral("9"));

    // Second pass: the same bad file again, with a directory now blocking the backup path.
    schreibe(datei, bert);
    const QString sicherung = ordner() + QLatin1Char('/') + datei + QStringLiteral(".bak");
    ASSERT_TRUE(QFile::remove(sicherung));
    ASSERT_TRUE(QDir().mkpath(sicherung)); // the copy cannot be made
    speicher.BenutzerEinstellungenLaden();
    speicher.WriteIni();
    EXPECT_EQ(lies(datei), bert);
    // Exactly one logger line names the failed backup write.
    EXPECT_EQ(
        zeilen(QStringLiteral("WexaLogger.txt")).filter(QStringLiteral("bert.ini.bak schreiben")).size(), 1);
}

// The chatbot log is appended to Geloggt/<user>.txt and then cleared, so the second WriteIni adds
// nothing and the file holds a single copy.
TEST_F(EinstellungenDatei, chatbotProtokollWirdAngehängtUndGeleert) {
    QDir().mkpath(programm->geloggtOrdner());
    programm->chatbotProtokoll = QStringLiteral("Hallo\r\n");
    speicher.WriteIni();
    speicher.WriteIni();
    EXPECT_EQ(lies(QStringLiteral("Geloggt/ARBEITSPLATZ.txt")), QByteArray("Hallo\r\n"));
    EXPECT_TRUE(programm->chatbotProtokoll.isEmpty());
}
