/*
 * Tests the tray controller from the outside: `steuerung()` is driven, while `anzeige` records
 * what reaches the tray symbol and `form` records colours. The tests cover the lifecycle of the
 * symbol and its tool tip, colour words and the drawn icons, and how saving mode and high load
 * choose the colour. They also cover how mouse messages open the menu or ask about shutting down,
 * and how saving mode retunes the real timers when the status tick is wired in.
 */
#include "TrayFixture.h"

#include "shell/Statustick.h"
#include "shell/Trayicons.h"
#include "shell/Traysteuerung.h"

#include <QMenu>
#include <QTimer>
#include <QXmlStreamReader>

namespace wexa::test {
namespace {

using shell::Traysteuerung;

// Built from the reported revision, so the expected tips follow whatever build runs.
QString rev() {
    return QString::number(Version::revision());
}

// The tip given when the symbol is added names the user in lower case, while the refreshed tip
// names it capitalised; both spellings are pinned here.
TEST_F(TrayTest, SymbolEntstehtMitDemWindowsBenutzerUndVerschwindet) {
    steuerung().erstellen();
    form.IconFarbe(QStringLiteral("Rot"));
    EXPECT_EQ(anzeige.ereignisse,
              (QStringList{"hinzu Rot|Wexa® Rev." + rev() + "\r\n- Exklusiv für anna -", "ändern Rot"}));
    steuerung().toolTipAktualisieren();
    EXPECT_EQ(anzeige.letzterTip, "Wexa® Rev." + rev() + "\r\n- Exklusiv für Anna -");
    // A second removal must be a no-op: only one "entfernen" reaches the display.
    steuerung().entfernen();
    steuerung().entfernen();
    EXPECT_EQ(anzeige.ereignisse.filter("entfernen").size(), 1);
}

// An 80-character user name pushes the full tip far past 63 characters, so both the shown tip and
// `tip()` must equal its first 63 characters.
TEST_F(TrayTest, LangerTipWirdAuf63ZeichenGekürzt) {
    programm->aktuellerBenutzer = QString(80, QLatin1Char('x'));
    steuerung().erstellen();
    steuerung().toolTipAktualisieren();
    const QString voll = "Wexa® Rev." + rev() + "\r\n- Exklusiv für " + QString(80, QLatin1Char('x')) + " -";
    EXPECT_EQ(anzeige.letzterTip, voll.left(63));
    EXPECT_EQ(steuerung().tip().size(), 63);
    // Exactly 63 characters and shorter text come back unchanged, so cutting starts only above 63.
    EXPECT_EQ(Traysteuerung::gekürzt(QString(63, QLatin1Char('a'))).size(), 63);
    EXPECT_EQ(Traysteuerung::gekürzt(QStringLiteral("kurz")), QStringLiteral("kurz"));
}

// Case is ignored ("rot", "GRÜN", "light"), and any unknown word falls back to Blau: "Gelb", the
// empty word, and "Gruen" spelt without the umlaut.
TEST_F(TrayTest, FarbwörterWerdenGroßGeschriebenVerglichen) {
    const std::pair<const char*, const char*> fälle[] = {
        {"Rot", "Rot"},     {"rot", "Rot"},   {"GRÜN", "Grün"}, {"grün", "Grün"}, {"Light", "Light"},
        {"light", "Light"}, {"Blau", "Blau"}, {"Gelb", "Blau"}, {"", "Blau"},     {"Gruen", "Blau"},
    };
    for (const auto& [wort, farbe] : fälle)
        EXPECT_EQ(steuerung().IconFarbe(QString::fromUtf8(wort)), QString::fromUtf8(farbe)) << wort;
}

TEST(Traysymbole, VierFarbenInJederGrößePixelGenau) {
    const std::pair<const char*, QColor> farben[] = {
        {"Rot", QColor(0xd9, 0x30, 0x25)},
        {"Grün", QColor(0x2e, 0x9e, 0x44)},
        {"Blau", QColor(0x2a, 0x6f, 0xdb)},
        {"Light", QColor(0xf5, 0xf1, 0xd6)},
    };
    for (const auto& [wort, füllung] : farben) {
        const QIcon symbol = shell::traySymbol(QString::fromUtf8(wort));
        // Each icon must offer exactly these four pixmap sizes, in this order.
        EXPECT_EQ(symbol.availableSizes(), (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}})) << wort;
        for (int größe : {16, 22, 24, 32}) {
            const QImage bild = symbol.pixmap(größe).toImage();
            ASSERT_EQ(bild.size(), QSize(größe, größe)) << wort;
            // Inside the border, left of the glyph: the colour itself, unblurred.
            EXPECT_EQ(bild.pixelColor(2, größe / 2), füllung) << wort << " " << größe;
        }
    }
}

