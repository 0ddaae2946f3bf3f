/*
 * Tests the prime checker Primtest and the PrimFenster window that drives it. Primtest works in
 * time-limited slices: schritt returns true once it is done, and teiler, anzahl, teilerliste and
 * fortschritt report the result. The pure tests finish it through bisZumEnde; the window tests
 * click Berechnen and then call arbeiten repeatedly. The window tests open PrimFenster through the
 * PrimV2 action, type with simulated key presses, and check the title, the labels and the icon
 * colours recorded in form.farben.
 */
#include "Rechenumgebung.h"

#include "calc/PrimFenster.h"
#include "calc/Primtest.h"
#include "calc/Rechenfunktionen.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

using namespace wexa;
using namespace wexa::rechner;
using namespace wexa::plattform;
using wexa::test::leeren;
using wexa::test::Rechenumgebung;

namespace {

// Repeats 60-second slices until schritt reports completion, then returns the finished test.
Primtest bisZumEnde(std::uint64_t n, bool schnell) {
    Primtest t(n, schnell);
    while (!t.schritt(std::chrono::seconds(60))) {
    }
    return t;
}

} // namespace

TEST(Primtest, wurzelUndEingabe) {
    for (const std::uint64_t n : {0ULL, 1ULL, 3ULL, 4ULL, 99ULL, 100ULL, 4294967295ULL, 4294967296ULL,
                                  9223372036854775783ULL, 18446744073709551615ULL}) {
        // Checks the integer root by its defining bounds r*r <= n < (r+1)^2, computed in 128 bits
        // so that (r+1)^2 cannot overflow; for n = 2^64 − 1 the root is 4294967295.
        const std::uint64_t r = ganzzahlWurzel(n);
        EXPECT_LE(static_cast<unsigned __int128>(r) * r, n) << n;
        EXPECT_GT(static_cast<unsigned __int128>(r + 1) * (r + 1), n) << n;
    }
    EXPECT_EQ(primzahlLesen(QStringLiteral("97")), 97u);
    EXPECT_EQ(primzahlLesen(QStringLiteral("0097")), 97u);
    EXPECT_EQ(primzahlLesen(QStringLiteral("18446744073709551615")), 18446744073709551615ULL);
    // Refused: empty, 0 and 1, non-digits, signs, decimals, and anything above
    // 18446744073709551615 (2^64 − 1).
    for (const char* falsch :
         {"", "0", "1", "12a", "-7", "99999999999999999999", "18446744073709551616", "1.5"})
        EXPECT_FALSE(primzahlLesen(QString::fromUtf8(falsch))) << falsch;
    // Groups of three are counted from the right, so "1234" becomes "1.234".
    EXPECT_EQ(dreiergruppen(QStringLiteral("1234567")), "1.234.567");
    EXPECT_EQ(dreiergruppen(QStringLiteral("123")), "123");
    EXPECT_EQ(dreiergruppen(QStringLiteral("1234")), "1.234");
}

TEST(Primtest, beideModi) {
    struct Fall {
        std::uint64_t n;
        std::uint64_t teilerSchnell; // 0 = prime
        std::uint64_t anzahlLangsam; // divisors from 2 to n/2
    };
    // Fast mode stops at the smallest divisor; slow mode counts every divisor from 2 to n/2, e.g.
    // 2, 4, 5, 10, 20, 25, 50 for 100, which makes seven. 2^32 + 1 = 641 × 6700417.
    const Fall fälle[] = {
        {2, 0, 0},
        {3, 0, 0},
        {4, 2, 1},
        {25, 5, 1},
        {49, 7, 1},
        {97, 0, 0},
        {100, 2, 7},
        {121, 11, 1},
        {7919, 0, 0},
        {1000003, 0, 0},
        // 32-bit remainders would call these prime.
        {4294967297ULL, 641, 0},
        {2147483647ULL, 0, 0},
    };
    for (const Fall& f : fälle) {
        const Primtest s = bisZumEnde(f.n, true);
        EXPECT_EQ(s.teiler(), f.teilerSchnell) << f.n;
        // Fast mode gives anzahl 1 for a composite and 0 for a prime, and keeps no list.
        EXPECT_EQ(s.anzahl(), f.teilerSchnell ? 1u : 0u) << f.n;
        EXPECT_TRUE(s.teilerliste().isEmpty());
        // Slow mode is run only below 10^8 because its search goes on to n/2.
        if (f.n < 100000000) {
            const Primtest l = bisZumEnde(f.n, false);
            EXPECT_EQ(l.anzahl(), f.anzahlLangsam) << f.n;
            EXPECT_EQ(l.fortschritt(), 100.0);
        }
    }
    const Primtest hundert = bisZumEnde(100, false);
    // ---HALBZEIT--- separates the divisors up to the square root (10 for 100) from the larger
    // ones.
    EXPECT_EQ(hundert.teilerliste(),
              QStringList({"100 : 2 = 50", "100 : 4 = 25", "100 : 5 = 20", "100 : 10 = 10", "---HALBZEIT---",
                           "100 : 20 = 5", "100 : 25 = 4", "100 : 50 = 2"}));
    // Past 2^32 in slow mode: a 64-bit composite with a small factor.
    Primtest groß(4294967297ULL * 3, false);
    // 4294967297 × 3 = 12884901891; a 5 ms slice already finds 3, the first entry, but cannot get
    // through a search up to n/2.
    groß.schritt(std::chrono::milliseconds(5));
    EXPECT_FALSE(groß.fertig());
    EXPECT_EQ(groß.teilerliste().value(0), "12884901891 : 3 = 4294967297");
}

