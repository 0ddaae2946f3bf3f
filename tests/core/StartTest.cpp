/*
 * Drives the start-up and shut-down sequence of Startablauf in a simulated environment; programm,
 * the sim clock, dialogs, windows and files come from Testumgebung. Each test sets a command line
 * and calls Main, which reads the options, checks for another instance, loads the ini file,
 * reports progress to the Splash recorder and loads the Testform. Expected message boxes must be
 * queued on sim.dialoge before the call that shows them. The end path runs through
 * Form_QueryUnload and Exit_Click; in the later tests close requests arrive through a socket pair
 * on the event loop while other shut-down steps are still waiting.
 */
#include "core/Start.h"
#include "core/Befehlszeile.h"
#include "core/Programm.h"
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

using namespace wexa;
using namespace wexa::plattform;
using wexa::test::Testform;
using wexa::test::Testumgebung;

namespace {

// Records what the start sequence reports to the load display, so tests can compare the version
// text, the order of progress texts and whether the display is still shown at the end.
class Splash : public Ladeanzeige {
public:
    void setVersion(const QString& t) override { version = t; }
    void setLadeText(const QString& t) override { texte << t; }
    void zeigen() override { sichtbar = true; }
    void entladen() override { sichtbar = false; }
    QString version;
    QStringList texte;
    bool sichtbar = false;
};

} // namespace

// form, splash and ablauf are built in declaration order, and ablauf takes references to the two
// before it, so both must stay declared above it.
class Start : public Testumgebung {
protected:
    // The connection name feeds a menu text, the main path is emptied so each start must work it
    // out again, and the clock is pinned so log lines and greetings are predictable.
    Start() : form(*programm), ablauf(*programm, form, splash) {
        form.verbindung = QStringLiteral("LAN");
        programm->hauptPfad.clear();
        sim.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)));
    }
    // The command line must be set on the program before Main reads it; the result is false where
    // the start stops early, as after help, a declined second instance or a fatal box.
    bool starte(const QString& befehlszeile) {
        programm->befehlszeile = befehlszeile;
        return ablauf.Main();
    }
    QStringList log() { return zeilen(QStringLiteral("WexaLogger.txt")); }
    Testform form;
    Splash splash;
    Startablauf ablauf;
};

TEST_F(Start, hilfeZeigtParameterUndEndet) {
    sim.dialoge.erwarte(sim::msgBox(
        QStringLiteral("Hilfe-Kontext von Wexa (Wexa.exe -?)"),
        QStringLiteral(
            "Parameter für Wexa.exe:\r\r-?\t\t\tZeigt diese Meldung an.\r-noQuote\t\t\tUnderdrückt die "
            "DailyQuotes, z.B. nach Updates.\r-update\t\t\tUpdate wurde gestartet.\r-Delay=[ms]\t\t\tZeit "
            "in ms, Wartezeit beim Wexastart 0-30000ms. (Für Autostart)\r-StartDatum=[Datum]\tÄndert das "
            "Startdatum von Wexa.\r-StartZeit=[Zeit (in ms)]\tÄndert die Startzeit von Wexa."),
        vbInformation, vbOK));
    // The slash form is accepted as well as the dash form shown in the box, and help ends the
    // start before anything is logged.
    EXPECT_FALSE(starte(QStringLiteral("/?")));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Start, normalerStartSchreibtZeilenUndLädtDasHauptformular) {
    ASSERT_TRUE(starte(QString()));
    // A fresh log starts with a separator of 24 dashes, followed by the start line with user, date
    // and time.
    EXPECT_EQ(log(), (QStringList{QString(24, QLatin1Char('-')),
                                  QStringLiteral("Gestartet von anna am 02.03.2026 um 09:00:00 Uhr.")}));
    EXPECT_EQ(programm->hauptPfad, ordner());
    EXPECT_EQ(splash.version, QStringLiteral("Wexa %1.%2  Rev. %3")
                                  .arg(Version::major())
                                  .arg(Version::minor())
                                  .arg(Version::revision()));
    // The progress texts arrive in this order, one per load step, and the display is hidden again
    // once the load is done.
    EXPECT_EQ(splash.texte, (QStringList{QStringLiteral("ist am laden..."), QStringLiteral("<Autostart?>"),
                                         QStringLiteral("<Letzter.ini>"), QStringLiteral("<Wexa.ini>"),
                                         QStringLiteral("Synchronize"), QStringLiteral("<Internet?>"),
                                         QStringLiteral("<Initialize>")}));
    EXPECT_FALSE(splash.sichtbar);
    EXPECT_FALSE(programm->beschäftigt);
    EXPECT_EQ(programm->aktuellerBenutzer, QStringLiteral("ARBEITSPLATZ"));
    EXPECT_EQ(programm->menü.BenutzersteuerungAnz, QStringLiteral("Benutzer 'ARBEITSPLATZ' wechseln"));
    EXPECT_EQ(programm->menü.User, QStringLiteral("Aktuellen Windows-Benutzer (anna) abmelden"));
    EXPECT_EQ(programm->menü.mnInternetVerbindung, QStringLiteral("Internetverbindung über LAN"));
    EXPECT_EQ(programm->benutzungenHeute, 1);
    EXPECT_EQ(programm->einstellungen.quoteNr, 1);
    EXPECT_EQ(programm->start.startzeitText, QStringLiteral("9:00:00"));
    EXPECT_EQ(programm->intervalle[Timer1Platz], 500);
    EXPECT_EQ(programm->intervalle[Timer5Platz], 10000);
    // The icon turns red while loading and blue when done, and the greeting matches the pinned
    // morning clock.
    EXPECT_EQ(form.ereignisse, (QStringList{QStringLiteral("Farbe Rot"), QStringLiteral("Timer aus"),
                                            QStringLiteral("Timer an"),
                                            QStringLiteral("Meldung Guten Morgen|ARBEITSPLATZ!|2000"),
                                            QStringLiteral("Farbe Blau")}));
    const QStringList ini = zeilen(QStringLiteral("Wexa.ini"));
    EXPECT_TRUE(ini.contains(QStringLiteral("Geöffnet am 02.03.2026 um 09:00:00")));
    EXPECT_TRUE(ini.contains(QStringLiteral("Ausgewertet um 09:00:00")));
}