// The program's icons outside the tray: the tray's own pictures at its sizes,
// the same drawing scaled at the larger ones, and one SVG of it.
TEST(Traysymbole, GrößereBilderUndSvgVomSelbenMaler) {
    const QIcon symbol = shell::traySymbol(QStringLiteral("Blau"));
    // Both sides are converted to ARGB32 so that only pixels are compared, not the storage format.
    for (int größe : {16, 22, 24, 32})
        EXPECT_EQ(shell::trayBild(QStringLiteral("Blau"), größe).convertToFormat(QImage::Format_ARGB32),
                  symbol.pixmap(größe).toImage().convertToFormat(QImage::Format_ARGB32))
            << größe;
    const QColor füllung(0x2a, 0x6f, 0xdb);
    for (int größe : {48, 64, 128, 256}) {
        const QImage bild = shell::trayBild(QStringLiteral("Blau"), größe);
        ASSERT_EQ(bild.size(), QSize(größe, größe));
        EXPECT_EQ(bild.pixelColor(0, 0).alpha(), 0) << größe; // the rounded corner
        EXPECT_EQ(bild.pixelColor(2, größe / 2), füllung) << größe;
        // The middle bar is lower than the outer ones: at the height of the
        // outer bars' tops the centre is still background, near the base white.
        EXPECT_EQ(bild.pixelColor(größe / 2, größe * 10 / 32), füllung) << größe;
        // For example at 64 pixels, row 20 in the centre column is still fill colour, while row 44
        // is white.
        EXPECT_EQ(bild.pixelColor(größe / 2, größe * 22 / 32), QColor(Qt::white)) << größe;
    }

    QXmlStreamReader svg(shell::traySvg(QStringLiteral("Blau")));
    int rechtecke = 0;
    while (!svg.atEnd())
        if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("rect"))
            ++rechtecke;
    // Checked after the loop, so a malformed SVG fails even when the count happens to be right.
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(rechtecke, 5);
    EXPECT_TRUE(shell::traySvg(QStringLiteral("Blau")).contains("fill=\"#2a6fdb\""));
}

TEST_F(TrayTest, LightBleibtImSparmodusAuchBeimÜberfahren) {
    steuerung().erstellen();
    programm->menü.ResSparen = true;
    programm->hochlast = true;
    // With saving allowed and high load, a requested Blau is shown as Light.
    form.IconFarbe(QStringLiteral("Blau"));
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Light"));
    // Hovering re-sends the colour, and it stays Light while both conditions hold.
    steuerung().mausNachricht(shell::MausBewegt);
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Light"));
    EXPECT_EQ(anzeige.ereignisse.last(), QStringLiteral("ändern Light"));
    // Red and green still show while saving.
    form.IconFarbe(QStringLiteral("Grün"));
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Grün"));

    // Saving allowed but the load is normal, or saving forbidden: blue.
    programm->hochlast = false;
    // Each case needs a hover so the colour is chosen again under the new conditions.
    steuerung().mausNachricht(shell::MausBewegt);
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Blau"));
    programm->hochlast = true;
    programm->menü.ResSparen = false;
    steuerung().mausNachricht(shell::MausBewegt);
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Blau"));
}

