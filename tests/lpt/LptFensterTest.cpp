/*
 * Tests the LPT control window, its text helpers and the signal generator against the simulated
 * port at 888. The Lptumgebung fixture switches LPT on and starts recording before any window
 * opens, and its Portfunktionen opens windows through the program's actions, setting beendet when
 * the program is closed. Tests drive widgets with click and setText, call the timer handlers
 * directly instead of waiting, and compare the data-register writes from datenGeschrieben. Boxes
 * are queued with erwarteBox before the action that shows them.
 */
#include "Portumgebung.h"

#include "lpt/Generator.h"
#include "lpt/GeneratorFenster.h"
#include "lpt/LptFenster.h"
#include "lpt/Portfunktionen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using namespace wexa;
using namespace wexa::lpt;
using namespace wexa::plattform;
using wexa::test::Portumgebung;

// bitText splits eight bits into two groups of four, hexText is upper case without leading zeros,
// and binärLesen takes only one to eight digits 0 or 1.
TEST(LptTexte, formenUndModi) {
    EXPECT_EQ(bitText(165), "1010 0101");
    EXPECT_EQ(hexText(10), "A");
    EXPECT_EQ(binärLesen("101"), std::optional<int>(5));
    EXPECT_EQ(binärLesen("10100101"), std::optional<int>(165));
    for (const char* falsch : {"", "102", "1 0", "123456789", "abc"})
        EXPECT_EQ(binärLesen(QString::fromUtf8(falsch)), std::nullopt) << falsch;
    // The mode cycle on the low bits, starting from each code.
    struct Fall {
        int c, geschrieben;
        const char* caption;
    };
    // Each case gives a starting value, the byte nächsterModus says to write and the caption of
    // the mode it reaches, e.g. from 0x60 it writes 0x61 and the mode is EPP.
    for (const Fall& f : {Fall{0x00, 0x06, "Testmode"}, Fall{0x60, 0x61, "EPP"}, Fall{0xE0, 0xE3, "ECP"},
                          Fall{0x20, 0x23, "ECP"}, Fall{0x80, 0x7E, "FIFO"}, Fall{0xC0, 0xC1, "Config"}}) {
        const auto [w, code] = nächsterModus(f.c);
        EXPECT_EQ(w, f.geschrieben) << f.c;
        EXPECT_EQ(modusFür(code).caption, f.caption) << f.c;
    }
    // A code that names no mode gets a tip that repeats the code.
    EXPECT_EQ(modusFür("101").tip, "Unbekannter Modus: 101");
}

namespace {
class Lptumgebung : public Portumgebung {
protected:
    // With LPT_an set no permission box appears; simPort turns on recording for 888 before the
    // window writes anything.
    Lptumgebung() {
        programm->menü.LPT_an = true;
        simPort();
    }
    // The window is the one Portfunktionen holds after the LPTSteuer action ran.
    LptFenster& öffnen() {
        EXPECT_TRUE(programm->aktionen.ausführen(QStringLiteral("LPTSteuer")));
        LptFenster* f = funktionen.lptFenster();
        EXPECT_TRUE(f);
        return *f;
    }
    // Focus is given and events processed before the text changes, so the window's focus handling
    // runs as it would when a user types.
    void eintippen(QLineEdit* feld, const QString& text) {
        feld->setFocus();
        QApplication::processEvents();
        feld->setText(text);
    }
    bool beendet = false;
    // beendet is declared first, so it exists before the callback can set it; programm, form and
    // zugang come from the base fixture.
    Portfunktionen funktionen{*programm, form, zugang, [this] { beendet = true; }};
};
} // namespace