TEST_F(Start, zweiteInstanzFragtUndHoltDieErsteNachVorn) {
    // Another instance is running, and a window is registered under the program's title.
    sim.system.andereInstanz = true;
    sim.fenster.fenster[QStringLiteral("Wexa")] = 4711;
    const QString frage = QStringLiteral("Wexa ist bereits geöffnet!\r(Pfad: ") + ordner() +
                          QStringLiteral(")\rSoll trotzdem eine weitere Instanz gestartet werden?");
    const int stil = vbYesNo | vbMsgBoxSetForeground;
    // No: the running instance is asked to come forward, and that is all.
    sim.dialoge.erwarte(sim::msgBox(QStringLiteral("Unerwünschter Benutzereingriff"), frage, stil, vbNo));
    EXPECT_FALSE(starte(QString()));
    // The first instance answered the call, so no window had to be brought forward.
    EXPECT_EQ(sim.system.instanzRufe, 1);
    EXPECT_TRUE(sim.fenster.vorgeholt.isEmpty());
    EXPECT_TRUE(log().isEmpty());

    // One that does not answer is looked for by its window.
    sim.system.ersteAntwortet = false;
    sim.dialoge.erwarte(sim::msgBox(QStringLiteral("Unerwünschter Benutzereingriff"), frage, stil, vbNo));
    EXPECT_FALSE(starte(QString()));
    // instanzRufe counts across all three starts, because sim is shared by them.
    EXPECT_EQ(sim.system.instanzRufe, 2);
    EXPECT_EQ(sim.fenster.vorgeholt, QList<Fensterkennung>{4711});

    // Only Yes lets this second instance go on starting.
    sim.dialoge.erwarte(sim::msgBox(QStringLiteral("Unerwünschter Benutzereingriff"), frage, stil, vbYes));
    EXPECT_TRUE(starte(QString()));
}

TEST_F(Start, verzögerungUndStartwerteAusDerBefehlszeile) {
    // Values are cut to whole milliseconds and kept only from 101 to 29999. So 101.9 gives 101,
    // while 100, "100 .5" and 30000 all give 0. The key matches in any case, and in the last row a
    // letter whose lower case is longer must not shift the place where the value is read.
    const struct {
        const char* zeile;
        int ms;
    } fälle[] = {{"-Delay=100", 0},
                 {"-Delay=101", 101},
                 {"-Delay=100 .5", 0},
                 {"-Delay=101.9", 101},
                 {"-Delay=30000", 0},
                 {"-delay=2000", 2000},
                 {"-Delay=5000 -noQuote", 5000},
                 {"-Delay=", 0},
                 {"-Delay=29999", 29999},
                 {"x", 0},
                 {"İ -Delay=2000", 2000}};
    for (const auto& f : fälle)
        EXPECT_EQ(befehlszeile::verzögerung(QString::fromUtf8(f.zeile)), f.ms) << f.zeile;

    const QLocale de(QLocale::German, QLocale::Germany);
    const QDate heute(2026, 3, 2);
    // A start date alone is not enough; both values must be given.
    EXPECT_FALSE(befehlszeile::startwerte(QStringLiteral("-StartDatum=01.02.2026"), de, heute));
    // Keys match in any case, and the time is read with the locale's decimal comma.
    const auto w = befehlszeile::startwerte(
        QStringLiteral("-noQuote -startdatum=01.02.2026 -StartZeit=3723,5"), de, heute);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->datum, QStringLiteral("01.02.2026"));
    EXPECT_FLOAT_EQ(w->zeit, 3723.5f);
    // Letters whose capitals are longer ("ß" → "SS") must not shift the values.
    const auto mitSz =
        befehlszeile::startwerte(QStringLiteral("Maß -StartDatum=01.02.2026 -StartZeit=100"), de, heute);
    ASSERT_TRUE(mitSz);
    EXPECT_EQ(mitSz->datum, QStringLiteral("01.02.2026"));
    EXPECT_FLOAT_EQ(mitSz->zeit, 100.0f);

    const qint64 vorher = sim.uhr.geschlafenMs();
    // 3723 seconds is 1 h 2 min 3 s, shown as 1:02:03, and the delay passes on the simulated
    // clock.
    ASSERT_TRUE(starte(QStringLiteral("-Delay=101 -StartDatum=01.02.2026 -StartZeit=3723")));
    EXPECT_GE(sim.uhr.geschlafenMs() - vorher, 101);
    EXPECT_EQ(programm->start.startdatumText, QStringLiteral("01.02.2026"));
    EXPECT_EQ(programm->start.startzeitText, QStringLiteral("1:02:03"));
}

