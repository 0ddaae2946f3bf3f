/*
 * Tests the CPU-load level meter in three stages: the pure mappings from load to LED count, LED
 * byte, BCD byte and refresh speed; Pegelmesser driven tick by tick from a simulated load; and
 * PegelFenster opened and closed through the program's actions. Load values are queued in order on
 * sim::SimProzessorlast with gültig, and each measurement takes the next one, so the expected port
 * bytes follow the queue. Port writes are read back from the Portumgebung fixture with
 * datenGeschrieben. Expected message boxes are announced with erwarteBox before the tick that
 * should raise them.
 */
#include "lpt/Portumgebung.h"

#include "monitor/CpuLoad.h"
#include "monitor/PegelFenster.h"
#include "platform/sim/SimProzessorlast.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

using namespace wexa;
using namespace wexa::monitor;
using namespace wexa::plattform;
using wexa::test::Portumgebung;

// Each case pairs a load with its LED count and the byte that lights that many LEDs: 3 gives 1 LED
// and byte 1, 50 gives 4 and 15, and 99 gives all 8 and 255. Loads below the first step or
// negative give 0, and loads above 100 stay at 8.
TEST(Pegel, ledsUndBcd) {
    struct Fall {
        int last, leds, byte;
    };
    for (const Fall& f :
         {Fall{0, 0, 0}, Fall{1, 0, 0}, Fall{3, 1, 1}, Fall{6, 1, 1}, Fall{50, 4, 15}, Fall{94, 7, 127},
          Fall{95, 7, 127}, Fall{98, 7, 127}, Fall{99, 8, 255}, Fall{130, 8, 255}, Fall{-20, 0, 0}}) {
        EXPECT_EQ(ledAnzahl(f.last), f.leds) << f.last;
        EXPECT_EQ(ledByte(ledAnzahl(f.last)), f.byte) << f.last;
    }
    // bcdByte puts one decimal digit in each nibble, so 57 becomes 0x57 = 87. 100 comes out as
    // 0x99 = 153, and anything outside 0..100 yields no byte.
    EXPECT_EQ(bcdByte(57), std::optional<quint8>(87));
    EXPECT_EQ(bcdByte(100), std::optional<quint8>(153));
    EXPECT_EQ(bcdByte(0), std::optional<quint8>(0));
    EXPECT_EQ(bcdByte(101), std::nullopt);
    EXPECT_EQ(bcdByte(-1), std::nullopt);
    // Scroll position 1 gives the slowest interval, 2000 ms, shown in seconds; position 5 is short
    // enough to be shown in milliseconds.
    EXPECT_EQ(aktualisierung(1).ms, 2000);
    EXPECT_EQ(aktualisierung(1).text, "Aktualisierungsgeschwindigkeit: 2sek");
    EXPECT_EQ(aktualisierung(5).text, "Aktualisierungsgeschwindigkeit: 50ms");
}

namespace {
class Pegelumgebung : public Portumgebung {
protected:
    // A stack size of 1 lets the tests expect each tick to report exactly the value queued for it.
    Pegelumgebung() { cpu.setStackSize(1); }
    sim::SimProzessorlast last;
    // The meter is given the program's cpuOffset, so calibration shows up in programm->cpuOffset
    // below.
    clsCPUload cpu{last, programm->cpuOffset};
    Pegelmesser messer{*programm, cpu, zugang};
};
} // namespace