// Inkr wraps 255 to 0 and Dekr wraps 0 to 255. The shift buttons write too, so the recording is
// cleared before the input checks.
TEST_F(Lptumgebung, knöpfeUmbrechenUndEingabenWerdenGeprüft) {
    LptFenster& f = öffnen();
    EXPECT_EQ(f.windowTitle(), "LPT1-Steuerung v1.6");
    EXPECT_EQ(programm->aktionen.häkchen("LPTSteuer"), std::optional<bool>(true));
    zugang.Out32(888, 255);
    f.Inkr->click();
    EXPECT_EQ(f.Einlesen_bin->text(), "0000 0000");
    f.Dekr->click();
    EXPECT_EQ(f.Einlesen_hex->text(), "FF");
    zugang.Out32(888, 200);
    f.Links->click();
    zugang.Out32(888, 1);
    f.Rechts->click();
    simPort().aufzeichnungLeeren();

    // The bit counter names the number of digits, is bold only at eight and uses the singular for
    // one.
    f.Eingabe_bin->setText("101");
    EXPECT_EQ(f.bin_counter->text(), "= 3 Bits.");
    EXPECT_FALSE(f.bin_counter->font().bold());
    f.Ausgabeknopf->click();
    f.Eingabe_bin->setText("10100101");
    EXPECT_EQ(f.bin_counter->text(), "= 8 Bits.");
    EXPECT_TRUE(f.bin_counter->font().bold());
    f.Ausgabeknopf->click();
    f.Eingabe_bin->setText("1");
    EXPECT_EQ(f.bin_counter->text(), "= 1 Bit.");
    f.Eingabe_bin->setText("12");
    erwarteBox("LPT-Steuerung", "Binär bitte nur mit den Ziffern 0 und 1 (höchstens 8).", vbExclamation);
    f.Ausgabeknopf->click();
    // Putting the placeholder back makes the binary field count as empty for the next clicks.
    f.Eingabe_bin->setText("Binär");

    f.Eingabe_dec->setText("256"); // out of range, the others hold their placeholders: nothing
    f.Ausgabeknopf->click();
    f.Eingabe_dec->setText("Dec");
    f.Eingabe_hex->setText("FF");
    f.Ausgabeknopf->click();
    // Hex 100 accounts for the 0 in the expected writes, while decimal 256 writes nothing.
    f.Eingabe_hex->setText("100");
    f.Ausgabeknopf->click();
    f.Eingabe_hex->setText("zz");
    erwarteBox("LPT-Steuerung", "\"zz\" ist keine Hexadezimalzahl (0 bis FF).", vbExclamation);
    f.Ausgabeknopf->click();
    f.Eingabe_hex->setText("");
    f.Ausgabeknopf->click(); // empty: back to the placeholders, nothing written
    EXPECT_EQ(f.Eingabe_hex->text(), "Hex");
    EXPECT_EQ(f.Einlesen_dec->text(), "Dec");
    f.Eingabe_dec->setText("77");
    f.Ausgabeknopf->click();
    // Binary 5 and 165, hex 255 and 0, decimal 77, in click order.
    EXPECT_EQ(datenGeschrieben(), (std::vector<int>{5, 165, 255, 0, 77}));
}

// Typing into one field resets the others to their placeholders, so only the field with focus
// holds input.
TEST_F(Lptumgebung, fokusLässtGenauEinFeldLeer) {
    LptFenster& f = öffnen();
    f.activateWindow();
    eintippen(f.Eingabe_hex, "A");
    eintippen(f.Eingabe_dec, "12");
    EXPECT_EQ(f.Eingabe_hex->text(), "Hex");
    EXPECT_EQ(f.Eingabe_bin->text(), "Binär");
}

// Eleven reads fill a ring of ten with the newest first, numbered 11. Lesen[0] clears and hides
// the entries and the Verlauf menu, while the count goes on at 12. The title shows the clearing
// message until the next Timer2 tick.
TEST_F(Lptumgebung, verlaufIstEinRingVonZehn) {
    LptFenster& f = öffnen();
    for (int i = 1; i <= 11; ++i)
        f.Einlesenknopf->click();
    EXPECT_EQ(f.lesezahl(), 11);
    EXPECT_TRUE(f.Lesen[1]->isChecked());
    EXPECT_FALSE(f.Lesen[10]->isChecked());
    EXPECT_TRUE(f.Lesen[1]->text().startsWith("11.  0  um "));
    EXPECT_TRUE(f.Verlauf->menuAction()->isVisible());
    f.Lesen[0]->trigger();
    EXPECT_EQ(f.windowTitle(), "Verlauf gelöscht.");
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(f.Lesen[i]->isVisible());
    EXPECT_FALSE(f.Verlauf->menuAction()->isVisible());
    f.Einlesenknopf->click();
    EXPECT_TRUE(f.Lesen[1]->isVisible());
    EXPECT_TRUE(f.Lesen[1]->text().startsWith("12.  "));
    EXPECT_EQ(f.Unter_Extras[1]->text(), "Lesevorgang Nr:  12");
    f.Timer2_Timer();
    EXPECT_EQ(f.windowTitle(), "LPT1-Steuerung v1.6");
}

// From control 0 the mode button writes 0x06 (Testmode), C_Bit[1] adds 0x20 and shows the input
// direction, and C_Bit[0] adds 0x10, giving 0x36. The top three bits of 0x36 are 001, which names
// no mode.
TEST_F(Lptumgebung, statusUndSteuerbits) {
    LptFenster& f = öffnen();
    f.ModusKnopf->click();
    EXPECT_EQ(simPort().steuerung(), 0x06);
    EXPECT_EQ(f.ModusKnopf->text(), "Testmode");
    f.C_Bit[1]->click();
    EXPECT_EQ(simPort().steuerung(), 0x26);
    EXPECT_EQ(f.C_Bit[1]->text(), "Eingang");
    f.C_Bit[0]->click();
    f.Timer2_Timer();
    EXPECT_EQ(f.panel[2]->text(), "Control: 0011 0110");
    EXPECT_EQ(f.C_Bit[0]->text(), "Int. ein");
    EXPECT_EQ(f.ModusKnopf->text(), "Unbekannt");
    EXPECT_EQ(f.ModusKnopf->toolTip(), "Unbekannter Modus: 001");
}