TEST_F(Start, startwerteAußerhalbIhrerBereicheWerdenVerworfenUndProtokolliert) {
    const QLocale de(QLocale::German, QLocale::Germany);
    const QDate heute(2026, 3, 2);
    // The time must lie from 0 to below 86400 seconds, so 86399,5 passes but 86399,9999 does not.
    // The date must be a real day no later than today, so the next day, a far-off year, 31
    // February and words are refused. A rejection fills the reason text, and only a rejection
    // does.
    const struct {
        const char* datum;
        const char* zeit;
        bool gilt;
    } fälle[] = {{"02.03.2026", "0", true},      {"02.03.2026", "86399,5", true},
                 {"02.03.2026", "86400", false}, {"02.03.2026", "86399,9999", false},
                 {"02.03.2026", "-1", false},    {"02.03.2026", "-8640000", false},
                 {"02.03.2026", "1e30", false},  {"02.03.2026", "1E300", false},
                 {"02.03.2026", "nan", false},   {"02.03.2026", "abc", false},
                 {"03.03.2026", "100", false},   {"01.01.9999", "100", false},
                 {"31.02.2026", "100", false},   {"gestern", "100", false}};
    for (const auto& f : fälle) {
        const QString zeile = QStringLiteral("-StartDatum=%1 -StartZeit=%2")
                                  .arg(QString::fromLatin1(f.datum), QString::fromLatin1(f.zeit));
        QString verworfen;
        const auto w = befehlszeile::startwerte(zeile, de, heute, &verworfen);
        EXPECT_EQ(w.has_value(), f.gilt) << zeile.toStdString();
        EXPECT_EQ(verworfen.isEmpty(), f.gilt) << zeile.toStdString();
    }

    // At start-up both stay as they were, and the log says why.
    ASSERT_TRUE(starte(QStringLiteral("-StartDatum=01.02.2026 -StartZeit=1e30")));
    EXPECT_EQ(programm->start.startdatumText, QStringLiteral("02.03.2026"));
    EXPECT_EQ(programm->start.startzeitText, QStringLiteral("9:00:00"));
    EXPECT_TRUE(log()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Fehler: Startwerte ungültig, ignoriert, Nr. 0, "
                                             "-StartDatum=01.02.2026 -StartZeit=1e30, am ")))
        << log().join(QLatin1Char('\n')).toStdString();
}

