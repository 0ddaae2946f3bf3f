/*
 * Exercises the status tick on a simulated clock. It covers the half-second pass that writes run
 * time, date, energy and load texts into the menu, the minute pass that saves every ten minutes
 * and synchronises every hour, the ten-second load average and the colour cycle. The fixture gives
 * the tick a load callback that can lengthen each tick and hand out queued readings. It links the
 * tick to a start sequence with a recording splash and registers a reminder action that holds the
 * clock forward while a box is open. Tests restart through starteUm, which keeps the clock, the
 * start fields and the last tick in step.
 */
#include "shell/Statustick.h"
#include "core/Formate.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "shell/Menuefeld.h"
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include <QHash>
#include <utility>

using namespace wexa;
using namespace wexa::shell;
using wexa::test::Testform;
using wexa::test::Testumgebung;

namespace {

// Records each load text and counts show calls, so the hourly sync can be checked for never
// showing the splash.
class Splash : public Ladeanzeige {
public:
    void setVersion(const QString&) override {}
    void setLadeText(const QString& t) override { texte << t; }
    void zeigen() override { ++gezeigt; }
    void entladen() override {}
    QStringList texte;
    int gezeigt = 0;
};

} // namespace

class Status : public Testumgebung {
protected:
    Status()
        : form(*programm), tick(*programm, form, [this] { return last(); }), ablauf(*programm, form, splash) {
        form.halelujaFenster = true;
        tick.setStartablauf(&ablauf);
        // A reminder box the user leaves open for a while: the tick waits meanwhile.
        programm->aktionen.registrieren(QStringLiteral("Erinnerungen"), [this] {
            // std::exchange zeroes boxOffenMs, so the jump happens once per setting; Timer1_Timer
            // runs this action, which moves the clock inside that tick.
            if (boxOffenMs > 0) sim.uhr.vorstellen(std::exchange(boxOffenMs, 0));
        });
        programm->beschäftigt = false;
        // 500 ms is the normal pace that the tick hands back.
        programm->intervalle[Timer1Platz] = 500;
        programm->intervalle[Timer2Platz] = 60000;
        programm->intervalle[Timer5Platz] = 10000;
        // The Timer2 test expects this name, anna, in the logoff menu text.
        programm->aktuellerBenutzer = sim.system.computer;
        starteUm(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)));
    }
    void starteUm(const QDateTime& t) {
        sim.uhr.setzen(t);
        programm->start.startMoment = t;
        // Seconds since midnight, truncated by integer division before the float cast.
        programm->start.startzeit = static_cast<float>(t.time().msecsSinceStartOfDay() / 1000);
        programm->start.startdatumText = t.date().toString(QStringLiteral("dd.MM.yyyy"));
        // Setting letzterTick to the start moment makes the first tick measure from there, so no
        // gap is seen.
        programm->letzterTick = t;
    }
    // Moves the clock in steps of at most 30 s, ticking as the timer would.
    void laufen(qint64 sekunden) {
        while (sekunden > 0) {
            // Steps of 30 s are counted as run time, while the standby test shows that a 70 s gap
            // is dropped.
            const qint64 schritt = std::min<qint64>(sekunden, 30);
            sim.uhr.vorstellen(schritt * 1000);
            tick.Timer1_Timer(500);
            sekunden -= schritt;
        }
    }
    QString text(const char* name) const { return programm->menü.texte.value(QString::fromLatin1(name)); }
    qint16 last() {
        // Moves the clock by tickDauer inside the tick, which is how a slow tick is simulated;
        // with no queued reading the load is 0.
        sim.uhr.vorstellen(tickDauer);
        return lasten.isEmpty() ? qint16(0) : lasten.takeFirst();
    }
    Testform form;
    Statustick tick;
    Splash splash;
    Startablauf ablauf;
    QList<qint16> lasten;
    qint64 tickDauer = 0;
    qint64 boxOffenMs = 0;
};

