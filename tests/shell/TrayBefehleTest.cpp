#include "TrayFixture.h"

#include "extras/BildguckFenster.h"
#include "extras/HalelujaFenster.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>

namespace wexa::test {
namespace {

using namespace plattform;
using sim::inputBox;
using sim::msgBox;

const QString unklar = QStringLiteral("Unklarheit aufgetreten");

TEST_F(TrayTest, LeistungUndPreisEingeben) {
    struct Fall {
        const char* punkt;
        const char* eingabe;
        float Einstellungen::*feld;
        float erwartet;
        QString beschriftung;
        QString meldung;
    };
    const Fall fälle[] = {
        {"Watt", "300", &Einstellungen::leistung, 300, "Momentan Eingestellt: 300 W",
         "Leistung/geändert/2000"},
        {"Watt", "12,5", &Einstellungen::leistung, 12.5f, "Momentan Eingestellt: 12,5 W",
         "Leistung/geändert/2000"},
        {"Watt", "abc", &Einstellungen::leistung, 250, "Leistung: unbek.", ""},
        {"Watt", "", &Einstellungen::leistung, 250, "Leistung: unbek.", ""},
        {"PreisH", "31", &Einstellungen::preis, 31, "Eingestellter Preis/kWh: 31 Cent",
         "Preis pro kWh/geändert/2000"},
        {"PreisH", "1e99", &Einstellungen::preis, 20, "Preis/kWh: unbek.", ""},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(std::string(f.punkt) + " " + f.eingabe);
        TrayTest::TearDown();
        programm->einstellungen.leistung = 250;
        programm->einstellungen.preis = 20;
        programm->menü.texte.clear();
        baum().setzeText(f.punkt, baum().designText(f.punkt));
        form.meldungen.clear();
        QFile::remove(programm->wexaIni());
        QFile::remove(programm->benutzerIni(programm->aktuellerBenutzer));
        programm->einstellungen.preisVomBenutzer = false;
        programm->benutzerdateiGelesen = programm->aktuellerBenutzer;

        const bool watt = QByteArray(f.punkt) == "Watt";
        sim.dialoge.erwarte(
            inputBox("Änderung gewünscht",
                     watt ? "Leistung in Watt eingeben, falls bekannt.\rMomentan eingestellt: 250"
                          : "Preis pro kWh in Cent eingeben.\rMomentan eingestellt: 20",
                     f.eingabe));
        const bool keineZahl = !f.meldung.size() && QByteArray(f.eingabe).size();
        if (keineZahl) sim.dialoge.erwarte(msgBox("Fatal Error!", "Keine Zahl eingegeben!", vbOKOnly, vbOK));
        baum().punkt(f.punkt)->trigger();

        EXPECT_EQ(programm->einstellungen.*f.feld, f.erwartet);
        EXPECT_EQ(baum().text(f.punkt), f.beschriftung);
        EXPECT_EQ(form.meldungen, f.meldung.isEmpty() ? QStringList{} : QStringList{f.meldung});
        // The setting is saved at once, and only when it changed.
        EXPECT_EQ(QFile::exists(programm->wexaIni()), !f.meldung.isEmpty());
        if (!f.meldung.isEmpty() && watt) {
            EXPECT_TRUE(zeilen("Wexa.ini").contains("Leistung= " + QString(f.eingabe)));
        }
        // The named user's price goes to their own file; Wexa.ini keeps the default user's.
        if (!f.meldung.isEmpty() && !watt) {
            EXPECT_TRUE(zeilen("Geloggt/Anna.ini").contains("Preis= " + QString(f.eingabe)));
            EXPECT_TRUE(zeilen("Wexa.ini").contains(QStringLiteral("Preis= 20")));
        }
    }
}

TEST_F(TrayTest, DateienImEditorÖffnen) {
    baum().punkt("OpenIni")->trigger();
    baum().punkt("OpenLogger")->trigger();
    ASSERT_EQ(sim.starter.starts.size(), 2);
    EXPECT_EQ(sim.starter.starts[0].programm, QStringLiteral("<Editor>"));
    EXPECT_EQ(sim.starter.starts[0].argumente, QStringList{datei("Wexa.ini")});
    EXPECT_EQ(sim.starter.starts[1].argumente, QStringList{datei("WexaLogger.txt")});
}

// Ctrl+End goes to the editor's window once it is found and active, and
// nowhere else: the user's own document must never get the keys.
TEST_F(TrayTest, LogbuchSpringtNurImEditorAnsEnde) {
    constexpr plattform::Fensterkennung editor = 42, andere = 7;
    struct Fall {
        const char* name;
        bool gestartet;
        qint64 erscheintNachMs; // -1: never
        bool aktivierbar;
        bool gesendet;
    };
    const Fall fälle[] = {
        {"Editor sofort da", true, 0, true, true},
        {"Editor nach 2 s da", true, 2000, true, true},
        {"kein Editorfenster", true, -1, true, false},
        {"Editor nach 3,5 s da", true, 3500, true, false},
        {"Editor lässt sich nicht aktivieren", true, 0, false, false},
        {"kein Editor startet", false, 0, true, false},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        QStringList tasten;
        tray->anbindung().TastenSenden = [&](const QString& t) {
            tasten << t;
            // The keys must reach the editor.
            EXPECT_EQ(sim.fenster.GetForegroundWindow(), editor);
        };
        sim.starter.gelingt = f.gestartet;
        sim.fenster.fenster.clear();
        sim.fenster.fenster.insert(QStringLiteral("Mein Brief.odt - LibreOffice Writer"), andere);
        sim.fenster.vordergrund = andere;
        sim.fenster.aktivierbar = f.aktivierbar;
        const qint64 anfang = sim.uhr.GetTickCount();
        sim.fenster.beiSuche = [&] {
            if (f.erscheintNachMs >= 0 && sim.uhr.GetTickCount() - anfang >= f.erscheintNachMs)
                sim.fenster.fenster.insert(QStringLiteral("WexaLogger.txt (~/Wexa) - gedit"), editor);
        };
        baum().punkt("OpenLogger")->trigger();
        EXPECT_EQ(tasten, f.gesendet ? QStringList{"^{END}"} : QStringList{});
        // It waits three seconds at most, letting events run.
        EXPECT_LE(sim.uhr.GetTickCount() - anfang, 3200);
        if (!f.gesendet && f.gestartet) {
            EXPECT_GE(sim.uhr.GetTickCount() - anfang, 3000);
        }
    }
    sim.fenster.beiSuche = nullptr;
}

TEST_F(TrayTest, ProgrammeDerRollen) {
    const std::pair<const char*, QString> fälle[] = {
        {"Rechner", "<Rechner>"},
        {"Taskman", "<Taskmanager>"},
        {"Screensvr", "<Bildschirmschoner>"},
        {"openExplorer", "<Dateimanager>"},
        {"Zeit", "<Zeiteinstellung>"},
    };
    for (const auto& [punkt, rolle] : fälle)
        baum().punkt(punkt)->trigger();
    ASSERT_EQ(sim.starter.starts.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(sim.starter.starts[i].programm, fälle[i].second);
    EXPECT_EQ(sim.starter.starts[3].argumente, QStringList{"/"});
}

TEST_F(TrayTest, ZeiteinstellungFehltMitHinweis) {
    sim.starter.gelingt = false;
    sim.dialoge.erwarte(
        msgBox("Fatal Error",
               "Zur Zeiteinstellung rechts unten auf die Taskleiste klicken!\rSo geht das noch nicht.",
               vbExclamation, vbOK));
    baum().punkt("Zeit")->trigger();
    // Other programs that are missing stay silent.
    baum().punkt("Rechner")->trigger();
    baum().punkt("Taskman")->trigger();
}

TEST_F(TrayTest, Verbindungsart) {
    const std::pair<int, const char*> fälle[] = {
        {0, ""},      {2, "LAN"},   {1, "Modem"},     {3, "Modem"},
        {4, "Proxy"}, {6, "Proxy"}, {8, "ModemBusy"}, {15, "ModemBusy"},
    };
    for (const auto& [flags, art] : fälle) {
        dienste.netzwerk.flags = flags;
        EXPECT_EQ(befehle().Verbindungsart(), QString::fromUtf8(art)) << flags;
    }
    dienste.netzwerk.flags = 0;
    baum().punkt("mnInternetVerbindung")->trigger();
    EXPECT_EQ(baum().text("mnInternetVerbindung"), QStringLiteral("Keine Verbindung zum Internet!"));
    dienste.netzwerk.flags = 3;
    baum().punkt("mnInternetVerbindung")->trigger();
    EXPECT_EQ(baum().text("mnInternetVerbindung"), QStringLiteral("Internetverbindung über Modem"));
}

TEST_F(TrayTest, AusschaltenAngenommenBeendetDasProgramm) {
    sim.dialoge.erwarte(
        msgBox(unklar, "Computer ganz wirklich herunterfahren?", vbYesNo | fokusAufLetztemKnopf, vbYes));
    baum().punkt("Ausschalt")->trigger();
    EXPECT_EQ(dienste.sitzung.aufrufe, QStringList{"Ausschalten"});
    EXPECT_EQ(form.farben, QStringList{"Rot"});
    EXPECT_EQ(geschlossen, QList<int>{1});
    EXPECT_TRUE(befehle().sitzungEndet());
}

TEST_F(TrayTest, AusschaltenAbgelehntMeldetEsUndLäuftWeiter) {
    dienste.sitzung.ausschaltenGelingt = false;
    sim.dialoge.erwarte(
        msgBox(unklar, "Computer ganz wirklich herunterfahren?", vbYesNo | fokusAufLetztemKnopf, vbYes));
    sim.dialoge.erwarte(
        msgBox("Fatal Error",
               "PC kann aufgrund mangelndem Verständnis des Betriebssystems nicht heruntergefahren werden!",
               vbExclamation, vbOK));
    baum().punkt("Ausschalt")->trigger();
    EXPECT_EQ(form.farben, (QStringList{"Rot", "Blau"}));
    EXPECT_TRUE(geschlossen.isEmpty());
    EXPECT_FALSE(befehle().sitzungEndet());
    EXPECT_TRUE(lies("WexaLogger.txt").contains("Ausschalt_Click"));
}

TEST_F(TrayTest, AusschaltenNeinOderBeschäftigtTutNichts) {
    sim.dialoge.erwarte(
        msgBox(unklar, "Computer ganz wirklich herunterfahren?", vbYesNo | fokusAufLetztemKnopf, vbNo));
    baum().punkt("Ausschalt")->trigger();
    programm->beschäftigt = true;
    baum().punkt("Ausschalt")->trigger(); // no question at all
    EXPECT_TRUE(dienste.sitzung.aufrufe.isEmpty());
    EXPECT_TRUE(form.farben.isEmpty());
}

TEST_F(TrayTest, Abmelden) {
    sim.system.computer = QStringLiteral("RECHNER7");
    const QString frage = QStringLiteral("Benutzer anna auf PC RECHNER7 wirklich abmelden?");
    sim.dialoge.erwarte(msgBox(unklar, frage, vbYesNo, vbNo));
    baum().punkt("User")->trigger();
    EXPECT_TRUE(dienste.sitzung.aufrufe.isEmpty());

    sim.dialoge.erwarte(msgBox(unklar, frage, vbYesNo, vbYes));
    baum().punkt("User")->trigger();
    EXPECT_EQ(dienste.sitzung.aufrufe, QStringList{"Abmelden"});
    EXPECT_TRUE(befehle().sitzungEndet());

    // Refused: no message, and termination requests count as the user's again.
    dienste.sitzung.abmeldenGelingt = false;
    sim.dialoge.erwarte(msgBox(unklar, frage, vbYesNo, vbYes));
    baum().punkt("User")->trigger();
    EXPECT_FALSE(befehle().sitzungEndet());
}

TEST_F(TrayTest, LaufwerkeAuswerfen) {
    dienste.laufwerke.laufwerke = {"/dev/sr0", "/dev/sr1"};
    baum().punkt("openCD")->trigger();
    EXPECT_EQ(dienste.laufwerke.ausgeworfen, (QStringList{"/dev/sr0", "/dev/sr1"}));
    EXPECT_EQ(form.meldungen, QStringList{"CD/DVD-Laufwerke/ausgeworfen/2000"});
    EXPECT_EQ(form.farben, (QStringList{"Grün", "Blau"}));

    // A failing drive stops the run with its name and the reason.
    dienste.laufwerke.ausgeworfen.clear();
    dienste.laufwerke.fehlerhaft = {"/dev/sr0"};
    form.farben.clear();
    sim.dialoge.erwarte(
        msgBox("Fatal Error", "Laufwerks-Fehler!!! (/dev/sr0)\rEingabe-/Ausgabefehler", vbOKOnly, vbOK));
    baum().punkt("openCD")->trigger();
    EXPECT_TRUE(dienste.laufwerke.ausgeworfen.isEmpty());
    EXPECT_EQ(form.farben, (QStringList{"Grün", "Blau"}));
}

TEST_F(TrayTest, AutostartEinUndAus) {
    befehle().autostartPrüfen();
    EXPECT_FALSE(programm->menü.Autostart);
    const QString pfad = dienste.verknüpfungen.pfad;

    baum().punkt("Autostart")->trigger();
    ASSERT_TRUE(dienste.verknüpfungen.dateien.contains(pfad));
    const Verknüpfung& v = dienste.verknüpfungen.dateien[pfad];
    EXPECT_EQ(v.ziel, ordner() + "/Wexa");
    EXPECT_EQ(v.arbeitsordner, ordner());
    EXPECT_EQ(v.argumente, QStringList{"-delay=10000"});
    EXPECT_EQ(v.beschreibung, QStringLiteral("Autostart vom Wexa."));
    EXPECT_TRUE(v.symbol.isEmpty());
    EXPECT_TRUE(programm->menü.Autostart);
    EXPECT_TRUE(baum().häkchen("Autostart"));

    // The next start finds it.
    programm->menü.Autostart = false;
    befehle().autostartPrüfen();
    EXPECT_TRUE(programm->menü.Autostart);

    baum().punkt("Autostart")->trigger();
    EXPECT_FALSE(dienste.verknüpfungen.dateien.contains(pfad));
    EXPECT_FALSE(programm->menü.Autostart);
    EXPECT_EQ(form.meldungen,
              (QStringList{"Autostart wurde/aktiviert/1000", "Autostart ist/deaktiviert/1000"}));
}

// An installed copy keeps its files apart from the program: the entry starts
// the program, in the folder of the files.
TEST_F(TrayTest, AutostartStartetDieInstallierteKopie) {
    sim.system.datei = QStringLiteral("/usr/bin/Wexa");
    befehle().autostartPrüfen();
    baum().punkt("Autostart")->trigger();
    const Verknüpfung& v = dienste.verknüpfungen.dateien[dienste.verknüpfungen.pfad];
    EXPECT_EQ(v.ziel, QStringLiteral("/usr/bin/Wexa"));
    EXPECT_EQ(v.arbeitsordner, ordner());
    EXPECT_TRUE(programm->menü.Autostart);
}

TEST_F(TrayTest, AutostartLässtSichNichtLöschen) {
    Verknüpfung v;
    v.datei = dienste.verknüpfungen.pfad;
    dienste.verknüpfungen.erstellen(v);
    dienste.verknüpfungen.löschenGelingt = false;
    befehle().autostartPrüfen();
    sim.dialoge.erwarte(
        msgBox("Fatal Error",
               v.datei + " konnte nicht gelöscht werden. Wird wohl ein Fehler sein.\rFenko um Rat fragen...",
               vbOKOnly, vbOK));
    baum().punkt("Autostart")->trigger();
    EXPECT_TRUE(programm->menü.Autostart);
    EXPECT_TRUE(form.meldungen.isEmpty());
}

TEST_F(TrayTest, ProzessorDaten) {
    dienste.rechnerinfo.prozessoren = {{"0", "  Intel(R) Core(TM) i5  ", "2400", "000906EA"},
                                       {"1", "ARM", "", ""}};
    sim.dialoge.erwarte(
        msgBox("CPU-Infos",
               "Folgende Informationen konnten ermittelt werden:\r\rCPU0 = Intel(R) Core(TM) i5, läuft mit "
               "2400Mhz; ID: 000906EA\rCPU1 = ARM, läuft mit ?Mhz",
               vbInformation, vbOK));
    baum().punkt("CPU_Daten")->trigger();
    EXPECT_EQ(form.farben, (QStringList{"Rot", "Blau"}));
    EXPECT_EQ(form.meldungen, (QStringList{"CPU-Daten/abrufen.../4000", "CPU-Daten/abgerufen/1000",
                                           "CPU-Daten/Abgerufen!/1000"}));

    dienste.rechnerinfo.prozessoren.clear();
    sim.dialoge.erwarte(
        msgBox("CPU-Infos", "Funktioniert leider nicht mit dieser Windows-Version!", vbInformation, vbOK));
    baum().punkt("CPU_Daten")->trigger();
}

TEST_F(TrayTest, Laufzeiten) {
    sim.uhr.setzeTicks((26 * 3600 + 3 * 60 + 7) * 1000LL + 999);
    sim.dialoge.erwarte(msgBox("Benutzerfreundliche Information",
                               "Der PC wurde vor 26 Stunde(n), 03 Minute(n) und 07 Sekunde(n) hochgefahren.",
                               vbInformation, vbOK));
    baum().punkt("GlobLaufzeit")->trigger();

    int neu = 0;
    tray->anbindung().LaufzeitNeuStarten = [&] { ++neu; };
    programm->start.startdatumText = QStringLiteral("01.03.2026");
    programm->start.startzeitText = QStringLiteral("8:05:09");
    const QString frage = QStringLiteral(
        "Wexa wurde am 01.03.2026 um 8:05:09 gestartet.\rSoll der Laufzeitzähler zurückgesetzt werden?");
    sim.dialoge.erwarte(msgBox(unklar, frage, vbYesNo, vbNo));
    baum().punkt("ProgLaufzeit")->trigger();
    sim.dialoge.erwarte(msgBox(unklar, frage, vbYesNo, vbYes));
    baum().punkt("ProgLaufzeit")->trigger();
    EXPECT_EQ(neu, 1);
    EXPECT_EQ(form.meldungen, QStringList{"Laufzeitzähler/RESET/1000"});
}

TEST_F(TrayTest, InternetzeitErklären) {
    sim.dialoge.erwarte(msgBox("Wexa",
                               "Die Internetzeit wurde von Swatch entwickelt. Ein Tag hat danach 1000 "
                               ".Beats, ein .Beat entspricht also 86,4 "
                               "Sekunden.\rSie kennt keine Zeitzonen und ist deshalb überall gleich. Mit "
                               "einem @ wird sie gekennzeichnet.\r@0\t= "
                               "Mitternacht\r@500\t= Mittag",
                               vbOKOnly, vbOK));
    baum().punkt("Datum2")->trigger();
}

TEST_F(TrayTest, GesamtzählerZurücksetzenGiltFürAlleDrei) {
    for (const char* punkt : {"GesStromKWh", "GesKosten", "GesGlobLaufzeit"}) {
        SCOPED_TRACE(punkt);
        auto& e = programm->einstellungen;
        e.kwhGesamt = Währung::aus(12.5);
        e.stdGesamt = 40;
        e.minGesamt = 17;
        form.meldungen.clear();
        sim.dialoge.erwarte(msgBox(unklar, "Soll der Gesamtzähler auf Null gesetzt werden?", vbYesNo, vbNo));
        baum().punkt(punkt)->trigger();
        EXPECT_EQ(e.stdGesamt, 40);
        sim.dialoge.erwarte(msgBox(unklar, "Soll der Gesamtzähler auf Null gesetzt werden?", vbYesNo, vbYes));
        baum().punkt(punkt)->trigger();
        EXPECT_EQ(e.kwhGesamt, Währung());
        EXPECT_EQ(e.stdGesamt, 0);
        EXPECT_EQ(e.minGesamt, 0);
        EXPECT_TRUE(zeilen("Wexa.ini").contains("Std_Gesamt= 0"));
        EXPECT_EQ(form.meldungen, QStringList{"Alle Gesamtzähler/RESET/1000"});
    }
}

TEST_F(TrayTest, ZählerZurücksetzen) {
    programm->tastenDiesenLauf = 420;
    programm->benutzungenHeute = 9;
    sim.dialoge.erwarte(msgBox("Tastenzählerfrage", "Soll der Tastenzähler zurückgesetzt werden?",
                               vbYesNo | vbQuestion, vbYes));
    baum().punkt("TastenzahlAnz")->trigger();
    sim.dialoge.erwarte(msgBox("Wexazählerfrage", "Soll der Benutzungszähler von Wexa® zurückgesetzt werden?",
                               vbYesNo, vbNo));
    baum().punkt("WexazahlAnz")->trigger();
    EXPECT_EQ(programm->tastenDiesenLauf, 0);
    EXPECT_EQ(programm->benutzungenHeute, 9);
    sim.dialoge.erwarte(msgBox("Wexazählerfrage", "Soll der Benutzungszähler von Wexa® zurückgesetzt werden?",
                               vbYesNo, vbYes));
    baum().punkt("WexazahlAnz")->trigger();
    EXPECT_EQ(programm->benutzungenHeute, 0);
    EXPECT_EQ(form.meldungen, (QStringList{"Tastenzähler/RESET/1000", "Wexazähler/RESET/1000"}));
}

TEST_F(TrayTest, CpuDurchschnitt) {
    programm->cpuDurchschnitt = 12.5f;
    programm->cpuAnzahl = 4;
    programm->cpuSumme = 50;
    sim.dialoge.erwarte(
        msgBox("Wexa - Durchschnittliche CPU-Last",
               "CPU-Last Mittelwert: 12,5%\rAnzahl der Messwerte: 4\rGesamtzähler CPU-Last: 50\r\rSollen "
               "die Werte zurückgesetzt werden?",
               vbYesNo | vbInformation, vbYes));
    baum().punkt("mnCPU_Durchschnitt")->trigger();
    EXPECT_EQ(programm->cpuDurchschnitt, 0);
    EXPECT_EQ(programm->cpuAnzahl, 0);
    EXPECT_EQ(programm->cpuSumme, 0);
}

TEST_F(TrayTest, Versionsinfo) {
    befehle().autostartPrüfen();
    programm->start.startdatumText = QStringLiteral("02.03.2026");
    programm->start.startzeitText = QStringLiteral("9:00:00");
    sim::ErwarteteBox box = msgBox("Infos über Wexa", "", vbOKOnly, vbOK);
    box.textPrüfen = false;
    sim.dialoge.erwarte(box);
    baum().punkt("VerInfo")->trigger();
    const QStringList z = sim.dialoge.gezeigt().last().text.split(QLatin1Char('\r'));
    ASSERT_EQ(z.size(), 15);
    EXPECT_EQ(z[0], QStringLiteral("Versionsinformationen:"));
    EXPECT_EQ(z[1], QStringLiteral("~~~~~~~~~~~~~~~"));
    EXPECT_EQ(z[2], "Version: " + Version::text());
    EXPECT_EQ(z[4], QStringLiteral("Läuft seit: 02.03.2026 um 9:00:00 Uhr"));
    EXPECT_EQ(z[11], QStringLiteral("Parameter: keine"));
    EXPECT_EQ(z[12], "Programmpfad: " + ordner());
    EXPECT_EQ(z[13], "Host-(Update-)pfad: " + ordner());
    EXPECT_EQ(z[14], "Autostartpfad: " + dienste.verknüpfungen.pfad);
    const char* anfänge[] = {"Erstelldatum: ", "Firma: ", "Programmbeschreibung: ", "Programmkommentare: "};
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(z[i == 0 ? 3 : 4 + i].startsWith(QString::fromUtf8(anfänge[i]))) << anfänge[i];
    EXPECT_TRUE(z[10].startsWith(QStringLiteral("TreadID: ")));
}

TEST_F(TrayTest, ZwischenablageMitText) {
    dienste.zwischenablage.text = QStringLiteral("Hallo Welt");
    sim.dialoge.erwarte(msgBox("Inhalt der Zwischenablage:", "Hallo Welt", vbInformation, vbOK));
    baum().punkt("ShowAblage")->trigger();

    dienste.zwischenablage.text = QString();
    dienste.zwischenablage.dateien = {"/tmp/a.txt", "/tmp/b.txt"};
    sim.dialoge.erwarte(msgBox("Wexa", "Dateiauswahl:\r/tmp/a.txt\r/tmp/b.txt", vbOKOnly, vbOK));
    sim.dialoge.erwarte(msgBox("Zwischenablageninhaltsauswertungskasten",
                               "Keinen Text gefunden, evtl. eine Dateiauswahl. (Inhalt: 0)", vbInformation,
                               vbOK));
    baum().punkt("ShowAblage")->trigger();
    EXPECT_EQ(extras.bildguckFenster(), nullptr);
}

TEST_F(TrayTest, ZwischenablageMitBildUndSpeichern) {
    QImage bild(400, 200, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    dienste.zwischenablage.bild = bild;
    dienste.zwischenablage.text = QStringLiteral("wird nicht gezeigt");
    baum().punkt("ShowAblage")->trigger();
    extras::BildguckFenster* f = extras.bildguckFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FLOAT_EQ(f->seitenverhältnis(), 2.0f);
    EXPECT_TRUE(f->Image1()->stretch());
    EXPECT_EQ(f->width(), 2 * f->height());
    EXPECT_EQ(f->Image1()->bild().size(), bild.size());

    const QString ziel = datei("bild.png");
    ASSERT_TRUE(f->speichern(ziel));
    EXPECT_EQ(QImage(ziel).size(), bild.size());
    EXPECT_EQ(QImage(ziel).pixelColor(10, 10), QColor(Qt::darkCyan));
    EXPECT_FALSE(f->speichern(datei("fehlt/bild.png")));

    // A new picture gets a fresh window.
    dienste.zwischenablage.bild = QImage(100, 300, QImage::Format_RGB32);
    baum().punkt("ShowAblage")->trigger();
    EXPECT_NE(extras.bildguckFenster(), nullptr);
    EXPECT_NEAR(extras.bildguckFenster()->seitenverhältnis(), 1.0f / 3.0f, 1e-6);
}

TEST_F(TrayTest, HippieSimulator) {
    baum().punkt("Haleluja")->trigger();
    EXPECT_TRUE(Timer3.isActive());
    EXPECT_EQ(Timer3.interval(), 10);
    extras::HalelujaFenster* f = extras.halelujaFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Uhrzeit()->text(), QStringLiteral("09:00:00 Uhr"));
    EXPECT_EQ(f->Wochentag()->text(), QStringLiteral("Montag"));
    f->Geschwindigkeit()->setValue(40);
    EXPECT_EQ(Timer3.interval(), 40);
    f->farbeSetzen(QColor(0, 255, 0));
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(f->Uhrzeit()->palette().color(QPalette::WindowText), QColor(0, 255, 0));

    // Esc ends the show like the menu item.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(f, &esc);
    EXPECT_FALSE(Timer3.isActive());
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(baum().häkchen("Haleluja"));
}

TEST_F(TrayTest, BeendenÜberDasMenü) {
    sim.dialoge.erwarte(msgBox("Exit Wexa", "Soll Wexa wirklich beendet werden?", vbYesNo, vbNo));
    baum().punkt("Exit")->trigger();
    EXPECT_EQ(form.meldungen, (QStringList{"Bitte, bitte nicht/beenden/2000", "\r^^Danke^^//500"}));
    EXPECT_EQ(form.farben, (QStringList{"Rot", "Blau"}));
}

} // namespace
} // namespace wexa::test