TEST(Primtest, großePrimzahlInScheiben) {
    // 2^63 − 25 is prime; the work comes in slices that each end on time.
    Primtest t(9223372036854775783ULL, true);
    // The first slice ends unfinished with progress strictly between 0 and 100, and the second one
    // raises it, so each slice resumes where the last one stopped.
    EXPECT_FALSE(t.schritt(std::chrono::milliseconds(5)));
    const double nach1 = t.fortschritt();
    EXPECT_GT(nach1, 0.0);
    EXPECT_LT(nach1, 100.0);
    t.schritt(std::chrono::milliseconds(5));
    EXPECT_GT(t.fortschritt(), nach1);
    EXPECT_EQ(t.anzahl(), 0u);
    // To the end (a few seconds): no divisor up to its square root.
    while (!t.schritt(std::chrono::seconds(60))) {
    }
    EXPECT_EQ(t.anzahl(), 0u);
    EXPECT_EQ(t.teiler(), 0u);
    EXPECT_EQ(t.fortschritt(), 100.0);
}

class PrimFensterTest : public Rechenumgebung {
protected:
    // The PrimV2 action toggles the window: on a visible window it hides it, as the last test
    // shows.
    PrimFenster* öffnen() {
        programm->aktionen.ausführen(QStringLiteral("PrimV2"));
        return rechner.primFenster();
    }
    void rechnen(PrimFenster* f) {
        f->Berechnen_Click();
        // Pumps arbeiten until the run ends, but at most 100000 times, so a run that never ends
        // cannot keep the loop going for ever.
        for (int i = 0; i < 100000 && f->läuft(); ++i)
            f->arbeiten();
    }
    Rechenfunktionen rechner{*programm, form};
};

TEST_F(PrimFensterTest, eingabeRegeln) {
    PrimFenster* f = öffnen();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "PRIM V2");
    // The action's menu item is ticked while the window is shown.
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("PrimV2")), true);

    test::tippen(f->Eingabe(), QStringLiteral("1234567"));
    EXPECT_EQ(f->windowTitle(), "Zahl: 1.234.567");
    // A non-digit replaces the whole field with the hint text.
    test::tippen(f->Eingabe(), QStringLiteral("a"));
    EXPECT_EQ(f->Eingabe()->text(), "Nur Zahlen!");
    // A digit typed in front of the hint stays alone.
    f->Eingabe()->setCursorPosition(0);
    test::tippen(f->Eingabe(), QStringLiteral("5"));
    EXPECT_EQ(f->Eingabe()->text(), "5");
    EXPECT_EQ(f->windowTitle(), "Zahl: 5");

    // 0 and 1 are too small and the 20-digit number exceeds 64 bits; each leaves the window idle,
    // and the icon colour is never touched.
    for (const char* falsch : {"1", "0", "99999999999999999999"}) {
        leeren(f->Eingabe());
        test::tippen(f->Eingabe(), QString::fromUtf8(falsch));
        f->Berechnen_Click();
        EXPECT_EQ(f->windowTitle(), "Zahl zu klein oder ungültig!") << falsch;
        EXPECT_FALSE(f->läuft());
    }
    EXPECT_TRUE(form.farben.isEmpty());
}