// Without LPT_an nothing reaches the port, even with output and bargraph on. With it, the bargraph
// writes an LED byte only when the count changes.
TEST_F(Pegelumgebung, schreibtNurMitAusgabeUndLptAn) {
    messer.ausgabeAkt = true;
    messer.bargraph = true;
    messer.setMessen(true);
    last.gültig(50);
    messer.tick();
    EXPECT_TRUE(datenGeschrieben().empty()) << "LPT_an is off: no write, no question";
    programm->menü.LPT_an = true;
    for (double v : {50.0, 3.0, 3.0, 99.0})
        last.gültig(v);
    for (int i = 0; i < 4; ++i)
        messer.tick();
    // Only a changed load is written (50 was already shown once).
    EXPECT_EQ(datenGeschrieben(), (std::vector<int>{1, 255}));
    EXPECT_EQ(messer.leds(), 8);
    // With bargraph off, output is BCD: 57 is written as 87 and 100 as 153, as in the mapping
    // test.
    messer.bargraph = false;
    last.gültig(57);
    last.gültig(100);
    messer.tick();
    messer.tick();
    // Stopping the measurement clears the port, hence the trailing 0.
    messer.setMessen(false);
    EXPECT_EQ(datenGeschrieben(), (std::vector<int>{1, 255, 87, 153, 0}));
}

// volllast takes the current reading as full load: a reading of 40 gives the offset 40 - 100 =
// -60, so the same 40 then shows as 100%.
TEST_F(Pegelumgebung, kalibriertAuf100UndKlemmtDieAnzeige) {
    last.gültig(40);
    EXPECT_EQ(messer.volllast(), 40);
    EXPECT_EQ(programm->cpuOffset, -60);
    last.gültig(40);
    EXPECT_EQ(messer.tick().text, "100%");
    messer.bargraph = messer.ausgabeAkt = programm->menü.LPT_an = true;
    // A reading of 70 shows as 70 + 60 = 130%. The text keeps that value, while the bar is clamped
    // to 100 and turned red, and all 8 LEDs light.
    last.gültig(70);
    const auto a = messer.tick();
    EXPECT_EQ(a.text, "130%");
    EXPECT_EQ(a.balken, 100);
    EXPECT_TRUE(a.rot);
    EXPECT_EQ(a.leds, 8);
    EXPECT_EQ(a.offsetTip, "Offset = -60");
    messer.offsetZurücksetzen();
    EXPECT_EQ(programm->cpuOffset, 0);
}

namespace {
// A port whose every write fails.
class KaputterPort : public Parallelport {
public:
    // The base 888 reappears in the expected message text.
    qint16 basis() const override { return 888; }
    qint16 Inp32(qint16) override { return 0; }
    // Counts every write, so the test can see that writes go on while the error is reported only
    // once.
    void Out32(qint16, qint16) override { ++schreibversuche; }
    // The error text is non-empty only while kaputt is set, which lets the test end and restart an
    // error episode.
    QString fehler() const override { return kaputt ? QStringLiteral("Eingabe-/Ausgabefehler") : QString(); }
    int schreibversuche = 0;
    bool kaputt = true;
};
class KaputteQuelle : public Portquelle {
public:
    std::unique_ptr<Parallelport> öffnen(qint16, QString&) override {
        auto p = std::make_unique<KaputterPort>();
        // Keeps a raw pointer to the port whose ownership passes to Portzugang, so the test can
        // inspect and switch it later.
        port = p.get();
        return p;
    }
    KaputterPort* port = nullptr;
};
} // namespace

// One box is announced for the failing episode, yet all three ticks attempt a write. The
// successful tick at 40 ends the episode, so the failure at 50 must raise the box again.
TEST_F(Pegelumgebung, meldetEinenPortfehlerEinmalJeEpisode) {
    KaputteQuelle kaputt;
    Portzugang echt(kaputt, {});
    Pegelmesser m(*programm, cpu, echt);
    m.ausgabeAkt = m.bargraph = programm->menü.LPT_an = true;
    m.setMessen(true);
    erwarteBox(QStringLiteral("Wexa - CPU-Auslastung - Port"),
               QStringLiteral("Port 888: Eingabe-/Ausgabefehler"), vbExclamation);
    for (double v : {10.0, 20.0, 30.0})
        last.gültig(v);
    for (int i = 0; i < 3; ++i)
        m.tick();
    EXPECT_EQ(kaputt.port->schreibversuche, 3);
    kaputt.port->kaputt = false;
    last.gültig(40);
    m.tick();
    kaputt.port->kaputt = true;
    erwarteBox(QStringLiteral("Wexa - CPU-Auslastung - Port"),
               QStringLiteral("Port 888: Eingabe-/Ausgabefehler"), vbExclamation);
    last.gültig(50);
    m.tick();
}