TEST_F(Start, ohneStartzeilenBeiNoquoteUndBeimUpdater) {
    // The restart after an update keeps the stored main path (its users live there).
    schreibe(QStringLiteral("Wexa.ini"), "HauptPfad= /srv/wexa\r\n");
    // With the option in lower case no start lines are logged, and the blank in front of the
    // stored path is dropped.
    ASSERT_TRUE(starte(QStringLiteral("-noquote")));
    EXPECT_TRUE(log().isEmpty());
    EXPECT_EQ(programm->hauptPfad, QStringLiteral("/srv/wexa"));

    // A different process name makes the start report a failed update and stop, again without any
    // log lines.
    sim.system.name = QStringLiteral("WexaBeta");
    sim.dialoge.erwarte(
        sim::msgBox(QStringLiteral("Programmschwäche"),
                    QStringLiteral("Update fehlgeschlagen, Wexa bitte neu starten.\rDie aktualisierte "
                                   "Wexa.exe wurde vermutlich nicht gestartet."),
                    vbExclamation, vbOK));
    EXPECT_FALSE(starte(QString()));
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(Start, einStartOhneQuotefensterBehältDieGespeicherteQuotenummer) {
    // The stored number is kept as read, negatives included, while an unreadable or missing entry
    // gives 1.
    const std::pair<QByteArray, qint16> fälle[] = {
        {"HauptPfad= /srv/wexa\r\nQuoteNr= 42\r\n", 42},
        {"HauptPfad= /srv/wexa\r\nquotenr= -3\r\n", -3},
        // Unreadable: the list starts again rather than converting the text twice.
        {"HauptPfad= /srv/wexa\r\nQuoteNr= abc\r\n", 1},
        {"HauptPfad= /srv/wexa\r\n", 1},
    };
    for (const auto& [ini, nr] : fälle) {
        schreibe(QStringLiteral("Wexa.ini"), ini);
        ASSERT_TRUE(starte(QStringLiteral("-noQuote")));
        EXPECT_EQ(programm->einstellungen.quoteNr, nr) << ini.constData();
    }
}

TEST_F(Start, hauptpfadAusWexaIni) {
    // Trailing blanks, a doubled slash and a backslash before the final slash are all removed.
    for (const char* zeile :
         {"HauptPfad= /srv/wexa/ ", "HauptPfad= /srv/wexa//", "HauptPfad= /srv/wexa\\/"}) {
        schreibe(QStringLiteral("Wexa.ini"), QByteArray("Leistung= 1\r\n") + zeile + "\r\n");
        ASSERT_TRUE(starte(QString())) << zeile;
        EXPECT_EQ(programm->hauptPfad, QStringLiteral("/srv/wexa")) << zeile;
    }
}

TEST_F(Start, hauptpfadAusWexaIniMitNurCrAlsZeilenende) {
    // Lines ending in a bare carriage return are split just like CR LF lines.
    schreibe(QStringLiteral("Wexa.ini"),
             "Leistung= 1\rHauptPfad= /srv/wexa\rkWh_Gesamt= 5\rBenutzer= bert\r");
    ASSERT_TRUE(starte(QString()));
    EXPECT_EQ(programm->hauptPfad, QStringLiteral("/srv/wexa"));
}

TEST_F(Start, hauptpfadMitSteuerzeichenBeendetDenStart) {
    schreibe(QStringLiteral("Wexa.ini"), "HauptPfad= /srv/we\x01xa\r\n");
    // The fatal box shows the command line, a semicolon and then the offending path; here the
    // command line is empty.
    sim.dialoge.erwarte(sim::msgBox(
        QStringLiteral("Fatal Error"),
        QStringLiteral("Falscher Updateparameter, bitte folgendermaßen angeben: (Beispiel)\r-update "
                       "K:\\Alle\\KALVEK\\Wexa [ohne abschließenden Backslash]\rAngegeben: ; /srv/we\x01xa"),
        vbCritical, vbOK));
    EXPECT_FALSE(starte(QString()));
}

TEST_F(Start, leererHauptpfadBeendetDenStart) {
    schreibe(QStringLiteral("Wexa.ini"), "HauptPfad= \r\n");
    // With an empty path, only the command line stands before the separator.
    sim.dialoge.erwarte(sim::msgBox(
        QStringLiteral("Fatal Error"),
        QStringLiteral("Falscher Updateparameter, bitte folgendermaßen angeben: (Beispiel)\r-update "
                       "K:\\Alle\\KALVEK\\Wexa [ohne abschließenden Backslash]\rAngegeben: -Delay=1; "),
        vbCritical, vbOK));
    EXPECT_FALSE(starte(QStringLiteral("-Delay=1")));
}

// A drive path kept from an older installation cannot be reached here: the
// start goes on in the program folder, says so once in the log, and keeps the
// file's other values.
TEST_F(Start, hauptpfadDerNichtAbsolutIstGiltAlsProgrammordner) {
    // A drive letter, a network share and a relative path all count as not absolute.
    for (const char* wert : {"K:\\Alle\\KALVEK\\Wexa", "K:\\Alle\\", "\\\\server\\wexa", "wexa/relativ"}) {
        SCOPED_TRACE(wert);
        // Each round starts a new log so its single hint can be counted.
        QFile::remove(datei(QStringLiteral("WexaLogger.txt")));
        programm->hauptPfad.clear();
        schreibe(QStringLiteral("Wexa.ini"),
                 QByteArray("HauptPfad= ") + wert + "\r\nLeistung= 300\r\nPreis= 31\r\n");
        ASSERT_TRUE(starte(QStringLiteral("-noQuote")));
        EXPECT_EQ(programm->hauptPfad, ordner());
        EXPECT_FLOAT_EQ(programm->einstellungen.leistung, 300);
        EXPECT_FLOAT_EQ(programm->einstellungen.preis, 31);
        const QStringList hinweise =
            log().filter(QStringLiteral("Fehler: Hauptpfad ermitteln vor DateiUpdate"));
        ASSERT_EQ(hinweise.size(), 1);
        QString gespeichert = QString::fromUtf8(wert);
        // The log shows the stored value without its final backslash.
        if (gespeichert.endsWith(QLatin1Char('\\'))) gespeichert.chop(1);
        EXPECT_TRUE(hinweise[0].contains(gespeichert)) << hinweise[0].toStdString();
    }
}

TEST_F(Start, lesefehlerBeimHauptpfadWirdProtokolliert) {
    // Exists, but cannot be read as a file.
    QDir(ordner()).mkdir(QStringLiteral("Wexa.ini"));
    // The settings load tells the user, and nothing replaces the file.
    sim.dialoge.erwarte(sim::msgBox(
        QStringLiteral("Fatal Error"),
        QStringLiteral(
            "Wexa.ini ist vorhanden, kann aber nicht gelesen werden (evtl. keine Zugriffsrechte).\r"
            "Die Einstellungen daraus werden nicht geladen, und Wexa.ini wird bis zum Ende von Wexa "
            "nicht überschrieben."),
        vbCritical, vbOK));
    ASSERT_TRUE(starte(QStringLiteral("-noQuote")));
    const QStringList fehler =
        log().filter(QStringLiteral("Fehler: Hauptpfad ermitteln vor DateiUpdate, Nr. 75, "));
    EXPECT_EQ(fehler.size(), 1) << log().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(programm->hauptPfad, ordner());
}

// A log-out while a start-up box waits for an answer: the box closes and the
// program ends; before the load nothing is written.
TEST_F(Start, endeWährendEinerStartboxSchließtSieUndBeendet) {
    // Asks for an end as a session close would, from inside whichever box is open at that moment.
    const auto sitzungEndet = [this] {
        int cancel = 0;
        ablauf.Form_QueryUnload(cancel, static_cast<int>(Schließmodus::Sitzungsende));
    };
    sim.dialoge.währendBox = sitzungEndet;

    // The help box.
    sim.dialoge.erwarte({QStringLiteral("Hilfe-Kontext von Wexa (Wexa.exe -?)"),
                         {},
                         vbInformation,
                         vbOK,
                         {},
                         false,
                         false,
                         false});
    EXPECT_FALSE(starte(QStringLiteral("-?")));
    // The help box was closed by the request rather than answered.
    EXPECT_EQ(sim.dialoge.schließungen, 1);

    // The second-start question, which the user would have answered "Ja":
    // closed, it neither starts a second instance nor calls the first.
    sim.system.andereInstanz = true;
    sim.dialoge.erwarte({QStringLiteral("Unerwünschter Benutzereingriff"),
                         {},
                         vbYesNo | vbMsgBoxSetForeground,
                         vbYes,
                         {},
                         false,
                         false,
                         false});
    // Although the queued answer is Yes, the closed box neither starts nor calls the first
    // instance. Because the load never ran, there is no log, no ini file and no form end.
    EXPECT_FALSE(starte(QString()));
    EXPECT_EQ(sim.dialoge.schließungen, 2);
    EXPECT_EQ(sim.system.instanzRufe, 0);
    EXPECT_TRUE(log().isEmpty());
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Wexa.ini"))));
    EXPECT_FALSE(form.beendet);
}

TEST_F(Start, endeWährendDesLadefehlersBeendetGeordnetOhneDieDateiZuÜberschreiben) {
    // Exists, but cannot be read: its box opens during the load.
    QDir(ordner()).mkdir(QStringLiteral("Wexa.ini"));
    sim.dialoge.erwarte({QStringLiteral("Fatal Error"), {}, vbCritical, vbOK, {}, false, false, false});
    // The hook removes itself first, so the boxes of the shut-down do not trigger the request
    // again.
    sim.dialoge.währendBox = [this] {
        sim.dialoge.währendBox = nullptr;
        int cancel = 0;
        ablauf.Form_QueryUnload(cancel, static_cast<int>(Schließmodus::Sitzungsende));
    };
    // Main still reports a start. The end it runs writes one end line and leaves the unreadable
    // ini folder in place.
    ASSERT_TRUE(starte(QStringLiteral("-noQuote")));
    EXPECT_EQ(sim.dialoge.schließungen, 1);
    EXPECT_TRUE(form.beendet);
    EXPECT_EQ(log().filter(QStringLiteral("Beendet")).size(), 1) << log().join('|').toStdString();
    EXPECT_TRUE(QFileInfo(datei(QStringLiteral("Wexa.ini"))).isDir());
}

TEST_F(Start, begrüßungNachTageszeit) {
    const struct {
        QTime zeit;
        const char* gruß;
    } fälle[] = {
        {QTime(3, 59, 59), "Gute Nacht"}, {QTime(4, 0, 0), "Guten Morgen"}, {QTime(11, 0, 0), "Guten Morgen"},
        {QTime(11, 0, 1), "Mahlzeit"},    {QTime(14, 0, 0), "Mahlzeit"},    {QTime(14, 0, 1), "Guten Tag"},
        {QTime(17, 0, 1), "Guten Abend"}, {QTime(22, 0, 0), "Guten Abend"}, {QTime(22, 0, 1), "Gute Nacht"}};
    // The argument is seconds since midnight: 11:00:01 is 39601 seconds and already Mahlzeit,
    // while each upper bound (11:00:00, 14:00:00, 22:00:00) still belongs to the earlier greeting.
    for (const auto& f : fälle)
        EXPECT_EQ(begrüßung(f.zeit.msecsSinceStartOfDay() / 1000.0f), QString::fromUtf8(f.gruß)) << f.gruß;
}

TEST_F(Start, uhrSynchronisierenWartetAufDenSekundenanfang) {
    sim.uhr.setzen(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0, 500)));
    // Starting half a second into a second, the call waits on the simulated clock until the next
    // second begins, to within 50 ms.
    ablauf.UhrSynchronisieren();
    EXPECT_LT(sim.uhr.Now().time().msec(), 50);
    EXPECT_EQ(sim.uhr.Now().time().second(), 1);
}