// Refusing at load leaves the panel showing deaktiviert and both timers stopped. Ticks during the
// read question ask nothing more, since only one box is queued. The next Timer1 tick asks again,
// and a no unchecks permanent reading and stops Timer1 without any data write.
TEST_F(Lptumgebung, wacheVerweigertBeimLadenUndFragtNieDoppelt) {
    programm->menü.LPT_an = false;
    const QString zeile =
        "Die Ausgabe wurde unter 'Einstellungen' -> 'LPT-Ausgabe aktivieren' deaktiviert.\r\r"
        "Soll die Ausgabe, bzw. die Ansteuerung des Port 888 aktiviert werden?";
    erwarteBox("Unklarheit aufgetreten bei LPT-Steuerung(Load)", zeile, 68, vbNo);
    LptFenster& f = öffnen();
    EXPECT_EQ(f.panel[0]->text(), "deaktiviert");
    EXPECT_TRUE(f.panel[1]->text().isEmpty());
    EXPECT_FALSE(f.Timer1.isActive());
    EXPECT_FALSE(f.Timer2.isActive());

    // A tick while the question of this window is open waits its turn.
    f.Perm_Einlesen->setChecked(true);
    erwarteBox("Unklarheit aufgetreten bei LPT-Steuerung(Einlesen)", zeile, 68, vbNo);
    sim.dialoge.währendBox = [&f] {
        f.Timer1_Timer();
        f.Timer2_Timer();
    };
    f.Einlesenknopf->click();
    sim.dialoge.währendBox = nullptr;
    erwarteBox("Unklarheit aufgetreten bei LPT-Steuerung(Timer1)", zeile, 68, vbNo);
    f.Timer1_Timer();
    EXPECT_FALSE(f.Perm_Einlesen->isChecked());
    EXPECT_FALSE(f.Timer1.isActive());
    EXPECT_TRUE(datenGeschrieben().empty());
}

// Changing the port stores it in the settings and in the action text, Generator opens its window
// and checks its action, and Schließen runs the close callback and unchecks LPTSteuer.
TEST_F(Lptumgebung, schließenBeendetDasProgrammGeordnet) {
    LptFenster& f = öffnen();
    erwarteFrage("Port ändern", "Bitte neue Portadresse eingeben.\r(Standard = 888)", "632");
    f.PortÄndern->trigger();
    EXPECT_EQ(programm->einstellungen.datenport, 632);
    EXPECT_EQ(f.PortÄndern->text(), "Port ändern (632)");
    f.Generator->trigger();
    ASSERT_TRUE(funktionen.generatorFenster());
    EXPECT_EQ(programm->aktionen.häkchen("Generator"), std::optional<bool>(true));
    f.Schließen->trigger();
    EXPECT_TRUE(beendet);
    EXPECT_EQ(programm->aktionen.häkchen("LPTSteuer"), std::optional<bool>(false));
}

// Only 1 and h count as high here; 0, L and a space are low.
TEST(Generatormuster, zeichenUndAuffüllen) {
    const QString muster = QStringLiteral("10L1 h");
    std::vector<bool> hoch;
    for (QChar c : muster)
        hoch.push_back(istHoch(c));
    EXPECT_EQ(hoch, (std::vector<bool>{true, false, false, true, false, true}));
}

// With channel 2 on, t1 is padded with zeros to the length of t2. Channel 1 is bit 0 (1) and
// channel 2 is bit 3 (8), and each write changes only its own bit of the last byte. So step 2
// writes 8 and then 0, and the fourth step writes 8 and 0, after which schritt returns false,
// leaving three counted steps.
TEST_F(Lptumgebung, generatorGibtDieMusterSchrittFürSchrittAus) {
    Generator g(zugang);
    g.einzeln = true;
    QString t1 = "1", t2 = "1010";
    g.kanal2An = true;
    g.kanal1 = 0;
    g.kanal2 = 3;
    ASSERT_TRUE(g.vorbereiten(t1, t2));
    EXPECT_EQ(t1, "1000");
    simPort().aufzeichnungLeeren();
    int schritte = 0;
    while (g.schritt())
        ++schritte;
    EXPECT_EQ(schritte, 3);
    // Each step writes channel 1, then channel 2 on top of it.
    EXPECT_EQ(datenGeschrieben(), (std::vector<int>{1, 9, 8, 0, 0, 8, 8, 0}));

    // With channel 2 off, t2 stays as given, an empty t1 is refused, and the channel numbers are
    // compared whatever kanal2An says.
    g.kanal2An = false;
    t1 = "1";
    t2 = "1010";
    ASSERT_TRUE(g.vorbereiten(t1, t2));
    EXPECT_EQ(t2, "1010");
    QString leer;
    EXPECT_FALSE(g.vorbereiten(leer, t2));
    EXPECT_FALSE(g.kanäleIdentisch());
    g.kanal2 = 0;
    EXPECT_TRUE(g.kanäleIdentisch()) << "channel 1 = channel 2 counts even with output 2 off";
}