TEST_F(PrimFensterTest, langsamUndSchnell) {
    PrimFenster* f = öffnen();
    test::tippen(f->Eingabe(), QStringLiteral("0097"));
    rechnen(f);
    // Leading zeros are removed from the field once the calculation starts.
    EXPECT_EQ(f->Eingabe()->text(), "97");
    EXPECT_EQ(f->windowTitle(), "PRIMZAHL!!!");
    EXPECT_EQ(f->Teilbarkeit()->text(), "0-mal teilbar.");
    EXPECT_EQ(f->Teilbarkeit()->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(f->Berechnen()->text(), "Berechnen");
    EXPECT_EQ(f->StatusBar()->value(), 100);
    // Slow mode shows the duration with a comma and exactly two decimals; speed mode, below, shows
    // four to nine.
    EXPECT_TRUE(f->Dauer()->text().contains(QRegularExpression(QStringLiteral("^\\d+,\\d\\ds$"))))
        << f->Dauer()->text().toStdString();
    // Red while computing, blue at the end.
    EXPECT_EQ(form.farben, QStringList({"Rot", "Blau"}));

    leeren(f->Eingabe());
    test::tippen(f->Eingabe(), QStringLiteral("100"));
    rechnen(f);
    EXPECT_EQ(f->windowTitle(), "Keine Primzahl.");
    EXPECT_EQ(f->Teilbarkeit()->text(), "7-mal teilbar. [klick]");
    EXPECT_EQ(f->Teilbarkeit()->palette().color(QPalette::Window), QColor(255, 0, 0));
    // The message box has to be queued before the label click that shows it; the list is joined
    // with \r.
    erwarteBox(
        QStringLiteral("Teilbarkeiten"),
        QStringLiteral("100 : 2 = 50\r100 : 4 = 25\r100 : 5 = 20\r100 : 10 = 10\r---HALBZEIT---\r100 : 20 = "
                       "5\r100 : 25 = 4\r100 : 50 = 2"),
        vbOKOnly);
    f->Teilbarkeit_Click();

    f->SpeedModusAkt()->setChecked(true);
    rechnen(f);
    EXPECT_EQ(f->Teilbarkeit()->text(), "Z.B. durch 2 teilbar. [klick]");
    EXPECT_TRUE(f->Dauer()->text().contains(QRegularExpression(QStringLiteral("^\\d+,\\d{4,9}s$"))))
        << f->Dauer()->text().toStdString();

    leeren(f->Eingabe());
    test::tippen(f->Eingabe(), QStringLiteral("4294967297"));
    rechnen(f);
    EXPECT_EQ(f->Teilbarkeit()->text(), "Z.B. durch 641 teilbar. [klick]");
    EXPECT_EQ(f->windowTitle(), "Keine Primzahl.");
    // Speed mode keeps no list: a click shows nothing.
    f->Teilbarkeit_Click();

    leeren(f->Eingabe());
    test::tippen(f->Eingabe(), QStringLiteral("97"));
    rechnen(f);
    // In speed mode a prime reads "Nicht teilbar." rather than slow mode's "0-mal teilbar.".
    EXPECT_EQ(f->Teilbarkeit()->text(), "Nicht teilbar.");
    EXPECT_EQ(f->windowTitle(), "PRIMZAHL!!!");
}

TEST_F(PrimFensterTest, abbrechenVerbergenUndProgrammende) {
    PrimFenster* f = öffnen();
    f->SpeedModusAkt()->setChecked(true);
    // 2^63 − 25 in speed mode runs long enough to be interrupted in the middle.
    test::tippen(f->Eingabe(), QStringLiteral("9223372036854775783"));
    f->Berechnen_Click();
    EXPECT_TRUE(f->läuft());
    EXPECT_EQ(f->Berechnen()->text(), "Abbrechen");
    EXPECT_FALSE(f->Eingabe()->isEnabled());
    // Progress appears in the title with two decimals and a comma.
    EXPECT_EQ(f->windowTitle(), "Berechnung läuft...0,00%");
    f->arbeiten();
    // Timer1_Timer copies the progress made by arbeiten into the title.
    f->Timer1_Timer();
    EXPECT_TRUE(f->windowTitle().startsWith("Berechnung läuft..."));
    EXPECT_NE(f->windowTitle(), "Berechnung läuft...0,00%");

    f->Berechnen_Click(); // cancel
    // The click only asks for the stop; the window still runs until the next arbeiten, and the
    // title changes from "Abbruch bei" to "Abgebrochen bei".
    EXPECT_TRUE(f->windowTitle().startsWith("Abbruch bei "));
    EXPECT_EQ(f->StatusFrame()->title(), "Status: Abgebrochen");
    EXPECT_EQ(form.farben.back(), "Blau");
    f->arbeiten(); // the test ends at its next step
    EXPECT_FALSE(f->läuft());
    EXPECT_TRUE(f->windowTitle().startsWith("Abgebrochen bei "));
    EXPECT_TRUE(f->windowTitle().endsWith('%'));
    // Nothing was proven.
    EXPECT_EQ(f->Teilbarkeit()->text(), "Teilbarkeit");
    EXPECT_TRUE(f->Eingabe()->isEnabled());

    // Hiding from the menu cancels a running test and clears the mark.
    f->Berechnen_Click();
    EXPECT_TRUE(f->läuft());
    programm->aktionen.ausführen(QStringLiteral("PrimV2"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_FALSE(f->läuft());
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("PrimV2")), false);
    EXPECT_EQ(form.farben.back(), "Blau");

    // Closing the window does too.
    EXPECT_EQ(öffnen(), f);
    f->Berechnen_Click();
    f->close();
    EXPECT_FALSE(f->läuft());
    EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("PrimV2")), false);

    // The program ending stops it where it is.
    öffnen();
    f->Berechnen_Click();
    // With beschäftigt set, the next arbeiten ends the run.
    programm->beschäftigt = true;
    f->arbeiten();
    EXPECT_FALSE(f->läuft());
}