TEST_F(Start, fehlerInDenSpäterenLadeschrittenWirdEinmalAngeboten) {
    // Makes the later load steps fail so the ini error question appears, and Yes hands the ini
    // file to the starter once.
    form.verbindungsFehler = 2;
    sim.dialoge.erwarte(sim::msgBox(QStringLiteral("Fatal Error"),
                                    QStringLiteral("Wexa.ini enthält fehlerhafte Daten. Willste gucken?"),
                                    vbYesNo, vbYes));
    ASSERT_TRUE(starte(QStringLiteral("-noQuote")));
    ASSERT_EQ(sim.starter.starts.size(), 1);
    EXPECT_EQ(sim.starter.starts[0].argumente, QStringList{datei(QStringLiteral("Wexa.ini"))});
    EXPECT_TRUE(zeilen(QStringLiteral("Wexa.ini")).contains(QStringLiteral("Fehler beim laden um 09:00:00")));
    // The error is logged twice but offered only once, and the program still ends idle with the
    // blue icon.
    EXPECT_EQ(log().filter(QStringLiteral("Fehler: IniFehler2, Nr. 5, Unzulässiger Prozeduraufruf")).size(),
              2);
    EXPECT_FALSE(programm->beschäftigt);
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Blau"));
}

TEST_F(Start, beendenPerTaskmanagerFragtUndKannAbbrechen) {
    ASSERT_TRUE(starte(QStringLiteral("-noQuote")));
    const auto frage =
        sim::msgBox(QStringLiteral("Wexa - Rumgepfusche seitens des Benutzers!"),
                    QStringLiteral("So geht das aber eigentlich nicht!!!\rDoch lieber abbrechen?"),
                    vbYesNo | vbCritical, vbYes);
    sim.dialoge.erwarte(frage);
    int cancel = 0;
    const QStringList vorher = log();
    // Mode 3 asks first; Yes means cancel, so cancel becomes 1 and false is returned.
    EXPECT_FALSE(ablauf.Form_QueryUnload(cancel, 3));
    EXPECT_EQ(cancel, 1);
    EXPECT_FALSE(form.beendet);
    EXPECT_FALSE(programm->beschäftigt);
    // A cancelled end has not happened: nothing about it in the log.
    EXPECT_EQ(log(), vorher);

    auto nein = frage;
    nein.antwort = vbNo;
    sim.dialoge.erwarte(nein);
    cancel = 0;
    // No lets the end go ahead with the task-manager reason, followed by an unhappy-end line as
    // the last entry. The totals are shown, the tray icon is removed, messages are turned off and
    // the ini file is saved with the main path first.
    EXPECT_TRUE(ablauf.Form_QueryUnload(cancel, 3));
    EXPECT_TRUE(form.beendet);
    EXPECT_EQ(log()
                  .filter(QStringLiteral("Beendet am 02.03.2026 um 09:00:00 Uhr durch den Taskmanager...."))
                  .size(),
              1);
    EXPECT_TRUE(log().last().startsWith(QStringLiteral("Unglücklich beendet am 02.03.2026 um ")));
    EXPECT_TRUE(form.ereignisse.contains(QStringLiteral("Gesamt")));
    EXPECT_TRUE(form.ereignisse.contains(QStringLiteral("Tray weg")));
    EXPECT_FALSE(programm->meldungenAn);
    EXPECT_TRUE(zeilen(QStringLiteral("Wexa.ini")).first().startsWith(QStringLiteral("HauptPfad= ")));
}