// &H378 is hexadecimal 888, so the address stays 888, and abc gives a time base of 0 ms. The loop
// writes while events are processed; after close no further event adds a write, and the Generator
// action is unchecked.
TEST_F(Lptumgebung, generatorFensterSchleifeEndetBeimSchließen) {
    programm->aktionen.ausführen("Generator");
    GeneratorFenster* g = funktionen.generatorFenster();
    ASSERT_TRUE(g);
    EXPECT_EQ(form.meldungen.value(0), "Signalgenerator|gestartet|1000");
    g->Adresse->setText("&H378");
    g->Zeitbasis->setText("abc");
    g->Übernehmen_Click();
    EXPECT_EQ(g->generator().adresse, 888);
    EXPECT_EQ(g->zeitbasisMs(), 0.0f);
    g->Binärstring->setText("10");
    g->StartStop->click();
    EXPECT_TRUE(g->läuft());
    EXPECT_EQ(g->windowTitle(), "Signalgenerator (Unvollendet!!)   [aktiv]");
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_GT(datenGeschrieben().size(), 2u);
    g->close();
    EXPECT_FALSE(g->läuft());
    const auto anzahl = datenGeschrieben().size();
    QApplication::processEvents();
    EXPECT_EQ(datenGeschrieben().size(), anzahl);
    EXPECT_EQ(programm->aktionen.häkchen("Generator"), std::optional<bool>(false));
}

// A single run of 1h0 writes 1, 1 and 0, stops by itself and shows the pattern in upper case.
// Equal channels show the Identisch label and a message and block the start, as do a pattern over
// 4096 characters and an empty one.
TEST_F(Lptumgebung, generatorEinzeldurchlaufUndKonflikt) {
    programm->aktionen.ausführen("Generator");
    GeneratorFenster* g = funktionen.generatorFenster();
    g->Zeitbasis->setText("0");
    g->Übernehmen_Click();
    g->OptSingle->setChecked(true);
    g->Binärstring->setText("1h0");
    simPort().aufzeichnungLeeren();
    g->StartStop->click();
    for (int i = 0; i < 5 && g->läuft(); ++i)
        QApplication::processEvents();
    EXPECT_FALSE(g->läuft());
    EXPECT_EQ(datenGeschrieben(), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(g->windowTitle(), "Signalgenerator (Unvollendet!!)");
    EXPECT_EQ(g->Binärstring->text(), "1H0");

    g->Kanal2En->setChecked(true);
    g->TaktEn->click();
    EXPECT_FALSE(g->Identisch->isHidden());
    EXPECT_EQ(form.meldungen.last(), "Kanäle sind identisch!|ERROR|2000");
    g->StartStop->click();
    EXPECT_FALSE(g->läuft());

    g->Kanal2En->setChecked(false);
    g->TaktEn->click();
    g->Binärstring->setText(QString(10000, QLatin1Char('1')));
    erwarteBox("Signalgenerator (Unvollendet!!)", "Ein Binärstring darf höchstens 4096 Zeichen lang sein.",
               vbExclamation);
    g->StartStop->click();
    EXPECT_FALSE(g->läuft());

    g->Binärstring->setText("");
    erwarteBox("Signalgenerator (Unvollendet!!)", "Bitte zuerst einen Binärstring eingeben.", vbExclamation);
    g->StartStop->click();
    EXPECT_FALSE(g->läuft());
}

// The action toggles the flag and its check mark together, while setzen with true keeps it true
// instead of toggling.
TEST_F(Lptumgebung, lptAnSchaltetDieWacheUndZeigtSeinHäkchen) {
    programm->menü.LPT_an = false;
    for (const bool an : {true, false}) {
        ASSERT_TRUE(programm->aktionen.ausführen(QStringLiteral("LPT_an")));
        EXPECT_EQ(programm->menü.LPT_an, an);
        EXPECT_EQ(programm->aktionen.häkchen(QStringLiteral("LPT_an")), std::optional<bool>(an));
    }
    EXPECT_TRUE(programm->aktionen.setzen(QStringLiteral("LPT_an"), true));
    EXPECT_TRUE(programm->menü.LPT_an);
    EXPECT_TRUE(programm->aktionen.setzen(QStringLiteral("LPT_an"), true));
    EXPECT_TRUE(programm->menü.LPT_an);
}
