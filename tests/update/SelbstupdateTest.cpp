#include "update/Selbstupdate.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "support/Testform.h"
#include "support/Testumgebung.h"
#include "update/Dateikopie.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <semaphore>
#include <unistd.h>

using namespace wexa;
using namespace wexa::plattform;
using wexa::update::Selbstupdate;

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

class Splash : public Ladeanzeige {
public:
    void setVersion(const QString&) override {}
    void setLadeText(const QString& t) override { texte << t; }
    void zeigen() override {}
    void entladen() override { ++entladen_; }
    QStringList texte;
    int entladen_ = 0;
};

const QDateTime alt(QDate(2026, 12, 1), QTime(8, 0));
const QDateTime neu(QDate(2026, 12, 10), QTime(8, 0));

QByteArray programmInhalt(char kennung, int größe = 4096) {
    QByteArray b("\x7f"
                 "ELF",
                 4);
    b += QByteArray(größe - 4, kennung);
    return b;
}

void anlegen(const QString& pfad, const QByteArray& inhalt, const QDateTime& geändert) {
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
    f.flush(); // a write left in the buffer would move the time again at close
    ASSERT_TRUE(f.setFileTime(geändert, QFileDevice::FileModificationTime));
}

QByteArray inhalt(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// A program folder (the fixture's) and a share with the master, the
// simulated platform on 12 December 2026, 10:00.
class Update : public test::Testumgebung {
protected:
    Update() {
        sim.uhr.setzen(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
        programm->hauptPfad = freigabe.path();
        programm->start.startzeit = 36000;
        programm->start.startdatumText = QStringLiteral("12.12.2026");
        programm->neuInDieserAusgabe = QStringLiteral("\r- Neues");
        anlegen(datei("Wexa"), programmInhalt('a'), alt);
    }
    Selbstupdate& su() {
        if (!m_su) {
            m_su = std::make_unique<Selbstupdate>(*programm, form, splash, systemordner.path() + "/Wexa",
                                                  [this] { ++beendet; });
            m_su->setFrist(frist);
        }
        return *m_su;
    }
    QString inFreigabe(const QString& name) const { return freigabe.path() + '/' + name; }
    QString inSystem(const QString& name) const { return systemordner.path() + "/Wexa/" + name; }
    void iniSchreiben(const QString& hauptpfadZeile) {
        schreibe("Wexa.ini",
                 ("Leistung= 100\r\n" + hauptpfadZeile + "\r\nQuoteAn= Falsch\r\nMeldungen_an= Wahr\r\n")
                     .toUtf8());
    }
    QString log() const { return zeilen("WexaLogger.txt").join('\n'); }
    void imLauf() {
        su();
        programm->start.formGeladen = sim.uhr.Now();
        programm->beschäftigt = false;
    }

    QTemporaryDir freigabe, systemordner;
    Splash splash;
    test::Testform form{*programm};
    int beendet = 0;
    int frist = 3000;
    std::unique_ptr<Selbstupdate> m_su;
};

TEST_F(Update, GleicheZeitBringtKeinUpdate) {
    iniSchreiben("HauptPfad= " + freigabe.path());
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), alt);
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_EQ(splash.texte, (QStringList{"Versions-Check", "fast Fertig..."}));
    EXPECT_TRUE(sim.starter.starts.isEmpty());
    EXPECT_FALSE(QFile::exists(datei("WexaBeta")));
    // The check read what start-up needs of Wexa.ini.
    EXPECT_EQ(programm->quoteZeile, "QuoteAn= Falsch");
}