TEST_F(TrayTest, FarbwechselHältDieAnimationAn) {
    int angehalten = 0;
    // Each colour change runs the action once, so two changes count two.
    programm->aktionen.registrieren(QStringLiteral("AnimationStoppen"), [&] { ++angehalten; });
    form.IconFarbe(QStringLiteral("Rot"));
    form.IconFarbe(QStringLiteral("Blau"));
    EXPECT_EQ(angehalten, 2);
}

TEST_F(TrayTest, LinksklickÖffnetDasMenüUndZählt) {
    programm->benutzungenHeute = 1;
    // A left release opens the menu at once, with no wait on the simulated clock, and counts one
    // use (1 becomes 2).
    steuerung().mausNachricht(shell::LinksLosgelassen);
    EXPECT_EQ(anzeige.menüGeöffnet, 1);
    EXPECT_EQ(programm->benutzungenHeute, 2);
    EXPECT_EQ(sim.uhr.geschlafenMs(), 0);
}

TEST_F(TrayTest, RechtsklickÖffnetDasMenüEineHalbeSekundeSpäter) {
    programm->benutzungenHeute = 1;
    steuerung().mausNachricht(shell::RechtsGedrückt);
    // The wait runs on the simulated clock and must last at least 500 ms but under 520 ms.
    EXPECT_GE(sim.uhr.geschlafenMs(), 500);
    EXPECT_LT(sim.uhr.geschlafenMs(), 520);
    EXPECT_EQ(anzeige.menüGeöffnet, 1);
    EXPECT_EQ(programm->benutzungenHeute, 2);
}

TEST_F(TrayTest, RechterDoppelklickFragtNachDemAusschaltenOhneMenü) {
    programm->benutzungenHeute = 1;
    sim.dialoge.erwarte(
        plattform::sim::msgBox("Unklarheit aufgetreten", "Computer ganz wirklich herunterfahren?",
                               plattform::vbYesNo | plattform::fokusAufLetztemKnopf, plattform::vbNo));
    // The second press arrives while the first one waits.
    QTimer::singleShot(0, baum().mnBar(), [this] { steuerung().mausNachricht(shell::RechtsDoppelklick); });
    steuerung().mausNachricht(shell::RechtsGedrückt);
    EXPECT_EQ(anzeige.menüGeöffnet, 0);
    // The double-click flag is cleared once handled; otherwise the next single right click would
    // not open the menu.
    EXPECT_FALSE(steuerung().rechterDoppelklick());
    // The press and its double click count as one use.
    EXPECT_EQ(programm->benutzungenHeute, 2);
    EXPECT_TRUE(dienste.sitzung.aufrufe.isEmpty());

    // The next single right click opens the menu again.
    steuerung().mausNachricht(shell::RechtsGedrückt);
    EXPECT_EQ(anzeige.menüGeöffnet, 1);
}

TEST_F(TrayTest, AndereNachrichtenWerdenÜbergangen) {
    // None of these codes is a handled mouse message, so no menu opens and no colour is set.
    for (int n : {513, 515, 517, 519, 0})
        steuerung().mausNachricht(n);
    EXPECT_EQ(anzeige.menüGeöffnet, 0);
    EXPECT_TRUE(form.farben.isEmpty());
}