TEST_F(Start, exitFragtUndBeendetDurchSichSelbst) {
    ASSERT_TRUE(starte(QStringLiteral("-noQuote")));
    const auto frage = sim::msgBox(QStringLiteral("Exit Wexa"),
                                   QStringLiteral("Soll Wexa wirklich beendet werden?"), vbYesNo, vbNo);
    sim.dialoge.erwarte(frage);
    form.ereignisse.clear();
    // No keeps the program running and shows two messages between red and blue.
    ablauf.Exit_Click();
    EXPECT_FALSE(form.beendet);
    EXPECT_EQ(
        form.ereignisse,
        (QStringList{QStringLiteral("Farbe Rot"), QStringLiteral("Meldung Bitte, bitte nicht|beenden|2000"),
                     QStringLiteral("Meldung \r^^Danke^^||500"), QStringLiteral("Farbe Blau")}));
    auto ja = frage;
    ja.antwort = vbYes;
    sim.dialoge.erwarte(ja);
    ablauf.Exit_Click();
    EXPECT_TRUE(form.beendet);
    // Yes ends the program with the self reason as the last log line.
    EXPECT_EQ(log().last(), QStringLiteral("Beendet am 02.03.2026 um 09:00:00 Uhr durch sich selbst."));
    int cancel = 1;
    EXPECT_FALSE(ablauf.Form_QueryUnload(cancel, 0)); // already cancelled: nothing happens
}