TEST_F(Update, NeuererMasterStartetDenUpdater) {
    iniSchreiben("HauptPfad= " + freigabe.path() + "/");
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    EXPECT_TRUE(su().updatePrüfen());
    EXPECT_EQ(programm->hauptPfad, freigabe.path());
    EXPECT_TRUE(log().contains("Update gestartet am 12.12.2026 um 10:00:00 Uhr."));
    EXPECT_EQ(inhalt(datei("WexaBeta")), programmInhalt('a'));
    EXPECT_EQ(QFileInfo(datei("WexaBeta")).permissions() & 0x7777, QFileDevice::Permissions(0x7755));
    ASSERT_EQ(sim.starter.starts.size(), 1);
    EXPECT_EQ(sim.starter.starts[0].programm, datei("WexaBeta"));
    EXPECT_EQ(sim.starter.starts[0].argumente,
              (QStringList{"-update", "-StartDatum=12.12.2026", "-StartZeit=36000"}));
    EXPECT_TRUE(form.ereignisse.contains("Tray weg"));
    EXPECT_FALSE(form.ereignisse.contains("Gesamt"));
    // At start-up nothing is saved over the settings that are not loaded yet.
    EXPECT_TRUE(lies("Wexa.ini").startsWith("Leistung= 100"));
}

// The hourly check of a running program saves its settings before it ends,
// and does not fold the run into the totals: the new version goes on with it.
TEST_F(Update, ImLaufWerdenDieEinstellungenVorDemEndeGeschrieben) {
    imLauf();
    programm->einstellungen.leistung = 321;
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    EXPECT_TRUE(su().updatePrüfen());
    EXPECT_TRUE(zeilen("Wexa.ini").contains("Leistung= 321"));
    EXPECT_FALSE(form.ereignisse.contains("Gesamt"));
    EXPECT_EQ(sim.starter.starts.size(), 1);
}

// A program folder that cannot take WexaBeta, or a starter that fails: the
// program logs it and keeps running, without a box.
TEST_F(Update, OhneWexaBetaLäuftDasProgrammWeiter) {
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    QDir().mkdir(datei("WexaBeta")); // something in the way that no rename replaces
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_TRUE(log().contains("Update (kopieren Wexa -> WexaBeta)"));
    EXPECT_TRUE(sim.starter.starts.isEmpty());
    EXPECT_EQ(splash.texte.last(), "fast Fertig...");
    EXPECT_TRUE(QDir(ordner()).entryList(QDir::Hidden | QDir::Files).filter(".neu").isEmpty());

    QDir().rmdir(datei("WexaBeta"));
    sim.starter.gelingt = false;
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_TRUE(log().contains("Update (WexaBeta starten)"));
    EXPECT_FALSE(QFile::exists(datei("WexaBeta")));
}

