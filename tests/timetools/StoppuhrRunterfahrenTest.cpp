/*
 * Tests the stopwatch text format, the conversion between colours and integer values, the
 * stopwatch's runs, and the shutdown countdown, all against the clock in sim.uhr. Time moves only
 * when a test calls sim.uhr.vorstellen or um, and timer handlers such as Timer1_Timer are called
 * directly, so every tick happens exactly where the test puts it. The countdown fixture installs
 * callbacks that record each displayed time, each close and each finish. The session, tone and
 * form objects of Zeitumgebung record the effects.
 */
#include "Zeitumgebung.h"

#include "timetools/Farbwert.h"
#include "timetools/Runterfahren.h"
#include "timetools/Stoppuhr.h"

using namespace wexa;
using namespace wexa::zeit;
using namespace wexa::plattform;
using wexa::test::Zeitumgebung;

// 3725500 ms is 1 h 2 min 5.5 s. 59996 ms rounds to 6000 hundredths, which is 60 s and shows as
// one minute. 36000000 × 10 ms is 100 hours, so the hour field may grow past two digits.
TEST(Stoppuhrtext, stundenBisHundertstelZweistelligUndGerundet) {
    const std::pair<qint64, const char*> fälle[] = {
        {0, "00:00:00:00"},
        {2500, "00:00:02:50"},
        {3725500, "01:02:05:50"},
        {59996, "00:01:00:00"}, // rounded hundredths carry into the minute
        {36000000 * 10LL, "100:00:00:00"},
    };
    for (const auto& [ms, text] : fälle)
        EXPECT_EQ(stoppuhrText(ms), QString::fromLatin1(text)) << ms;
}

// Red sits in the low byte, green in the middle and blue in the high byte: 65535 = 0x00FFFF is red
// 255 and green 255, and 32768 = 0x008000 is green 128. The loop checks the round trip up to
// 0xFFFFFF.
TEST(Farbwert, rotImNiedrigstenByte) {
    EXPECT_EQ(farbeAusWert(65535), QColor(255, 255, 0));
    EXPECT_EQ(farbeAusWert(65280), QColor(0, 255, 0));
    EXPECT_EQ(farbeAusWert(32768), QColor(0, 128, 0));
    EXPECT_EQ(farbeAusWert(255), QColor(255, 0, 0));
    for (qint32 w : {0, 255, 32768, 65535, 0x123456, 0xFFFFFF})
        EXPECT_EQ(wertAusFarbe(farbeAusWert(w)), w);
}

class StoppuhrTest : public Zeitumgebung {
protected:
    // Ticks every 100 ms for `ms` milliseconds, as the running timer would.
    void laufen(Stoppuhr& uhr, qint64 ms) {
        // For 1450 ms this gives fourteen 100 ms steps and then one 50 ms step, with a tick after
        // each.
        for (; ms > 0; ms -= 100) {
            sim.uhr.vorstellen(std::min<qint64>(ms, 100));
            uhr.Timer1_Timer();
        }
    }
};

// The stop shows the clock's time at the stop (1.50 s), not the time of the last tick at 1.40. The
// 5 s between Stopp and Start is not counted, and the second 1 s run adds up to 2.50.
TEST_F(StoppuhrTest, läufeAddierenSichUndStoppZeigtDenStoppmoment) {
    Stoppuhr uhr(*programm);
    EXPECT_EQ(programm->intervalle[StoppuhrPlatz], 100);
    uhr.Start_Click();
    EXPECT_TRUE(uhr.läuft());
    laufen(uhr, 1450);
    sim.uhr.vorstellen(50); // stopped between two ticks
    uhr.Stopp_Click();
    EXPECT_FALSE(uhr.läuft());
    EXPECT_EQ(uhr.zeit(), "00:00:01:50");
    sim.uhr.vorstellen(5000); // a pause does not count
    uhr.Start_Click();
    laufen(uhr, 1000);
    uhr.Stopp_Click();
    EXPECT_EQ(uhr.zeit(), "00:00:02:50");
}

// A reset during a run zeroes the display but keeps running, and later ticks count from the reset:
// 700 ms shows 00:00:00:70.
TEST_F(StoppuhrTest, resetBeimLaufenZähltVonNullWeiter) {
    Stoppuhr uhr(*programm);
    uhr.Start_Click();
    laufen(uhr, 3000);
    uhr.Stopp_Click();
    uhr.Start_Click();
    laufen(uhr, 1000);
    uhr.Reset_Click();
    EXPECT_EQ(uhr.zeit(), "00:00:00:00");
    EXPECT_TRUE(uhr.läuft());
    laufen(uhr, 700);
    EXPECT_EQ(uhr.zeit(), "00:00:00:70");
}

// The run starts at 23:59:59 and still shows a plain 2 s after midnight. While beschäftigt is set,
// ticks leave the display unchanged.
TEST_F(StoppuhrTest, überMitternachtUndMitBeschäftigtFlag) {
    um(23, 59, 59);
    Stoppuhr uhr(*programm);
    uhr.Start_Click();
    laufen(uhr, 2000);
    EXPECT_EQ(uhr.zeit(), "00:00:02:00");
    programm->beschäftigt = true;
    laufen(uhr, 1000);
    EXPECT_EQ(uhr.zeit(), "00:00:02:00");
}