namespace {
// Delivers close requests the way the signal bridge does: one byte each
// through a socket, read on the event loop, so they also arrive inside the
// waits and boxes of a shut-down.
class Anforderungen {
public:
    // If the socket pair cannot be made, both descriptors stay -1 and there is no notifier, so
    // senden writes to -1 and nothing arrives.
    explicit Anforderungen(Startablauf& a) : m_a(a) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, m_fd) != 0) return;
        m_melder = std::make_unique<QSocketNotifier>(m_fd[1], QSocketNotifier::Read);
        // Each byte read is taken as a close mode and passed to Form_QueryUnload with a fresh
        // cancel flag. The notifier fires from any event loop, including the loops of open boxes.
        QObject::connect(m_melder.get(), &QSocketNotifier::activated, m_melder.get(), [this] {
            char modus = 0;
            if (::read(m_fd[1], &modus, 1) != 1) return;
            int cancel = 0;
            m_a.Form_QueryUnload(cancel, modus);
        });
    }
    ~Anforderungen() {
        // The notifier goes before the descriptors it watches are closed.
        m_melder.reset();
        for (int fd : m_fd)
            if (fd >= 0) ::close(fd);
    }
    void senden(int modus) {
        // One byte per request; the modes used here fit in a char.
        const char b = static_cast<char>(modus);
        [[maybe_unused]] const ssize_t n = ::write(m_fd[0], &b, 1);
    }

private:
    // The Startablauf must outlive this object, which the test ensures by declaring this object
    // after it.
    Startablauf& m_a;
    int m_fd[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_melder;
};
} // namespace

// However many requests arrive, and however they nest in the waits and boxes
// of a shut-down: one end, one set of end lines, the run folded in once.
TEST_F(Start, mehrereEndanforderungenBeendenGenauEinmal) {
    // The modes as sent through the socket, with 3 being the one that asks first.
    constexpr int INT = 0, HUP = 2, TERM = 3;
    const auto termFrage = [](int antwort) {
        return sim::msgBox(QStringLiteral("Wexa - Rumgepfusche seitens des Benutzers!"),
                           QStringLiteral("So geht das aber eigentlich nicht!!!\rDoch lieber abbrechen?"),
                           vbYesNo | vbCritical, antwort);
    };
    const auto exitFrage = sim::msgBox(QStringLiteral("Exit Wexa"),
                                       QStringLiteral("Soll Wexa wirklich beendet werden?"), vbYesNo, vbYes);
    // One scenario: how the requests are sent, the end reason expected in the log, whether an
    // unhappy-end line follows, and how many ignored-request notes appear.
    struct Fall {
        const char* name;
        std::function<void(Anforderungen&, Startablauf&, Testform&)> los;
        const char* grund;
        bool unglücklich = false;
        int übergangen = 1; // debug notes of ignored requests: one per shut-down
    };
    // Sends the same mode n times at once.
    const auto mehrmals = [](int modus, int n) {
        return [modus, n](Anforderungen& an, Startablauf&, Testform&) {
            for (int i = 0; i < n; ++i)
                an.senden(modus);
        };
    };
    const Fall fälle[] = {
        {"10 × SIGINT", mehrmals(INT, 10), "durch einen Schließen-Button"},
        {"10 × SIGHUP", mehrmals(HUP, 10), "weil der PC heruntergefahren wurde"},
        {"PrepareForShutdown × 5", mehrmals(HUP, 5), "weil der PC heruntergefahren wurde"},
        {"SIGINT und 1 ms später SIGHUP",
         [](Anforderungen& an, Startablauf&, Testform& f) {
             // The first request decides the reason, and the hang-up that arrives during the save
             // is passed over.
             an.senden(INT);
             QTimer::singleShot(1, qApp, [&an] { an.senden(HUP); });
             f.beimGesamt = [] { QThread::msleep(5); }; // the save's wait lets the timer run
         },
         "durch einen Schließen-Button"},
        {"SIGHUP, dann SIGINT während des Speicherns",
         [](Anforderungen& an, Startablauf&, Testform& f) {
             // Here the hang-up came first, so its reason stays even though an interrupt arrives
             // mid-save.
             an.senden(HUP);
             f.beimGesamt = [&an] { an.senden(INT); };
         },
         "weil der PC heruntergefahren wurde"},
        {"SIGTERM mit Nein, SIGINT während der Frage",
         [this, termFrage](Anforderungen& an, Startablauf&, Testform&) {
             // Answering No lets the end go ahead; the request sent while the box is open is
             // ignored, and the task-manager reason stays.
             sim.dialoge.erwarte(termFrage(vbNo));
             an.senden(TERM);
             sim.dialoge.währendBox = [&an] {
                 an.senden(INT);
                 QCoreApplication::processEvents();
             };
         },
         "durch den Taskmanager...", true},
        {"SIGTERM mit Nein, SIGHUP während der Frage",
         [this, termFrage](Anforderungen& an, Startablauf&, Testform&) {
             sim.dialoge.erwarte(termFrage(vbNo));
             an.senden(TERM);
             sim.dialoge.währendBox = [&an] {
                 an.senden(HUP);
                 QCoreApplication::processEvents();
             };
         },
         "durch den Taskmanager...", true},
        {"10 × SIGTERM mit Ja, dann SIGINT",
         [this, termFrage](Anforderungen& an, Startablauf&, Testform&) {
             // Each terminate is answered Yes and handled before the next one is sent, so none is
             // ignored, and only the final interrupt ends the program.
             for (int i = 0; i < 10; ++i) {
                 sim.dialoge.erwarte(termFrage(vbYes));
                 an.senden(TERM);
                 QCoreApplication::processEvents();
             }
             an.senden(INT);
         },
         "durch einen Schließen-Button", false, 0},
        {"10 × SIGTERM auf einmal mit Ja, dann SIGINT",
         [this, termFrage](Anforderungen& an, Startablauf&, Testform&) {
             sim.dialoge.erwarte(termFrage(vbYes)); // the others arrive while it is open
             // The other nine arrive while the box's loop runs and are passed over; Yes then
             // cancels, and the interrupt ends the program.
             for (int i = 0; i < 10; ++i)
                 an.senden(TERM);
             // The box's own loop runs for as long as the user reads it.
             sim.dialoge.währendBox = [] {
                 for (int i = 0; i < 20; ++i)
                     QCoreApplication::processEvents();
             };
             QCoreApplication::processEvents();
             sim.dialoge.währendBox = nullptr;
             an.senden(INT);
         },
         "durch einen Schließen-Button"},
        {"eigenes Beenden und SIGTERM",
         [this, exitFrage](Anforderungen& an, Startablauf& a, Testform&) {
             // The terminate arrives while the exit question is open and does not change the self
             // reason.
             sim.dialoge.erwarte(exitFrage);
             sim.dialoge.währendBox = [&an] { an.senden(TERM); };
             a.Exit_Click();
         },
         "durch sich selbst"},
    };
    // The ignored requests are noted at debug level.
    QLoggingCategory::setFilterRules(QStringLiteral("wexa.start.debug=true"));
    // The message handler is a plain function pointer and cannot capture, so the notes go to a
    // static list.
    static QStringList notizen;
    const QtMessageHandler vorher = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { notizen << text; });
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.name);
        notizen.clear();
        QFile::remove(datei(QStringLiteral("WexaLogger.txt")));
        sim.dialoge.währendBox = nullptr;
        // Each scenario builds its own program objects so no end state carries over. an is
        // declared last and is therefore destroyed first.
        Programm p(sim.plattform(), ordner());
        p.befehlszeile = QStringLiteral("-noQuote");
        Testform f(p);
        Splash s;
        Startablauf a(p, f, s);
        ASSERT_TRUE(a.Main());
        Anforderungen an(a);
        fall.los(an, a, f);
        // A few loop passes deliver any bytes still in the socket.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        sim.dialoge.währendBox = nullptr;

        EXPECT_TRUE(f.beendet);
        const QStringList l = log();
        // However many requests came, there must be exactly one end line with the expected reason,
        // one total line, and the totals and tray steps once each.
        const QStringList ende = l.filter(QRegularExpression(QStringLiteral("^Beendet am ")));
        EXPECT_EQ(ende.size(), 1) << l.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(ende.value(0).endsWith(QStringLiteral(" Uhr ") + QString::fromUtf8(fall.grund) +
                                           QLatin1Char('.')))
            << ende.value(0).toStdString();
        EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^Insgesamt gedrückte Tasten: "))).size(), 1);
        EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^Unglücklich beendet "))).size(),
                  fall.unglücklich ? 1 : 0);
        EXPECT_EQ(f.ereignisse.count(QStringLiteral("Gesamt")), 1);
        EXPECT_EQ(f.ereignisse.count(QStringLiteral("Tray weg")), 1);
        EXPECT_EQ(notizen.filter(QStringLiteral("übergangen")).size(), fall.übergangen)
            << notizen.join('|').toStdString();
    }
    qInstallMessageHandler(vorher);
    QLoggingCategory::setFilterRules(QString());
}

