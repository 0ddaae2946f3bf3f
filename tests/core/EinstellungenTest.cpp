#include "core/Einstellungen.h"
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "support/Testumgebung.h"

#include <QDir>
#include <QFileInfo>

using namespace wexa;
using namespace wexa::plattform;
using wexa::test::Testumgebung;

namespace {

// Records what the load runs on the main form, on top of the state changes.
class Protokollform : public Hauptform {
public:
    using Hauptform::Hauptform;
    void VorQMT_Click() override {
        aufrufe << QStringLiteral("VorQMT");
        Hauptform::VorQMT_Click();
    }
    void cpuLastEinschalten(bool proBenutzer) override {
        aufrufe << (proBenutzer ? QStringLiteral("CPU-Benutzer") : QStringLiteral("CPU"));
        Hauptform::cpuLastEinschalten(proBenutzer);
    }
    void fernbedienungLaden(bool zeigen) override { aufrufe << QStringLiteral("FB-laden %1").arg(zeigen); }
    void fernbedienungNeuÖffnen() override { aufrufe << QStringLiteral("FB-neu"); }
    QStringList aufrufe;
};

const QString fatal = QStringLiteral("Fatal Error");
const QString ladefehler = QStringLiteral(
    "Wexa.ini nicht gefunden oder fehlerhaft (Benutzereingriff).\rKonfigurationseinstellungen nicht geladen, "
    "Wexa.ini wird mit Standardwerten erstellt...");

} // namespace

class EinstellungenDatei : public Testumgebung {
protected:
    EinstellungenDatei() : form(*programm), speicher(*programm, form) {
        sim.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 5, 7)));
        programm->aktuellerBenutzer = sim.system.computer;
        programm->windowsBenutzer = QStringLiteral("anna");
        programm->start.startdatumText = QStringLiteral("02.03.2026");
        programm->start.startzeitText = QStringLiteral("9:00:00");
    }
    void ini(const QString& text) { schreibe(QStringLiteral("Wexa.ini"), text.toUtf8()); }
    QString wert(const QString& datei, const QString& schlüssel) {
        for (const QString& z : zeilen(datei))
            if (z.startsWith(schlüssel + QStringLiteral("= "))) return z.mid(schlüssel.size() + 2);
        return QStringLiteral("<fehlt>");
    }
    Protokollform form;
    Einstellungsspeicher speicher;
};

TEST_F(EinstellungenDatei, schlüsselUnabhängigVonGroßschreibungLetzteZeileGewinnt) {
    ini(QStringLiteral("leistung= 300\r\nLeistung=999\r\nPreis= 2,5\r\nLEISTUNG= 310\r\nunbekannt= 1\r\n"
                       "Zuneigung= 0\r\nUmrechner= 1,2\r\nWeckTitel= X\r\nWeckMeldung=   Aufstehen!  \r\n"
                       "MP_BallGröße= 9 Pixel\r\nDatenport(LPT)= 0x378\r\nCd_Position=   \r\n"));
    EXPECT_TRUE(speicher.laden());
    const auto& e = programm->einstellungen;
    EXPECT_FLOAT_EQ(e.leistung, 310);
    EXPECT_FLOAT_EQ(e.preis, 2.5f);
    EXPECT_EQ(e.zuneigung, 5);
    EXPECT_EQ(e.umrechner, QStringLiteral("0,5,0"));
    EXPECT_EQ(e.weckTitel, QStringLiteral("PAUSE!!"));
    EXPECT_EQ(e.weckMeldung, QStringLiteral("Aufstehen!"));
    EXPECT_EQ(e.mpBallGröße, 9);
    EXPECT_EQ(e.datenport, 888); // leading number 0 is not greater than 0
    EXPECT_TRUE(e.cdPosition.isEmpty());
}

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
    EXPECT_TRUE(programm->einstellungen.fernbedienungAn);
    EXPECT_EQ(form.aufrufe, (QStringList{QStringLiteral("VorQMT"), QStringLiteral("CPU")}));
}

TEST_F(EinstellungenDatei, hauptpfadErsterNichtLeererWertGewinnt) {
    programm->hauptPfad.clear();
    ini(QStringLiteral("HauptPfad=  \r\nHauptPfad= /srv/wexa \r\nHauptPfad= /anders\r\n"));
    ASSERT_TRUE(speicher.laden());
    EXPECT_EQ(programm->hauptPfad, QStringLiteral("/srv/wexa"));
}