TEST_F(Status, laufzeitenMitTagtextUndGesamtMitMinutenübertrag) {
    // System uptime starts at 26:05:09, so after 7 s it shows as 1 Tag, 2:05:16; one day takes the
    // singular Tag, zero days take Tage.
    sim.uhr.setzeTicks((26 * 3600 + 5 * 60 + 9) * 1000LL);
    laufen(7);
    EXPECT_EQ(text("ProgLaufzeit"), QStringLiteral("Programm Laufzeit: 0 Tage, 0:00:07"));
    EXPECT_EQ(text("GlobLaufzeit"), QStringLiteral("Windows Laufzeit: 1 Tag, 2:05:16"));
    // Completing exactly 86400 s rolls program time over into one day.
    laufen(86400 - 7);
    EXPECT_EQ(text("ProgLaufzeit"), QStringLiteral("Programm Laufzeit: 1 Tag, 0:00:00"));

    starteUm(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)));
    programm->einstellungen.stdGesamt = 30;
    programm->einstellungen.minGesamt = 45;
    // The stored totals of 30 h 45 min plus 20 min make 65 min, which carry into 31 h 5 min and
    // show as 1 Tag, 7h 5min.
    laufen(20 * 60);
    EXPECT_EQ(text("GesGlobLaufzeit").toStdString(), "Programm Laufzeit Gesamt: 1 Tag, 7h 5min");
}

TEST_F(Status, kalenderwocheBeatsUndTagDesJahres) {
    const struct {
        QDate datum;
        int kw;
    } wochen[] = {{QDate(2023, 1, 1), 0},    {QDate(2023, 1, 2), 1},   {QDate(2023, 1, 8), 1},
                  {QDate(2026, 1, 1), 1},    {QDate(2026, 1, 4), 1},   {QDate(2026, 1, 5), 2},
                  {QDate(2026, 12, 31), 53}, {QDate(2028, 12, 31), 53}};
    // In the Sunday cases statusKalenderwoche gives one less than the plain rule, counting the
    // Sunday with the week before, so a year that opens on a Sunday starts with week 0.
    for (const auto& w : wochen)
        EXPECT_EQ(statusKalenderwoche(w.datum), w.kw) << w.datum.toString(Qt::ISODate).toStdString();
    // The plain rule has no Sunday adjustment.
    EXPECT_EQ(kalenderwoche(QDate(2023, 1, 1)), 1);
    EXPECT_EQ(kalenderwoche(QDate(2023, 1, 8)), 2);
    EXPECT_EQ(kalenderwoche(QDate(2026, 1, 5)), 2);
    // Beats are the seconds of the day times 1000/86400, rounded, so 86399 s gives 1000 rather
    // than 999 and 43200 s gives 500.
    EXPECT_EQ(beats(86399), 1000);
    EXPECT_EQ(beats(0), 0);
    EXPECT_EQ(beats(43200), 500);

    // The last second of a day also shows @1000 on the status line.
    sim.uhr.setzen(QDateTime(QDate(2026, 12, 7), QTime(23, 59, 59)));
    tick.Timer1_Timer(500);
    EXPECT_EQ(text("Datum").toStdString(), "Datum: 07.12.2026,  KW: 50");
    EXPECT_EQ(text("Datum2"), QStringLiteral("Internetzeit (Swatchtime): @1000 .Beats"));
    EXPECT_EQ(text("Datum3"), QStringLiteral("Montag, der 341. Tag in 2026"));
    EXPECT_EQ(text("Zeit"), QStringLiteral("Systemzeit: 23:59:59"));
}

TEST_F(Status, energieUndKosten) {
    // One hour at 250 W makes 250 Wh, which at 20 cent/kWh costs 0,05 €.
    laufen(3600);
    EXPECT_EQ(text("StromKWh"), QStringLiteral("Stromverbrauch: 250 Wh"));
    EXPECT_EQ(text("Kosten"), QStringLiteral("Stromkosten: 0,05 €"));
    EXPECT_EQ(text("Watt"), QStringLiteral("Eingestellte Leistung: 250 W"));
    EXPECT_EQ(text("PreisH"), QStringLiteral("Eingestellter Preis/kWh: 20 Cent"));
    // Four hours in all give 1000 Wh, shown as 1 kWh and costing 0,2 €.
    laufen(3 * 3600);
    EXPECT_EQ(text("StromKWh"), QStringLiteral("Stromverbrauch: 1 kWh"));
    EXPECT_EQ(text("Kosten"), QStringLiteral("Stromkosten: 0,2 €"));
    programm->einstellungen.kwhGesamt = Währung::aus(2.5);
    programm->einstellungen.stdGesamt = 4;
    tick.Timer1_Timer(500);
    EXPECT_EQ(text("GesStromKWh"), QStringLiteral("Gesamter Stromverbrauch: 3,5 kWh"));
    // The kWh total adds the run, 2.5 + 1 = 3.5, but the cost follows hours: (4 + 4) h × 250 W = 2
    // kWh, times 20 cent gives 0,4 €.
    EXPECT_EQ(text("GesKosten"), QStringLiteral("Gesamte Stromkosten: 0,4 €"));
}