TEST_F(Start, endeWährendDesLadensWartetAufDieBenutzereinstellungen) {
    // Asks to end while the load is waiting, as a signal arriving then would.
    Testform f(*programm);
    Startablauf a(*programm, f, splash);
    // The hook runs during the load and asks for an end while the user's settings are not yet
    // read.
    programm->aktionen.registrieren(QStringLiteral("AutostartPrüfen"), [&] {
        int cancel = 0;
        a.Form_QueryUnload(cancel, 0);
        f.ereignisse << QStringLiteral("Ende angefordert");
    });
    programm->befehlszeile = QStringLiteral("-noQuote");
    QDir().mkpath(ordner() + QStringLiteral("/Geloggt"));
    schreibe(QStringLiteral("Geloggt/bert.ini"), "Zuneigung= 9\r\n");
    // The user is known before the load; a save before it would write defaults.
    programm->aktuellerBenutzer = QStringLiteral("bert");
    ASSERT_TRUE(a.Main());
    EXPECT_TRUE(f.beendet);
    // Mode 0 gives the close-button reason, and the end is carried out only after the load.
    EXPECT_TRUE(log().last().endsWith(QStringLiteral("Uhr durch einen Schließen-Button.")));
    // Written after the user's own values were loaded, not from defaults.
    EXPECT_TRUE(zeilen(QStringLiteral("Geloggt/bert.ini")).contains(QStringLiteral("Zuneigung= 9")));
}