struct Ladefehler {
    const char* zeile;
    int nummer;
};
class EinstellungenLadefehler : public EinstellungenDatei,
                                public ::testing::WithParamInterface<Ladefehler> {};

TEST_P(EinstellungenLadefehler, schreibtNeuMitStandardwertenNachDerFehlerzeile) {
    ini(QStringLiteral("Leistung= 300\r\n") + QString::fromUtf8(GetParam().zeile) +
        QStringLiteral("\r\nPreis= 30\r\n"));
    sim.dialoge.erwarte(sim::msgBox(fatal, ladefehler, vbCritical, vbOK));
    EXPECT_FALSE(speicher.laden());
    const QString ini = QStringLiteral("Wexa.ini");
    EXPECT_EQ(wert(ini, QStringLiteral("Leistung")), QStringLiteral("300"));
    EXPECT_EQ(wert(ini, QStringLiteral("Preis")), QStringLiteral("20"));
    const QStringList log = zeilen(QStringLiteral("WexaLogger.txt"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("Fehler: IniFehler, Nr. %1, ").arg(GetParam().nummer)))
        << log.last().toStdString();
}
INSTANTIATE_TEST_SUITE_P(Fälle, EinstellungenLadefehler,
                         ::testing::Values(Ladefehler{"Leistung= abc", 13}, Ladefehler{"Zuneigung= 300", 6},
                                           Ladefehler{"Min_Gesamt= 40000", 6}, Ladefehler{"WeckStd= ", 13},
                                           Ladefehler{"MP_TopPunkte= 1e400", 6}));

TEST_F(EinstellungenDatei, fehlendeDateiWirdAngelegtUndProtokolliert) {
    EXPECT_TRUE(speicher.laden());
    EXPECT_TRUE(QFileInfo::exists(datei(QStringLiteral("Wexa.ini"))));
    EXPECT_EQ(zeilen(QStringLiteral("WexaLogger.txt")).value(0),
              QStringLiteral(
                  "Fehler: Wexa.ini laden, Wexa.ini gibts nich, Nr. 0, , am 02.03.2026 um 09:05:07 Uhr."));
}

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
    EXPECT_EQ(z.size(), schlüssel.size() + 4 + 2);
    EXPECT_EQ(z.first(), QStringLiteral("HauptPfad= ") + ordner());
    EXPECT_TRUE(z.contains(Einstellungsspeicher::trennAchtung));
    EXPECT_EQ(z[z.indexOf(Einstellungsspeicher::trennAchtung) - 1], QStringLiteral("LPT_an= Falsch"));
    EXPECT_EQ(z[z.size() - 2], QStringLiteral("Wexa gestartet am 02.03.2026 9:00:00"));
    EXPECT_EQ(z.last(), QStringLiteral("Geändert am 02.03.2026 09:05:07"));
    EXPECT_TRUE(z.contains(QStringLiteral("kWh_Gesamt= 2,5")));
    EXPECT_TRUE(z.contains(QStringLiteral("WeckTitel= ZweiZeilen")));
    EXPECT_TRUE(z.contains(QStringLiteral("Res_sparen_akt= Wahr")));
    EXPECT_TRUE(lies(QStringLiteral("Wexa.ini")).endsWith("\r\n"));
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("ARBEITSPLATZ\r\n"));
    // The default user has no file of its own.
    EXPECT_FALSE(QDir(programm->geloggtOrdner()).exists());
}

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

    Programm neu(sim.plattform(), ordner());
    Protokollform form2(neu);
    Einstellungsspeicher speicher2(neu, form2);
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
    sim.system.gebietsschema = QLocale(QLocale::English, QLocale::UnitedStates);
    Programm en(sim.plattform(), ordner());
    en.aktuellerBenutzer = sim.system.computer;
    en.einstellungen.leistung = 2.5f;
    Protokollform f(en);
    Einstellungsspeicher s(en, f);
    s.WriteIni();
    EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Leistung")), QStringLiteral("2.5"));
    EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Meldungen_an")), QStringLiteral("True"));
    // A German reader accepts the English words and a point.
    Programm de(sim.plattform(), ordner());
    Protokollform f2(de);
    Einstellungsspeicher s2(de, f2);
    ASSERT_TRUE(s2.laden());
    EXPECT_FLOAT_EQ(de.einstellungen.leistung, 2.5f);
}