TEST_F(TrayTest, SparmodusAnUndAus) {
    steuerung().erstellen();
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->start(1000);
    QStringList aufrufe;
    auto& a = tray->anbindung();
    a.Timer2Einmal = [&] { aufrufe << "Timer2"; };
    programm->aktionen.registrieren(QStringLiteral("FernbedienungLangsam"), [&] { aufrufe << "2000"; });
    programm->aktionen.registrieren(QStringLiteral("FernbedienungNormal"), [&] { aufrufe << "300"; });
    a.LadeFensterEntladen = [&] { aufrufe << "Lade"; };
    // State read during the switch: the remote setting, saving allowed, and high load, which
    // selects Light.
    programm->einstellungen.fernbedienungAn = true;
    programm->menü.ResSparen = true;
    programm->hochlast = true;

    // On entering: Timer1 moves to 2000 ms both on the timer and in the stored intervals. Timers
    // 2, 4 and 5 stop. Then Timer2's one-shot work, the slow remote action and the unloading of
    // the load window run, in that order.
    steuerung().ResSparenAkt(true);
    EXPECT_EQ(Timer1.interval(), 2000);
    EXPECT_EQ(programm->intervalle[Timer1Platz], 2000);
    EXPECT_FALSE(Timer2.isActive());
    EXPECT_FALSE(Timer4.isActive());
    EXPECT_FALSE(Timer5.isActive());
    EXPECT_EQ(aufrufe, (QStringList{"Timer2", "2000", "Lade"}));
    EXPECT_EQ(steuerung().tip(), "Wexa® Rev." + rev() + " für Anna\r\n- Im Ressourcen-Spar-Modus! -");
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Light"));

    aufrufe.clear();
    // Load is cleared first, so leaving saving mode falls back to Blau rather than Light.
    programm->hochlast = false;
    steuerung().ResSparenAkt(false);
    EXPECT_EQ(Timer1.interval(), 500);
    EXPECT_EQ(programm->intervalle[Timer1Platz], 500);
    EXPECT_TRUE(Timer2.isActive());
    EXPECT_TRUE(Timer4.isActive());
    EXPECT_TRUE(Timer5.isActive());
    // Leaving runs only the normal-speed remote action; the one-shot and unloading are not
    // repeated.
    EXPECT_EQ(aufrufe, QStringList{"300"});
    EXPECT_EQ(steuerung().tip(), "Wexa® Rev." + rev() + "\r\n- Exklusiv für anna -");
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Blau"));
}

// The status tick and the tray on the same timers, wired as the main form
// wires them: the tick's answer becomes Timer1's next interval.
TEST_F(TrayTest, SparmodusEndetUndBeginntWiederAufDenEchtenTimern) {
    // Without this hook the form would only record the switch, and the tray would never act on it.
    form.beiSparen = [this](bool an) { steuerung().ResSparenAkt(an); };
    qint16 last = 0;
    shell::Statustick tick(*programm, form, [&] { return last; });
    steuerung().erstellen();
    programm->menü.ResSparen = true;
    programm->intervalle[Timer1Platz] = 500;
    Timer1.setInterval(500);
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->start();
    // One tick: the simulated clock moves by the current interval, and the tick's returned
    // interval becomes Timer1's next.
    const auto ticken = [&](qint16 neueLast) {
        last = neueLast;
        sim.uhr.vorstellen(Timer1.interval());
        Timer1.setInterval(tick.Timer1_Timer(Timer1.interval()));
    };

    // Two rounds show that saving mode can end and then begin again on the same timers.
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        // Ten ticks at load 100 enter saving mode.
        for (int i = 0; i < 10; ++i)
            ticken(100);
        EXPECT_EQ(Timer1.interval(), 2000);
        EXPECT_FALSE(Timer5.isActive());
        EXPECT_EQ(form.iconFarbe(), QStringLiteral("Light"));
        // At load 90 saving holds; at load 80 it ends and Timer1 returns to 500 ms with the other
        // timers running again.
        ticken(90);
        EXPECT_EQ(Timer1.interval(), 2000);
        ticken(80);
        EXPECT_EQ(Timer1.interval(), 500);
        EXPECT_EQ(programm->intervalle[Timer1Platz], 500);
        EXPECT_TRUE(Timer2.isActive());
        EXPECT_TRUE(Timer5.isActive());
        EXPECT_EQ(form.iconFarbe(), QStringLiteral("Blau"));
        // A low load afterwards leaves the interval at 500 ms.
        ticken(10);
        EXPECT_EQ(Timer1.interval(), 500);
    }
}

} // namespace
} // namespace wexa::test