TEST_F(Update, SchreibgeschützterProgrammordner) {
    if (geteuid() == 0) GTEST_SKIP() << "root schreibt überall";
    iniSchreiben("HauptPfad= " + freigabe.path());
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    QFile::setPermissions(ordner(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(su().updatePrüfen());
    QFile::setPermissions(ordner(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(sim.starter.starts.isEmpty());
    EXPECT_EQ(inhalt(datei("Wexa")), programmInhalt('a'));
}

// An installed copy leaves updating to the package manager.
TEST_F(Update, InstallierteKopieAktualisiertSichNicht) {
    sim.system.datei = "/usr/bin/Wexa";
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_TRUE(sim.starter.starts.isEmpty());
    imLauf();
    sim.dialoge.erwarte(
        sim::msgBox("Nix Update!",
                    "Diese Wexa ist als Paket installiert.\rSie wird über die Paketverwaltung "
                    "aktualisiert.",
                    vbInformation, vbOK));
    programm->aktionen.ausführen("UpdateStarten");
}

// A share whose stat hangs: the check gives up at the deadline, the next one
// starts no second worker while the first still hangs.
TEST_F(Update, HängenderHauptpfad) {
    frist = 150;
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    std::binary_semaphore frei(0);
    std::atomic<int> zugriffe = 0;
    su().vorFreigabezugriff = [&](const QString& pfad) {
        if (pfad.startsWith(freigabe.path()) && zugriffe++ == 0) frei.acquire();
    };
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_TRUE(su().zugriff().hängt());
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_EQ(su().zugriff().gestartet(), 1);
    EXPECT_TRUE(sim.starter.starts.isEmpty());

    frei.release();
    for (int i = 0; i < 200 && su().zugriff().hängt(); ++i)
        QThread::msleep(5);
    EXPECT_TRUE(su().updatePrüfen());
    EXPECT_EQ(su().zugriff().gestartet(), 3); // the stat and the copy to WexaBeta
}

// The updater copy: waits for the old program to let go, replaces Wexa
// atomically, synchronises and starts the new version with the start values.
TEST_F(Update, UpdaterErsetztWexaUndStartetDieNeueVersion) {
    sim.system.name = "WexaBeta";
    programm->befehlszeile = "-update -StartDatum=12.12.2026 -StartZeit=36000";
    sim.system.laufendNoch["Wexa"] = 3;
    anlegen(inFreigabe("Wexa"), programmInhalt('b', 300000), neu);
    anlegen(inFreigabe("WexaDateien/hilfe.txt"), "Hilfe", neu);
    EXPECT_TRUE(su().updatePrüfen());
    EXPECT_EQ(sim.system.laufendNoch["Wexa"], 0);
    EXPECT_EQ(inhalt(datei("Wexa")), programmInhalt('b', 300000));
    const QFileInfo wexa(datei("Wexa"));
    EXPECT_EQ(wexa.lastModified(), neu);
    EXPECT_TRUE(wexa.permissions() & QFileDevice::ExeOther);
    EXPECT_EQ(inhalt(datei("hilfe.txt")), "Hilfe");
    EXPECT_TRUE(log().contains("Neue Dateien runtergeladen: hilfe.txt"));
    ASSERT_EQ(sim.starter.starts.size(), 1);
    EXPECT_EQ(sim.starter.starts[0].programm, datei("Wexa"));
    EXPECT_EQ(sim.starter.starts[0].argumente,
              (QStringList{"-noQuote", "-StartDatum=12.12.2026", "-StartZeit=36000"}));
    EXPECT_EQ(splash.texte, (QStringList{"Update läuft...", "DateiUpdate", "Update läuft..."}));
}

// The master changes (or its share goes) while it is copied, and then is no
// program at all: the old Wexa stays whole until a good copy is complete.
TEST_F(Update, UpdaterBehältDasAlteWexaBisDieKopieStimmt) {
    sim.system.name = "WexaBeta";
    programm->befehlszeile = "-update";
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    int zugriffe = 0;
    su().vorFreigabezugriff = [&](const QString& pfad) {
        // The second access is the copy, after the stat saw the full size.
        if (pfad == inFreigabe("Wexa") && ++zugriffe == 2) QFile::resize(pfad, 100);
    };
    QList<QByteArray> während;
    sim.dialoge.währendBox = [&] {
        während << inhalt(datei("Wexa"));
        if (während.size() == 1) anlegen(inFreigabe("Wexa"), "kein Programm", neu);
        if (während.size() == 2) anlegen(inFreigabe("Wexa"), programmInhalt('c'), neu);
    };
    auto fehler = sim::msgBox("WexaBeta - Fatal Error bei: Neue Daten kopieren", {}, vbCritical, vbOK);
    fehler.textPrüfen = false;
    sim.dialoge.erwarte(fehler);
    sim.dialoge.erwarte(fehler);
    EXPECT_TRUE(su().updatePrüfen());
    EXPECT_EQ(während, (QList<QByteArray>{programmInhalt('a'), programmInhalt('a')}));
    EXPECT_EQ(inhalt(datei("Wexa")), programmInhalt('c'));
    EXPECT_TRUE(log().contains("Update (Neue Daten kopieren)"));
    EXPECT_TRUE(log().contains("kein Linux-Programm"));
    ASSERT_EQ(sim.starter.starts.size(), 1);
    EXPECT_EQ(sim.starter.starts[0].argumente, QStringList{"-noQuote"});
    EXPECT_TRUE(QDir(ordner()).entryList(QDir::Hidden | QDir::Files).filter(".neu").isEmpty());
}

// Download when the share's copy is newer (or there is none here), upload
// when the local one is newer and larger; never the workstation's own files,
// links or folders.
TEST_F(Update, DateiUpdateGleichtBeideOrdnerAb) {
    const QDateTime mitte(QDate(2026, 12, 5), QTime(8, 0));
    anlegen(inFreigabe("WexaDateien/neu.txt"), "vom Server", neu);
    anlegen(inFreigabe("WexaDateien/älter.txt"), "kurz", alt);
    anlegen(datei("älter.txt"), "lokal und länger", mitte);
    anlegen(inFreigabe("WexaDateien/klein.txt"), "Server, lang", alt);
    anlegen(datei("klein.txt"), "kurz", mitte);
    anlegen(inFreigabe("WexaDateien/gleich.txt"), "gleich", mitte);
    anlegen(datei("gleich.txt"), "gleich", mitte);
    anlegen(inFreigabe("WexaDateien/Wexa.ini"), "HauptPfad= /anderswo", neu);
    anlegen(datei("Wexa.ini"), "Leistung= 100 und viel mehr Text", neu.addDays(1));
    anlegen(inFreigabe("WexaDateien/Wexa"), programmInhalt('z'), neu);
    anlegen(inFreigabe("WexaDateien/.versteckt"), "v", neu);
    QDir().mkpath(inFreigabe("WexaDateien/Unterordner"));
    QFile::link("/etc/hostname", inFreigabe("WexaDateien/verweis"));
    anlegen(inFreigabe("SystemDateien/treiber.dat"), "sys", neu);

    su().DateiUpdate();
    EXPECT_EQ(lies("neu.txt"), "vom Server");
    EXPECT_EQ(QFileInfo(datei("neu.txt")).lastModified(), neu);
    EXPECT_EQ(inhalt(inFreigabe("WexaDateien/älter.txt")), "lokal und länger");
    EXPECT_EQ(inhalt(inFreigabe("WexaDateien/klein.txt")), "Server, lang");
    EXPECT_EQ(lies("klein.txt"), "kurz");
    EXPECT_EQ(lies("Wexa.ini"), "Leistung= 100 und viel mehr Text");
    EXPECT_EQ(inhalt(inFreigabe("WexaDateien/Wexa.ini")), "HauptPfad= /anderswo");
    EXPECT_EQ(inhalt(datei("Wexa")), programmInhalt('a'));
    EXPECT_EQ(lies(".versteckt"), "v");
    EXPECT_FALSE(QFileInfo::exists(datei("verweis")));
    EXPECT_FALSE(QFileInfo::exists(datei("Unterordner")));
    EXPECT_EQ(inhalt(inSystem("treiber.dat")), "sys");
    const QStringList l = zeilen("WexaLogger.txt");
    EXPECT_TRUE(l.contains("Neue Dateien runtergeladen: treiber.dat, .versteckt, neu.txt") ||
                l.contains("Neue Dateien runtergeladen: treiber.dat, neu.txt, .versteckt"))
        << log().toStdString();
    EXPECT_TRUE(l.contains("Neuere lokale Dateien hochgeladen: älter.txt"));

    // A second pass finds nothing to do.
    QFile::remove(datei("WexaLogger.txt"));
    su().DateiUpdate();
    EXPECT_FALSE(log().contains("Dateien"));
}

TEST_F(Update, DateiUpdateOhneUpdateordner) {
    su().DateiUpdate();
    EXPECT_TRUE(log().contains("DateiUpdate findet SystemDateiUpdateordner nicht"));
    EXPECT_TRUE(log().contains("DateiUpdate findet WexaDateiUpdateordner nicht"));
    EXPECT_FALSE(QFileInfo::exists(inFreigabe("WexaDateien")));
    // On the master itself the folders are created.
    programm->hauptPfad = ordner();
    su().DateiUpdate();
    EXPECT_TRUE(log().contains("WexaDateien-Ordner wurde erstellt"));
    EXPECT_TRUE(QFileInfo(datei("WexaDateien")).isDir());
}

// The new version's first start removes WexaBeta once it has ended and
// reports the update; the release notes only while the notice is wanted.
TEST_F(Update, NachDemUpdate) {
    for (const bool meldung : {true, false}) {
        SCOPED_TRACE(meldung);
        anlegen(datei("WexaBeta"), programmInhalt('a'), alt);
        QFile::remove(datei("WexaLogger.txt"));
        form.meldungen.clear();
        programm->befehlszeile = "-noQuote -StartDatum=12.12.2026 -StartZeit=36000";
        programm->windowsBenutzer = "anna";
        programm->updateMeldungAn = meldung;
        sim.system.laufendNoch["WexaBeta"] = 2;
        if (meldung)
            sim.dialoge.erwarte(sim::msgBox("Neu in dieser Version", "\r- Neues", vbInformation, vbOK));
        su().updateAufräumen();
        EXPECT_FALSE(QFileInfo::exists(datei("WexaBeta")));
        EXPECT_EQ(form.meldungen, QStringList{"Update ausführen|abgeschlossen|2000"});
        EXPECT_EQ(zeilen("Wexa.ini").last(), "Update erfolgreich am 12.12.2026 um 10:00:00");
        EXPECT_EQ(
            QString::fromUtf8(inhalt(inFreigabe("Geloggt/Up-Data.txt"))).split("\r\n").at(meldung ? 0 : 1),
            "ARBEITSPLATZ (anna) auf Version " + Version::text() + " am 12.12.2026 um 10:00:00 Uhr.");
        EXPECT_TRUE(
            log().contains("Update am 12.12.2026 um 10:00:00 Uhr auf Version " + Version::text() + "."));
    }
}

// A WexaBeta left behind, found by an ordinary start, is no update to report.
TEST_F(Update, AlterWexaBetaOhneUpdateBleibtStill) {
    anlegen(datei("WexaBeta"), programmInhalt('a'), alt);
    programm->befehlszeile = "";
    su().updateAufräumen();
    EXPECT_TRUE(form.meldungen.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(inFreigabe("Geloggt/Up-Data.txt")));
}

// "HauptPfad=/mnt/w" without the blank reads as the whole line: the prompt
// asks, and at start-up only the main-path line is rewritten.
TEST_F(Update, HauptpfadAbfrageBeimStart) {
    iniSchreiben("HauptPfad=/mnt/w");
    anlegen(inFreigabe("Wexa"), programmInhalt('a'), alt);
    const QString frage =
        "Hauptpfad konnte nicht aus der Wexa.ini ermittelt werden!\rBitte neuen Pfad "
        "eingeben.\r(Geladener Pfad: HauptPfad=/mnt/w)\r\rUpdate deaktivieren: ohne Änderungen auf "
        "OK klicken!";
    sim.dialoge.erwarte(sim::inputBox("Fatal Error", frage, freigabe.path() + "/"));
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_EQ(programm->hauptPfad, freigabe.path());
    EXPECT_EQ(zeilen("Wexa.ini"), (QStringList{"Leistung= 100", "HauptPfad= " + freigabe.path(),
                                               "QuoteAn= Falsch", "Meldungen_an= Wahr"}));

    // Cancelled at start-up the program ends; in a running program in order.
    iniSchreiben("HauptPfad=/mnt/w");
    sim.dialoge.erwarte(sim::inputBox("Fatal Error", frage, ""));
    EXPECT_TRUE(su().updatePrüfen());
    imLauf();
    programm->hauptPfad = "mnt/w";
    sim.dialoge.erwarte(
        sim::inputBox("Fatal Error", QString(frage).replace("HauptPfad=/mnt/w", "mnt/w"), ""));
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_EQ(beendet, 1);

    // Only separators: the root once cleaned, which is no main path either.
    programm->hauptPfad = "///";
    sim.dialoge.erwarte(sim::inputBox("Fatal Error", QString(frage).replace("HauptPfad=/mnt/w", "///"),
                                      freigabe.path() + "//"));
    EXPECT_FALSE(su().updatePrüfen());
    EXPECT_EQ(programm->hauptPfad, freigabe.path());
}

TEST_F(Update, HostpfadÄndern) {
    imLauf();
    const QString frage =
        "Bitte neuen Hostpfad (Quelle für neue Version) eingeben.\rMomentan eingestellter Pfad:";
    const QString format = "Pfad entspricht nicht dem gültigen Format (z.B. C:\\Update)!\rEingegeben: ";
    sim.dialoge.erwarte(sim::inputBox("Updateeinstellungskasten", frage, "/"));
    sim.dialoge.erwarte(sim::msgBox("Fatal Error", format + "/", vbExclamation, vbOK));
    sim.dialoge.erwarte(sim::inputBox("Updateeinstellungskasten", frage, "mnt/w"));
    sim.dialoge.erwarte(sim::msgBox("Fatal Error", format + "mnt/w", vbExclamation, vbOK));
    sim.dialoge.erwarte(sim::inputBox("Updateeinstellungskasten", frage, "/mnt/w/"));
    programm->aktionen.ausführen("HPändern");
    EXPECT_EQ(programm->hauptPfad, "/mnt/w");
    EXPECT_TRUE(zeilen("Wexa.ini").contains("HauptPfad= /mnt/w"));
    EXPECT_EQ(form.meldungen, QStringList{"Updatepfad|geändert|2000"});

    // Cancel changes nothing.
    sim.dialoge.erwarte(sim::inputBox("Updateeinstellungskasten", frage, ""));
    programm->aktionen.ausführen("HPändern");
    EXPECT_EQ(programm->hauptPfad, "/mnt/w");

    // The file manager opens the main path with the master selected.
    programm->aktionen.ausführen("UpdateOrdner");
    ASSERT_EQ(sim.starter.starts.size(), 1);
    EXPECT_EQ(sim.starter.starts[0].argumente, QStringList{"/mnt/w/Wexa"});
}

TEST_F(Update, UpdateStartenOhneNeuereVersion) {
    imLauf();
    anlegen(inFreigabe("Wexa"), programmInhalt('a'), alt);
    for (const int versuch : {0, 1}) {
        sim.dialoge.erwarte(sim::msgBox("Fragen kostet ja nix...",
                                        QStringLiteral("Update ausführen?\rAktuelle Version: %1.%2  Rev. %3\r"
                                                       "Updateversuche bisher: %4")
                                            .arg(Version::major())
                                            .arg(Version::minor())
                                            .arg(Version::revision())
                                            .arg(versuch),
                                        vbYesNo | vbQuestion, vbYes));
        sim.dialoge.erwarte(sim::msgBox("Nix Update!",
                                        "Leider keine aktuellere Version vorhanden.\rSpäter vielleicht...",
                                        vbInformation, vbOK));
        programm->aktionen.ausführen("UpdateStarten");
    }
    EXPECT_EQ(programm->updateVersuche, 2u);
    EXPECT_EQ(form.farben, (QStringList{"Rot", "Blau", "Rot", "Blau"}));
    EXPECT_EQ(form.meldungen.first(), "Neuere Version wird gesucht...|UPDATE|1000");
    EXPECT_TRUE(sim.starter.starts.isEmpty());

    // With a newer master the program ends for the updater.
    anlegen(inFreigabe("Wexa"), programmInhalt('b'), neu);
    auto frage = sim::msgBox("Fragen kostet ja nix...", {}, vbYesNo | vbQuestion, vbYes);
    frage.textPrüfen = false;
    sim.dialoge.erwarte(frage);
    programm->aktionen.ausführen("UpdateStarten");
    EXPECT_TRUE(form.beendet);
    EXPECT_EQ(sim.starter.starts.size(), 1);
    EXPECT_EQ(programm->updateVersuche, 2u);
}