// geändert runs during each tick and here moves the clock forward to model drawing time. 30 ms of
// drawing shortens the next interval to 100 − 30 = 70 ms. 150 ms, longer than a whole period,
// gives a full 100 ms again.
TEST_F(StoppuhrTest, einLangsamerTickVerkürztDenNächstenAbstand) {
    Stoppuhr uhr(*programm);
    uhr.geändert = [this] { sim.uhr.vorstellen(30); }; // drawing takes 30 ms
    uhr.Start_Click();
    uhr.Timer1_Timer();
    EXPECT_EQ(uhr.Timer1.interval(), 70);
    uhr.geändert = [this] { sim.uhr.vorstellen(150); };
    uhr.Timer1_Timer();
    EXPECT_EQ(uhr.Timer1.interval(), 100);
}

class RunterfahrTest : public Zeitumgebung {
protected:
    // The counter gets its delay in seconds. The lambda holds a raw pointer to read zeit() when it
    // displays, while the returned unique_ptr owns the counter.
    std::unique_ptr<Runterfahrzähler> zähler(float verzögerung) {
        auto z = std::make_unique<Runterfahrzähler>(*programm, form, dienste(), verzögerung,
                                                    [this] { ++beendet; });
        z->anzeigen = [this, zz = z.get()] { gezeigt << zz->zeit(); };
        z->schließen = [this] { ++geschlossen; };
        return z;
    }
    QStringList gezeigt;
    int beendet = 0, geschlossen = 0;
};

// With 90 s, ticks 1 to 90 show 1:30 down to 0:01 (index i shows 90 − i s, so index 30 is 1:00),
// while the title already reads zero. Only tick 91 shows 0:00, switches off, beeps once, turns the
// form red, closes, finishes and stops the timer.
TEST_F(RunterfahrTest, neunzigSekundenZählenBisNullUndSchaltenDannAus) {
    auto z = zähler(90);
    EXPECT_TRUE(z->Timer1.isActive());
    EXPECT_EQ(z->Timer1.interval(), 1000);
    EXPECT_EQ(z->zeit(), "1:30");
    EXPECT_EQ(z->titel(), "Noch: 1min, 30sek");
    for (int i = 0; i < 90; ++i)
        z->Timer1_Timer();
    EXPECT_TRUE(sitzung.aufrufe.isEmpty()) << "zu früh ausgeschaltet";
    ASSERT_EQ(gezeigt.size(), 90);
    EXPECT_EQ(gezeigt.mid(0, 3), (QStringList{"1:30", "1:29", "1:28"}));
    EXPECT_EQ(gezeigt.mid(29, 3), (QStringList{"1:01", "1:00", "0:59"}));
    EXPECT_EQ(gezeigt.last(), "0:01");
    EXPECT_EQ(z->titel(), "Noch: 0min, 0sek");

    z->Timer1_Timer();
    EXPECT_EQ(gezeigt.last(), "0:00");
    EXPECT_EQ(sitzung.aufrufe, QStringList{"Ausschalten"});
    EXPECT_EQ(ton.töne, 1);
    EXPECT_EQ(form.farben, QStringList{"Rot"});
    EXPECT_EQ(geschlossen, 1);
    EXPECT_EQ(beendet, 1);
    EXPECT_FALSE(z->Timer1.isActive());
}

// Delays of 0 and −30 both show 0:00 and switch off on the first tick. When switching off fails,
// each attempt shows the Fatal Error box, turns the form red and then blue, closes, and logs an
// "abgelehnt" line, but never calls the finish callback.
TEST_F(RunterfahrTest, ohneVerzögerungAmErstenTickUndAbgelehntMitMeldung) {
    sitzung.ausschaltenGelingt = false;
    for (float verzögerung : {0.0f, -30.0f}) {
        auto z = zähler(verzögerung);
        EXPECT_EQ(z->zeit(), "0:00");
        erwarteBox(
            "Fatal Error",
            "PC kann aufgrund mangelndem Verständnis des Betriebssystems nicht heruntergefahren werden!",
            vbExclamation);
        z->Timer1_Timer();
        EXPECT_FALSE(z->Timer1.isActive());
    }
    EXPECT_EQ(sitzung.aufrufe, (QStringList{"Ausschalten", "Ausschalten"}));
    EXPECT_EQ(form.farben, (QStringList{"Rot", "Blau", "Rot", "Blau"}));
    EXPECT_EQ(beendet, 0);
    EXPECT_EQ(geschlossen, 2);
    EXPECT_TRUE(log().last().startsWith("Fehler: RunterfahrFenster, Nr. 0, abgelehnt, am "))
        << log().last().toStdString();
}

// While busy, five ticks show nothing. With a 1 s delay the single tick after that is not yet the
// one that switches off, so Abbruch stops the timer and closes before any switch-off.
TEST_F(RunterfahrTest, abbruchUndBeschäftigtSchaltenNichtAus) {
    auto z = zähler(1);
    programm->beschäftigt = true;
    for (int i = 0; i < 5; ++i)
        z->Timer1_Timer();
    EXPECT_TRUE(gezeigt.isEmpty());
    programm->beschäftigt = false;
    z->Timer1_Timer();
    z->Abbruch_Click();
    EXPECT_FALSE(z->Timer1.isActive());
    EXPECT_EQ(geschlossen, 1);
    EXPECT_TRUE(sitzung.aufrufe.isEmpty());
}