// Opening through CPU_Last_Anz creates the window and sets the action's check mark. simPort makes
// the port attempt land in simulationen with one entry for base 888.
TEST_F(Pegelumgebung, fensterSchaltetMessungUndPortZurück) {
    programm->menü.LPT_an = true;
    Pegelfunktionen funktionen(*programm, form, cpu, zugang);
    simPort();
    ASSERT_TRUE(programm->aktionen.ausführen(QStringLiteral("CPU_Last_Anz")));
    PegelFenster* f = funktionen.fenster();
    ASSERT_TRUE(f);
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("CPU_Last_Anz")), std::optional<bool>(true));
    EXPECT_EQ(f->windowTitle(), "CPU-Auslastung  (AUS)");
    EXPECT_EQ(simulationen, QStringList{"888:kein Port bei 888"});
    f->AusgabeAkt()->setChecked(true);
    f->Bargraph()->setChecked(true);
    // With both boxes checked, the click starts measuring and the timer.
    f->AnAus()->click();
    EXPECT_EQ(f->windowTitle(), "CPU-Auslastung (EIN)");
    EXPECT_EQ(f->AnAus()->text(), "Deaktivieren");
    EXPECT_TRUE(f->Timer1().isActive());
    last.gültig(50);
    // Calling the timer slot directly runs one measurement without waiting: 50% gives 4 LEDs and
    // the bargraph byte 15.
    f->Timer1_Timer();
    EXPECT_EQ(f->Auslastung()->text(), "50%");
    EXPECT_EQ(f->LEDs()->text(), "4");
    EXPECT_EQ(f->ProgressBar1()->value(), 50);
    f->HScroll2()->setValue(1);
    EXPECT_EQ(f->Timer1().interval(), 2000);
    EXPECT_EQ(f->Speed()->text(), "Aktualisierungsgeschwindigkeit: 2sek");
    // Stopping resets the display to 0% and writes 0, so the port saw 15 then 0.
    f->AnAus()->click();
    EXPECT_FALSE(f->Timer1().isActive());
    EXPECT_EQ(f->Auslastung()->text(), "0%");
    EXPECT_EQ(datenGeschrieben(), (std::vector<int>{15, 0}));

    // Closed from the tray: both notifications, the mark cleared, port to 0 again.
    ASSERT_TRUE(programm->aktionen.ausführen(QStringLiteral("CPU_Last_Anz")));
    EXPECT_FALSE(programm->einstellungen.cpuLastAn);
    EXPECT_EQ(form.meldungen, (QStringList{"CPU-Auslastung|geöffnet|1000", "CPU-Auslastung|geschlossen|1000",
                                           "CPU-Auslastung|geschlossen|1000"}));
    EXPECT_EQ(datenGeschrieben(), (std::vector<int>{15, 0, 0}));
    EXPECT_FALSE(funktionen.fenster());
}

// The stored on-state, set through CPU_Last_an, opens the window minimized and already measuring,
// and it raises no notification.
TEST_F(Pegelumgebung, gespeichertesAnBringtDenMesserMessendUndMinimiertHoch) {
    Pegelfunktionen funktionen(*programm, form, cpu, zugang);
    // The settings load switches through the action; a second load must not
    // switch it off again.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(programm->aktionen.setzen(QStringLiteral("CPU_Last_an"), true));
        PegelFenster* f = funktionen.fenster();
        ASSERT_TRUE(f);
        EXPECT_TRUE(programm->einstellungen.cpuLastAn);
        EXPECT_TRUE(f->Timer1().isActive());
        EXPECT_TRUE(f->isMinimized());
    }
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("CPU_Last_Anz")), std::optional<bool>(true));
    EXPECT_TRUE(form.meldungen.isEmpty()) << "no notification for a stored state";
}