TEST_F(EinstellungenDatei, benannterBenutzerLiestEigeneDateiOhneGemeinsameSchlüsselZuSchreiben) {
    programm->aktuellerBenutzer = QStringLiteral("bert");
    QDir().mkpath(programm->geloggtOrdner());
    schreibe(QStringLiteral("Geloggt/bert.ini"),
             "Preis= 35\r\nCd_Position= 5;5\r\nFernbedienung_Codes= XY\r\nLeistung= 999\r\nZuneigung= 7\r\n"
             "MP_TopPunkteVomBenutzer= 12\r\nFernbedienung_an= Wahr\r\nWecker_an= Wahr\r\nAlleMenüpunkte= "
             "Wahr\r\n");
    programm->einstellungen.zuneigung = 99;
    speicher.BenutzerEinstellungenLaden();
    const auto& e = programm->einstellungen;
    EXPECT_FLOAT_EQ(e.preis, 35);
    EXPECT_EQ(e.cdPosition, QStringLiteral("5;5"));
    EXPECT_EQ(e.fernbedienungCodes, QStringLiteral("XY"));
    EXPECT_FLOAT_EQ(e.leistung, 250); // shared by all users: not taken from a user's file
    EXPECT_EQ(e.zuneigung, 7);
    EXPECT_FLOAT_EQ(e.mpTopPunkteVomBenutzer, 12);
    EXPECT_TRUE(programm->menü.WeckEinstell);
    // Reset first (unchecked), then the handler toggles it on.
    EXPECT_FALSE(programm->menü.AlleMenüpunkte);
    EXPECT_EQ(form.aufrufe, (QStringList{QStringLiteral("FB-laden 0"), QStringLiteral("FB-neu")}));

    speicher.WriteIni();
    const QString datei = QStringLiteral("Geloggt/bert.ini");
    EXPECT_EQ(wert(datei, QStringLiteral("Benutzer")), QStringLiteral("bert"));
    // The user's own price stays theirs; Wexa.ini keeps the default user's.
    EXPECT_EQ(wert(datei, QStringLiteral("Preis")), QStringLiteral("35"));
    EXPECT_EQ(wert(QStringLiteral("Wexa.ini"), QStringLiteral("Preis")), QStringLiteral("20"));
    EXPECT_EQ(wert(datei, QStringLiteral("Cd_Position")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(wert(datei, QStringLiteral("Fernbedienung_Codes")), QStringLiteral("<fehlt>"));
    EXPECT_EQ(wert(datei, QStringLiteral("MP_TopPunkteVomBenutzer")), QStringLiteral("12"));
    EXPECT_EQ(zeilen(datei).value(zeilen(datei).size() - 2),
              QStringLiteral("Wexa läuft seit 02.03.2026 9:00:00"));
    EXPECT_EQ(lies(QStringLiteral("Letzter.ini")), QByteArray("bert\r\n"));
}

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

// A checked resource-saving mode suppresses every notification, so where the
// file does not say otherwise the mode is off.
TEST_F(EinstellungenDatei, ressourcenSparenOhneZeileIstAus) {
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
        Programm neu(sim.plattform(), ordner());
        neu.aktuellerBenutzer = sim.system.computer;
        Protokollform form2(neu);
        Einstellungsspeicher s(neu, form2);
        ini(QString::fromUtf8(f.inhalt));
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

    speicher.BenutzerEinstellungenLaden();
    EXPECT_FLOAT_EQ(programm->einstellungen.mpTopPunkteVomBenutzer, 4711);
    speicher.WriteIni();
    const QString datei = QStringLiteral("Geloggt/bert.ini");
    EXPECT_EQ(wert(datei, QStringLiteral("MP_TopPunkteVomBenutzer")), QStringLiteral("4711"));
    EXPECT_EQ(wert(datei, QStringLiteral("MP_BallSpeed")), QStringLiteral("9"));
    EXPECT_EQ(wert(datei, QStringLiteral("Zuneigung")), QStringLiteral("7"));
}

TEST_F(EinstellungenDatei, chatbotProtokollWirdAngehängtUndGeleert) {
    QDir().mkpath(programm->geloggtOrdner());
    programm->chatbotProtokoll = QStringLiteral("Hallo\r\n");
    speicher.WriteIni();
    speicher.WriteIni();
    EXPECT_EQ(lies(QStringLiteral("Geloggt/ARBEITSPLATZ.txt")), QByteArray("Hallo\r\n"));
    EXPECT_TRUE(programm->chatbotProtokoll.isEmpty());
}