TEST_F(Status, standbyZähltNichtAlsLaufzeit) {
    laufen(10);
    sim.uhr.vorstellen(70'000); // machine asleep
    tick.Timer1_Timer(500);
    // Only the 10 s before the 70 s gap are counted.
    EXPECT_EQ(text("ProgLaufzeit"), QStringLiteral("Programm Laufzeit: 0 Tage, 0:00:10"));
    sim.uhr.vorstellen(20'000); // a stall is run time
    tick.Timer1_Timer(500);
    // The 20 s gap is added, so 10 + 20 = 30 s.
    EXPECT_EQ(text("ProgLaufzeit"), QStringLiteral("Programm Laufzeit: 0 Tage, 0:00:30"));
}

// The time a break reminder stays open is run time, however long it takes.
TEST_F(Status, offeneErinnerungZähltAlsLaufzeit) {
    // Each case runs 10 s, half a second, the open box and another half second, so the result is
    // 11 s plus the box time; 10 gives 21 s and 900 gives 15:11, even for boxes longer than the 70
    // s gap that is otherwise dropped.
    const std::pair<qint64, const char*> fälle[] = {
        {10, "0:00:21"}, {29, "0:00:40"}, {31, "0:00:42"}, {15 * 60, "0:15:11"}};
    for (const auto& [offen, erwartet] : fälle) {
        SCOPED_TRACE(offen);
        // Restarting for each case keeps the cases independent.
        starteUm(QDateTime(QDate(2026, 3, 2), QTime(12, 0, 0)));
        laufen(10);
        sim.uhr.vorstellen(500);
        boxOffenMs = offen * 1000;
        tick.Timer1_Timer(500);
        sim.uhr.vorstellen(500);
        tick.Timer1_Timer(500);
        EXPECT_EQ(text("ProgLaufzeit").toStdString(), std::string("Programm Laufzeit: 0 Tage, ") + erwartet);
    }
}

TEST_F(Status, sparmodusNachFünfSekundenHoherLast) {
    for (int intervall : {500, 480}) {
        form.sparen.clear();
        // At 500 ms ten ticks make 5 s; at 480 ms ten ticks are only 4.8 s, so an eleventh is
        // needed.
        const int nötig = intervall == 500 ? 10 : 11;
        for (int i = 1; i <= nötig; ++i) {
            lasten = {95};
            tick.Timer1_Timer(intervall);
            // Saving mode is signalled exactly once, on the tick that completes 5 s of high load.
            EXPECT_EQ(form.sparen.size(), i == nötig ? 1 : 0) << intervall << " Tick " << i;
        }
        EXPECT_TRUE(programm->hochlast);
        // A single reading of 50 clears hochlast.
        lasten = {50};
        tick.Timer1_Timer(intervall);
        EXPECT_FALSE(programm->hochlast);
    }
    // In the saving mode the tick averages, and a load of 80 or less ends it.
    programm->hochlast = true;
    programm->intervalle[Timer1Platz] = 2000;
    form.sparen.clear();
    // With readings of 90 and 80, the first tick keeps 2000 ms and signals nothing; the second
    // ends the mode and stores their average of 85.
    lasten = {90, 80};
    EXPECT_EQ(tick.Timer1_Timer(2000), 2000);
    EXPECT_TRUE(form.sparen.isEmpty());
    // The tick that ends the mode hands back the normal pace.
    EXPECT_EQ(tick.Timer1_Timer(2000), 500);
    EXPECT_EQ(form.sparen, QList<bool>{false});
    EXPECT_FLOAT_EQ(programm->cpuDurchschnitt, 85);
}

TEST_F(Status, sparmodusNurWennErErlaubtIst) {
    // With ResSparen off, high load is still noted but no saving mode is signalled.
    programm->menü.ResSparen = false;
    for (int i = 0; i < 10; ++i) {
        lasten = {100};
        tick.Timer1_Timer(500);
    }
    EXPECT_TRUE(programm->hochlast);
    EXPECT_TRUE(form.sparen.isEmpty());
}

TEST_F(Status, intervallBleibtImRaster) {
    // A tick that takes 120 ms returns 380, so the next tick starts on the 500 ms grid.
    tickDauer = 120;
    EXPECT_EQ(tick.Timer1_Timer(500), 380);
    // A 700 ms tick overruns the shortened interval, and the full 500 comes back.
    tickDauer = 700;
    EXPECT_EQ(tick.Timer1_Timer(380), 500);
    // While busy nothing is done and the interval stays.
    programm->beschäftigt = true;
    programm->menü.texte.clear();
    // A busy tick returns the interval it was given and writes no text.
    EXPECT_EQ(tick.Timer1_Timer(380), 380);
    EXPECT_TRUE(programm->menü.texte.isEmpty());
}

TEST_F(Status, zehnMinutenSpeichernUndStündlichSynchronisieren) {
    // Each Timer2 call counts one minute, and the file is first written on the tenth.
    for (int i = 1; i <= 9; ++i)
        tick.Timer2_Timer();
    EXPECT_FALSE(QFile::exists(datei(QStringLiteral("Wexa.ini"))));
    tick.Timer2_Timer();
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Wexa.ini"))));
    // The save also puts the current user's name into the logoff menu text.
    EXPECT_EQ(programm->menü.User, QStringLiteral("Aktuellen Benutzer (anna) abmelden"));
    QFile::remove(datei(QStringLiteral("Wexa.ini")));
    // Removing the file shows that minute 60 writes it again.
    for (int i = 11; i <= 59; ++i)
        tick.Timer2_Timer();
    EXPECT_EQ(splash.gezeigt, 0);
    tick.Timer2_Timer();
    // The counter wraps to 0 at the hourly sync.
    EXPECT_EQ(tick.minutenZähler(), 0);
    // The splash gets its status line but never shows: nothing pops up every hour.
    EXPECT_EQ(splash.gezeigt, 0);
    EXPECT_TRUE(splash.texte.contains(QStringLiteral("Synchronize")));
    // The sync switches the timer off and on again around its work.
    EXPECT_EQ(form.ereignisse, (QStringList{QStringLiteral("Timer aus"), QStringLiteral("Timer an")}));
    EXPECT_TRUE(QFile::exists(datei(QStringLiteral("Wexa.ini"))));
    // An extra run when the saving mode starts does not count as a minute.
    tick.Timer2_AußerTakt();
    EXPECT_EQ(tick.minutenZähler(), 0);
}

TEST_F(Status, zehnSekundenTickMitZweiNachkommastellen) {
    // Three readings average 41 / 3 = 13.666…, kept to two decimals as 13.67.
    lasten = {10, 15, 16};
    tick.Timer5_Timer();
    tick.Timer5_Timer();
    tick.Timer5_Timer();
    EXPECT_FLOAT_EQ(programm->cpuDurchschnitt, 13.67f);
    EXPECT_EQ(programm->menü.mnInternetVerbindung, QStringLiteral("Keine Verbindung zum Internet!"));
    programm->hochlast = true;
    // Under high load the ten-second pass returns -1.
    EXPECT_EQ(tick.Timer5_Timer(), -1);
}

TEST_F(Status, farbkreisUndFarbfehler) {
    // 306 steps bring the colour back to pure red.
    for (int i = 0; i < 306; ++i)
        ASSERT_TRUE(tick.Timer3_Timer());
    EXPECT_EQ(tick.farbe().rot, 255);
    EXPECT_EQ(tick.farbe().grün, 0);
    EXPECT_EQ(tick.farbe().blau, 0);
    // A fresh Farbe moves 5 per step: 51 steps fill green to 255, and the next step lowers red to
    // 250, so 306 steps equal six runs of 51.
    Farbe f;
    for (int i = 0; i < 51; ++i)
        f.weiter();
    EXPECT_EQ(f.grün, 255);
    f.weiter();
    EXPECT_EQ(f.rot, 250);

    // With halelujaFenster false, the colour tick shows one FarbFehler box and stops.
    form.halelujaFenster = false;
    sim.dialoge.erwarte(
        plattform::sim::msgBox(QStringLiteral("Wexa"), QStringLiteral("FarbFehler!"), 0, plattform::vbOK));
    EXPECT_FALSE(tick.Timer3_Timer());
    EXPECT_FALSE(tick.Timer3_Timer()); // stays stopped, no second box
}

TEST_F(Status, summenBeimBeendenUndNeustartDerLaufzeit) {
    programm->einstellungen.minGesamt = 45;
    programm->einstellungen.stdGesamt = 2;
    programm->einstellungen.kwhGesamt = Währung::aus(1);
    // 1 h 20 min 30 s, that is 4830 s.
    sim.uhr.vorstellen((3600 + 20 * 60 + 30) * 1000);
    tick.laufzeitInGesamt();
    // 45 + 80 min = 125 min, so 2 h carry into the hours and 5 min remain; the 30 s are dropped.
    EXPECT_EQ(programm->einstellungen.minGesamt, 5);
    EXPECT_DOUBLE_EQ(programm->einstellungen.stdGesamt, 4);
    EXPECT_EQ(zahlText(programm->einstellungen.kwhGesamt, programm->gebietsschema).toStdString(),
              "1,3354"); // 4830 s at 250 W

    // The run starts before midnight, and the clock stands two hours later on the next day.
    starteUm(QDateTime(QDate(2026, 3, 2), QTime(23, 0, 0)));
    sim.uhr.setzen(QDateTime(QDate(2026, 3, 3), QTime(1, 0, 0)));
    programm->letzterTick = sim.uhr.Now();
    // The current moment becomes the new start, so run time reads zero and the start text shows
    // the new time.
    tick.laufzeitNeuStarten();
    tick.Timer1_Timer(500);
    EXPECT_EQ(text("ProgLaufzeit"), QStringLiteral("Programm Laufzeit: 0 Tage, 0:00:00"));
    EXPECT_EQ(programm->start.startzeitText, QStringLiteral("1:00:00"));
}

// The 10-minute save keeps the file's totals current, so a kill or a power
// cut loses at most ten minutes; the end still adds the run exactly once.
TEST_F(Status, zehnMinutenSpeichernHältDieLaufzeitImGesamtFest) {
    auto& e = programm->einstellungen;
    e.minGesamt = 45;
    e.stdGesamt = 2;
    e.kwhGesamt = Währung::aus(1);
    // Reads a key's value from the saved file, whose lines are key, "= ", value, split on CR LF; a
    // missing file or key gives fehlt.
    const auto gespeichert = [this](const char* schlüssel) {
        QFile f(datei(QStringLiteral("Wexa.ini")));
        if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("fehlt");
        for (const QString& zeile : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
            if (zeile.startsWith(QString::fromLatin1(schlüssel) + QStringLiteral("= ")))
                return zeile.mid(zeile.indexOf(QLatin1Char('=')) + 2);
        return QStringLiteral("fehlt");
    };
    // One minute of half-second ticks, then one Timer2 call.
    const auto minuten = [this](int n) {
        for (int i = 0; i < n; ++i) {
            laufen(60);
            tick.Timer2_Timer();
        }
    };
    minuten(20); // saved at minutes 10 and 20
    // 45 + 20 = 65 min is saved as 5 min with one hour carried, 3 h in all.
    EXPECT_EQ(gespeichert("Min_Gesamt"), QStringLiteral("5"));
    EXPECT_EQ(gespeichert("Std_Gesamt"), QStringLiteral("3"));
    // 1 + 1200 × 250 / 3 600 000 = 1 + 0.0833 kWh.
    EXPECT_EQ(gespeichert("kWh_Gesamt"), QStringLiteral("1,0833")); // 1200 s at 250 W
    // Memory keeps the totals before this run: the display adds the run itself.
    EXPECT_EQ(e.minGesamt, 45);
    EXPECT_DOUBLE_EQ(e.stdGesamt, 2);
    EXPECT_EQ(text("GesGlobLaufzeit"), QStringLiteral("Programm Laufzeit Gesamt: 0 Tage, 3h 5min"));

    // The orderly end folds the run once; the save that follows adds nothing.
    minuten(5);
    // Two calls fold the 25 min only once: 45 + 25 = 70 min, saved as 3 h 10 min.
    tick.laufzeitInGesamt();
    tick.laufzeitInGesamt();
    // WriteIni after the fold writes the in-memory totals without adding the run a second time.
    ablauf.einstellungen().WriteIni();
    EXPECT_EQ(e.minGesamt, 10);
    EXPECT_DOUBLE_EQ(e.stdGesamt, 3);
    EXPECT_EQ(gespeichert("Min_Gesamt"), QStringLiteral("10"));
    EXPECT_EQ(gespeichert("Std_Gesamt"), QStringLiteral("3"));
    EXPECT_EQ(gespeichert("kWh_Gesamt"), QStringLiteral("1,1042")); // 1500 s
}

// The half-second tick keeps to the second it was started on; a coarse timer
// may wander by a few per cent of its interval.
class Hauptzeitgeber : public Testumgebung {};

TEST_F(Hauptzeitgeber, statustickLäuftPräzise) {
    shell::Menüfeld menüfeld(*programm);
    // Only the timer type is checked, as Menüfeld sets it when built.
    EXPECT_EQ(menüfeld.Timer1.timerType(), Qt::PreciseTimer);
}
