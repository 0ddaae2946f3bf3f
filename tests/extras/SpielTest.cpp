/*
 * Tests Spiel, a ball game with two paddles, together with its window VeraZuzoFenster. Loading
 * clamps the stored settings, and a timer moves the ball one step per tick. Bounces and paddle
 * hits change the angle and the score, and losing the ball may ask for a new best-score holder.
 * The fixture builds one game on the simulated program, with a random source the tests set
 * directly. Helpers place the ball beside a paddle or in the middle of a fixed 3000 × 3000 field,
 * so a single bewegen call shows one effect. Form_Load has to run before these helpers.
 */
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include "core/Einstellungen.h"
#include "extras/Extrafunktionen.h"
#include "extras/Spiel.h"
#include "extras/VeraZuzoFenster.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

namespace wexa::test {
namespace {

using extras::Spiel;
using T = Spiel::Taste;

class SpielTest : public Testumgebung {
protected:
    // The game moves nothing while the program is busy, so the flag is cleared. Using the computer
    // name as current user means no own best score is shown, which the caption test depends on.
    SpielTest() {
        programm->beschäftigt = false;
        programm->aktuellerBenutzer = sim.system.computer;
    }
    // A square field of 3000 × 3000 on a screen of 6000 × 6000: both size
    // factors of a hit are 1.
    void quadratischesFeld() {
        // Borders take 120 twips of width and 500 of height: 3120 × 3500 gives a 3000 × 3000
        // field, and 6120 × 3500 later gives 6000 × 3000.
        spiel.Form_Resize(3120, 3500);
        spiel.bildschirmSetzen(6000, 6000);
    }
    // The ball in front of the right paddle, flying straight right, so the
    // next step hits it.
    void vorDenRechtenPaddel(qint16 winkel = 90) {
        // Puts the ball 100 below the paddle's top and one step plus 10 twips left of its face, so
        // that a single bewegen call shows the hit.
        spiel.setWinkel(winkel);
        spiel.Ball.top = spiel.RechterPaddel.top + 100;
        spiel.Ball.left = spiel.RechterPaddel.left - 10 - spiel.schritt() - spiel.Ball.width;
    }
    void vorDenLinkenPaddel(qint16 winkel) {
        spiel.setWinkel(winkel);
        spiel.Ball.top = spiel.LinkerPaddel.top + 100;
        // Mirror of the right-hand placement, measured from the left paddle's right edge.
        spiel.Ball.left = spiel.LinkerPaddel.rechts() + 10 + spiel.schritt();
    }
    // The ball in the middle of the field, away from every edge.
    void mittig(qint16 winkel) {
        spiel.setWinkel(winkel);
        spiel.Ball.left = spiel.feldBreite() / 2;
        spiel.Ball.top = spiel.feldHöhe() / 2;
    }

    // The value Spiel's random source returns; among the shown tests, only the deflection test and
    // the long game change it.
    double zufall = 0;
    Spiel spiel{*programm, [this] { return zufall; }};
};

TEST_F(SpielTest, OpensOnTheStartScreenWithTheStoredOrDefaultValues) {
    struct Fall {
        qint16 paddel, ball, größe;
        float top;
        QString halter;
        qint16 paddelDanach, ballDanach, größeDanach;
        float topDanach;
        QString halterDanach;
    };
    // Zero, negative, above-10, blank and non-positive stored values are replaced by the defaults
    // 4, 3, 7, 1000 and the default holder; valid values are kept.
    const Fall fälle[] = {
        {0, 0, 0, 0, QString(), 4, 3, 7, 1000, QStringLiteral("Fenko")},
        {2, 10, 1, 250.5f, QStringLiteral("Ute"), 2, 10, 1, 250.5f, QStringLiteral("Ute")},
        {-3, 11, 32767, -5, QStringLiteral("  "), 4, 3, 7, 1000, QStringLiteral("Fenko")},
    };
    for (const Fall& f : fälle) {
        auto& e = programm->einstellungen;
        e.mpPaddelSpeed = f.paddel;
        e.mpBallSpeed = f.ball;
        e.mpBallGröße = f.größe;
        e.mpTopPunkte = f.top;
        e.mpTopPunkteHalter = f.halter;
        Spiel s(*programm, [] { return 0.0; });
        s.Form_Load();
        EXPECT_EQ(e.mpPaddelSpeed, f.paddelDanach);
        EXPECT_EQ(e.mpBallSpeed, f.ballDanach);
        EXPECT_EQ(e.mpBallGröße, f.größeDanach);
        EXPECT_EQ(e.mpTopPunkte, f.topDanach);
        EXPECT_EQ(e.mpTopPunkteHalter, f.halterDanach);
        EXPECT_EQ(s.status(), Spiel::start);
        // Step and ball size follow the settings: speed 3 gives 3 × 15 + 10 = 55, and size 7 gives
        // 495 − 3 × 44 = 363.
        EXPECT_EQ(s.schritt(), f.ballDanach * 15 + 10);
        EXPECT_EQ(s.Ball.width, 495 - (10 - f.größeDanach) * 44);
        // Not laid out yet: the smallest field, the ball in its middle.
        EXPECT_EQ(s.feldBreite(), 2880);
        EXPECT_EQ(s.feldHöhe(), 2000);
        EXPECT_EQ(s.Ball.left + s.Ball.width / 2, 1440);
        EXPECT_FALSE(s.Timer1.isActive());
    }
}

// With the computer name as current user the own-best line is left out. After switching to a real
// name, statusAnzeigen rebuilds the caption with it.
TEST_F(SpielTest, CaptionListsTheValuesAndTheOwnBestOnlyForANamedUser) {
    auto& e = programm->einstellungen;
    e.mpTopPunkte = 1234.5f;
    e.mpTopPunkteHalter = QStringLiteral("Ute");
    e.mpTopPunkteVomBenutzer = 99;
    spiel.Form_Load();
    // The top score is written with a comma as decimal separator, and the flight angle starts at
    // 45°.
    const QString kopf = QStringLiteral(
        "Ballspeed: 3 [Hoch/Runter]\rBallgröße: 7 [+/-]\rPaddelspeed: 4 [Rechts/Links]\rFlugwinkel: 45°\r"
        "TopPunkte: 1234,5 von Ute\r");
    EXPECT_EQ(spiel.beschriftung(), kopf + QStringLiteral("\r- KLICKEN ZUM STARTEN -"));
    programm->aktuellerBenutzer = QStringLiteral("Jörg");
    spiel.statusAnzeigen();
    EXPECT_EQ(spiel.beschriftung(), kopf + QStringLiteral("Eigene TopPunkte: 99\r\r- KLICKEN ZUM STARTEN -"));
    EXPECT_EQ(spiel.punktzahlText(), QStringLiteral("0"));
}

TEST_F(SpielTest, TheBallMovesByItsSectorOfTheAngle) {
    spiel.Form_Load();
    quadratischesFeld();
    // Ball speed 3 gives the step of 55 used for every expected offset.
    ASSERT_EQ(spiel.schritt(), 55);
    const double s = 55;
    struct Fall {
        qint16 winkel;
        double oben, links;
    };
    // Three sectors measure from 91, 181 and 271.
    const Fall fälle[] = {
        {0, -s, 0},
        {30, -s, 30 * s / 45},
        {45, -s, s},
        {60, -30 * s / 45, s},
        {90, 0, s},
        {91, 0, s},
        {100, 9 * s / 45, s},
        {150, s, 30 * s / 45},
        {180, s, 0},
        {181, s, 0},
        {200, s, -19 * s / 45},
        {240, 30 * s / 45, -s},
        {271, 0, -s},
        {300, -29 * s / 45, -s},
        {350, -s, -10 * s / 45},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.winkel);
        mittig(f.winkel);
        const double oben = spiel.Ball.top, links = spiel.Ball.left;
        spiel.bewegen();
        EXPECT_NEAR(spiel.Ball.top - oben, f.oben, 1e-9);
        EXPECT_NEAR(spiel.Ball.left - links, f.links, 1e-9);
        EXPECT_EQ(spiel.winkel(), f.winkel);
    }
}

TEST_F(SpielTest, BouncesOffTheEdgesAndThePaddles) {
    spiel.Form_Load();
    quadratischesFeld();
    struct Fall {
        const char* wo;
        qint16 winkel;
        qint16 danach;
        double ballTop, ballLeft; // NaN: not checked
    };
    const double egal = std::numeric_limits<double>::quiet_NaN();
    // Read once, since nothing moves the paddles between cases.
    const double rp = spiel.RechterPaddel.left, lp = spiel.LinkerPaddel.rechts();
    const double w = spiel.Ball.width;
    // Edges mirror the angle. At the top and bottom, the first quarter gives 180 − a and the last
    // quarter 540 − a (45 → 135, 315 → 225); a paddle gives 360 − a. The ball is then set 25 from
    // the edge, or flush with the paddle face.
    const Fall fälle[] = {
        {"oben", 45, 135, 25, egal},
        {"oben", 315, 225, 25, egal},
        {"unten", 135, 45, 3000 - w - 25, egal},
        {"unten", 225, 315, 3000 - w - 25, egal},
        {"rechts", 90, 270, egal, rp - w},
        {"rechts", 45, 315, egal, rp - w},
        {"rechts", 135, 225, egal, rp - w},
        {"links", 300, 60, egal, lp},
        {"links", 270, 90, egal, lp},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(std::string(f.wo) + " " + std::to_string(f.winkel));
        // The score is reset so that any points after the step come from this step alone.
        spiel.setPunkte(0);
        mittig(f.winkel);
        if (std::string_view(f.wo) == "oben") spiel.Ball.top = 40;
        if (std::string_view(f.wo) == "unten") spiel.Ball.top = 3000 - w - 40;
        if (std::string_view(f.wo) == "rechts") vorDenRechtenPaddel(f.winkel);
        if (std::string_view(f.wo) == "links") vorDenLinkenPaddel(f.winkel);
        spiel.bewegen();
        EXPECT_EQ(spiel.winkel(), f.danach);
        if (!std::isnan(f.ballTop)) {
            EXPECT_DOUBLE_EQ(spiel.Ball.top, f.ballTop);
        }
        if (!std::isnan(f.ballLeft)) {
            EXPECT_DOUBLE_EQ(spiel.Ball.left, f.ballLeft);
        }
        // Only a paddle hit scores.
        const bool paddel = f.wo[0] == 'r' || f.wo[0] == 'l';
        EXPECT_EQ(spiel.punkte() > 0, paddel);
    }
    // Beside the paddle the ball flies on behind it.
    vorDenRechtenPaddel();
    // Ten twips below the paddle's bottom edge there is no hit, so the angle stays 90.
    spiel.Ball.top = spiel.RechterPaddel.unten() + 10;
    spiel.bewegen();
    EXPECT_EQ(spiel.winkel(), 90);
}

TEST_F(SpielTest, AHitScoresBySpeedSizeAndField) {
    struct Fall {
        qint16 ball, größe;
        float punkte;
    };
    // Size 6 leaves the base value unchanged: speed 10 is worth 1000 and speed 7 is worth 70. Size
    // 5 raises 70 by a fifth, to 84.
    const Fall fälle[] = {
        {10, 6, 1000},
        {9, 6, 180},
        {8, 6, 160},
        {7, 6, 70},
        {1, 6, 10},
        // A big ball is worth a fifth, a small one twice the base.
        {10, 10, 200},
        {10, 1, 2000},
        {7, 5, 84},
    };
    // Each case builds its own game so that the speed and size settings are read at load. The
    // score starts at 50, so the hit is added on top.
    for (const Fall& f : fälle) {
        SCOPED_TRACE(std::to_string(f.ball) + "/" + std::to_string(f.größe));
        programm->einstellungen.mpBallSpeed = f.ball;
        programm->einstellungen.mpBallGröße = f.größe;
        Spiel s(*programm, [] { return 0.0; });
        s.Form_Load();
        s.Form_Resize(3120, 3500);
        s.bildschirmSetzen(6000, 6000);
        s.setPunkte(50);
        s.setWinkel(90);
        s.Ball.top = s.RechterPaddel.top + 100;
        s.Ball.left = s.RechterPaddel.left - 10 - s.schritt() - s.Ball.width;
        s.bewegen();
        EXPECT_FLOAT_EQ(s.punkte(), 50 + f.punkte);
    }
    // A wide field and a large screen: ×H/W, then ×(screen W+H)/(W+H)/2.
    programm->einstellungen.mpBallSpeed = 10;
    programm->einstellungen.mpBallGröße = 6;
    Spiel s(*programm, [] { return 0.0; });
    s.Form_Load();
    s.Form_Resize(6120, 3500);
    s.bildschirmSetzen(28800, 16200);
    s.setWinkel(90);
    s.Ball.top = s.RechterPaddel.top + 100;
    s.Ball.left = s.RechterPaddel.left - 10 - s.schritt() - s.Ball.width;
    s.bewegen();
    // Worked through: 1000 × 3000 / 6000 × 45000 / 9000 / 2 = 1250.
    EXPECT_FLOAT_EQ(s.punkte(), 1000.0f * 3000 / 6000 * (28800 + 16200) / (6000 + 3000) / 2);
}

TEST_F(SpielTest, FromSevenThousandPointsAHitDeflectsAtRandom) {
    spiel.Form_Load();
    quadratischesFeld();
    struct Fall {
        float punkte;
        double zufall; // r = zufall × 20
        qint16 winkel;
        bool rechts;
        qint16 danach;
    };
    const Fall fälle[] = {
        {6999, 0.25, 45, true, 315},   // below 7000 never
        {7000, 0.25, 45, true, 320},   // 45 + 5 − 10
        {7000, 0.25, 20, true, 335},   // below 31: + r
        {7000, 0.25, 160, true, 205},  // 150..180: − r
        {7000, 0.25, 200, false, 155}, // 181..210: + r
        {7000, 0.25, 340, false, 25},  // 330 and more: − r
        {7000, 0.25, 300, false, 65},  // 300 + 5 − 10
        {7000, 0.375, 45, true, 318},  // 42.5 rounds to the even 42
        {7000, 0.125, 45, true, 322},  // 37.5 rounds to the even 38
    };
    // Each case reloads the game and the field, so angle and score start fresh. At 6999 the hit is
    // a plain mirror: 360 − 45 = 315.
    for (const Fall& f : fälle) {
        SCOPED_TRACE(std::to_string(f.punkte) + " " + std::to_string(f.winkel));
        spiel.Form_Load();
        quadratischesFeld();
        zufall = f.zufall;
        spiel.setPunkte(f.punkte);
        if (f.rechts)
            vorDenRechtenPaddel(f.winkel);
        else
            vorDenLinkenPaddel(f.winkel);
        spiel.bewegen();
        EXPECT_EQ(spiel.winkel(), f.danach);
        // From 7000 points on, the title names level 2.
        EXPECT_EQ(spiel.titel(),
                  f.punkte >= 7000 ? QStringLiteral("VeraZuzo - Level 2") : QStringLiteral("VeraZuzo"));
    }
}

TEST_F(SpielTest, APaddleMovesWithTheMouseButNotOnAJumpOrOutOfTheField) {
    spiel.Form_Load();
    quadratischesFeld();
    // A left click starts a game and centres both paddles: mitte is half the field height less
    // half a paddle.
    spiel.linksKlick();
    const double mitte = 3000.0 / 2 - Spiel::paddelHöhe / 2;
    ASSERT_EQ(spiel.LinkerPaddel.top, mitte);
    struct Fall {
        double x, y;          // the mouse, in twips; paddle speed 4: d = Δ × 2
        double links, rechts; // paddle tops afterwards
    };
    // The first move comes from (0, 0).
    const Fall fälle[] = {
        {0, 0, mitte, mitte},
        {400, 0, mitte + 800, mitte},           // d1 = 800
        {0, 0, mitte, mitte},                   // back
        {500, 0, mitte, mitte},                 // d1 = 1000: a jump
        {0, 0, mitte, mitte},                   // d1 = −1000: a jump too
        {-499, -200, mitte - 998, mitte - 400}, // just under the guard
        {0, 0, mitte, mitte},                   // and back
        {0, 499, mitte, mitte + 998},
        {0, 998, mitte, mitte + 998}, // would leave the field at the bottom
        {0, 499, mitte, mitte},
        {0, 0, mitte, mitte - 998},
        {0, -499, mitte, mitte - 998}, // would leave it at the top
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(std::to_string(f.x) + "," + std::to_string(f.y));
        spiel.mausBewegt(f.x, f.y);
        EXPECT_DOUBLE_EQ(spiel.LinkerPaddel.top, f.links);
        EXPECT_DOUBLE_EQ(spiel.RechterPaddel.top, f.rechts);
    }
}

// Each key changes one setting by one, within 1 to 10. A change reloads step and ball size and
// shortens the interval to 30 ms, but it never starts the timer.
TEST_F(SpielTest, KeysChangeTheValuesWithinOneToTen) {
    auto& e = programm->einstellungen;
    struct Fall {
        qint16 vorher;
        T taste;
        qint16 Einstellungen::*feld;
        qint16 danach;
    };
    const Fall fälle[] = {
        {3, T::Hoch, &Einstellungen::mpBallSpeed, 4},     {10, T::Hoch, &Einstellungen::mpBallSpeed, 10},
        {2, T::Runter, &Einstellungen::mpBallSpeed, 1},   {1, T::Runter, &Einstellungen::mpBallSpeed, 1},
        {4, T::Rechts, &Einstellungen::mpPaddelSpeed, 5}, {10, T::Rechts, &Einstellungen::mpPaddelSpeed, 10},
        {4, T::Links, &Einstellungen::mpPaddelSpeed, 3},  {1, T::Links, &Einstellungen::mpPaddelSpeed, 1},
        {9, T::Plus, &Einstellungen::mpBallGröße, 10},    {10, T::Plus, &Einstellungen::mpBallGröße, 10},
        {2, T::Minus, &Einstellungen::mpBallGröße, 1},    {1, T::Minus, &Einstellungen::mpBallGröße, 1},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(std::to_string(f.vorher) + " → " + std::to_string(f.danach));
        // Set through a member pointer, so one table covers all three settings.
        e.*(f.feld) = f.vorher;
        spiel.Form_Load();
        // A new game waits half a second before its first step.
        ASSERT_EQ(spiel.Timer1.interval(), 500);
        spiel.Form_KeyDown(f.taste);
        EXPECT_EQ(e.*(f.feld), f.danach);
        if (f.danach == f.vorher) {
            // At a bound nothing changes, the timer included.
            EXPECT_EQ(spiel.Timer1.interval(), 500);
        } else {
            EXPECT_EQ(spiel.Timer1.interval(), 30);
            EXPECT_EQ(spiel.schritt(), e.mpBallSpeed * 15 + 10);
            EXPECT_EQ(spiel.Ball.height, 495 - (10 - e.mpBallGröße) * 44);
            EXPECT_TRUE(spiel.beschriftung().contains(QString::number(f.danach)));
        }
        EXPECT_FALSE(spiel.Timer1.isActive());
        // Defaults are restored because the next Form_Load reads these settings.
        e.mpBallSpeed = 3;
        e.mpPaddelSpeed = 4;
        e.mpBallGröße = 7;
    }
}

// Space does nothing on either start screen and toggles pause during a game. A right click only
// pauses. Esc ends a game on the after-Esc screen, and from there a right click returns to the
// normal start screen. Only a running game has an empty status and an active timer.
TEST_F(SpielTest, ClicksSpaceAndEscMoveThroughTheStates) {
    spiel.Form_Load();
    struct Schritt {
        const char* was;
        QString status;
        bool timer;
    };
    const auto tun = [this](std::string_view was) {
        if (was == "links") spiel.linksKlick();
        if (was == "rechts") spiel.rechtsKlick();
        if (was == "leer") spiel.Form_KeyDown(T::Leertaste);
        if (was == "esc") spiel.Form_KeyDown(T::Esc);
    };
    const Schritt schritte[] = {
        {"leer", Spiel::start, false},        {"links", QString(), true},
        {"leer", Spiel::pause, false},        {"leer", QString(), true},
        {"rechts", Spiel::pause, false},      {"rechts", Spiel::pause, false},
        {"links", QString(), true},           {"esc", Spiel::startNachEsc, false},
        {"leer", Spiel::startNachEsc, false}, {"links", QString(), true},
        {"esc", Spiel::startNachEsc, false},  {"rechts", Spiel::start, false},
        {"links", QString(), true},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        tun(s.was);
        EXPECT_EQ(spiel.status(), s.status);
        EXPECT_EQ(spiel.Timer1.isActive(), s.timer);
        // The caption always ends with \r and the status, which is empty while running.
        EXPECT_TRUE(spiel.beschriftung().endsWith(QLatin1Char('\r') + s.status));
    }
    // A click during a game starts it afresh; the first tick comes after 500 ms.
    spiel.setPunkte(300);
    // Clicking during a game restarts it, with score 0 and the 500 ms first interval.
    spiel.linksKlick();
    EXPECT_EQ(spiel.punkte(), 0);
    EXPECT_EQ(spiel.Timer1.interval(), 500);
    spiel.Timer1_Timer();
    EXPECT_EQ(spiel.Timer1.interval(), 30);
    // Nothing moves while the program starts or ends.
    programm->beschäftigt = true;
    const double oben = spiel.Ball.top;
    spiel.Timer1_Timer();
    EXPECT_EQ(spiel.Ball.top, oben);
}

// A lost ball ends the game. Only a score above the stored best asks for a name, but the player's
// own best is recorded either way. The answer is trimmed; a blank answer falls back to the Windows
// user name, or to a fixed name if that is empty too.
TEST_F(SpielTest, ALostBallAsksForTheNameOfANewBestScore) {
    struct Fall {
        float punkte;
        const char* antwort; // nullptr: no box
        QString windowsBenutzer;
        QString halter;
        float top, eigene;
    };
    const Fall fälle[] = {
        {900, nullptr, QStringLiteral("anna"), QStringLiteral("Fenko"), 1000, 900},
        {1000, nullptr, QStringLiteral("anna"), QStringLiteral("Fenko"), 1000, 1000},
        {5000, "  Ute  ", QStringLiteral("anna"), QStringLiteral("Ute"), 5000, 5000},
        {5000, "", QStringLiteral("anna"), QStringLiteral("anna"), 5000, 5000},
        {5000, " ", QString(), QStringLiteral("ARBEITSPLATZ"), 5000, 5000},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.punkte);
        auto& e = programm->einstellungen;
        e.mpTopPunkte = 1000;
        e.mpTopPunkteHalter = QStringLiteral("Fenko");
        // Own best is reset to 0, so each score counts as a new personal best.
        e.mpTopPunkteVomBenutzer = 0;
        programm->windowsBenutzer = f.windowsBenutzer;
        spiel.Form_Load();
        quadratischesFeld();
        spiel.linksKlick();
        spiel.setPunkte(f.punkte);
        // Behind the right paddle, about to reach the field's edge.
        spiel.setWinkel(90);
        // Ten twips from the right edge and flying right: the next tick loses the ball.
        spiel.Ball.left = 3000 - spiel.Ball.width - 10;
        // The simulated dialog is primed with this title and prompt and returns the answer; cases
        // without an answer prime nothing.
        if (f.antwort)
            sim.dialoge.erwarte(plattform::sim::inputBox(
                QStringLiteral("Wexa - VeraZuzo - Highscore!"),
                QStringLiteral(
                    "Gib bitte deinen Namen bzw. irgendwas ein.\rDas wird fortan hinter dem Highscore "
                    "stehen!"),
                QString::fromUtf8(f.antwort)));
        spiel.Timer1_Timer();
        EXPECT_EQ(spiel.status(), Spiel::tot);
        EXPECT_FALSE(spiel.Timer1.isActive());
        // The lost ball is left 25 twips inside the field's edge.
        EXPECT_DOUBLE_EQ(spiel.Ball.left, 3000 - spiel.Ball.width - 25);
        EXPECT_EQ(e.mpTopPunkteHalter, f.halter);
        EXPECT_EQ(e.mpTopPunkte, f.top);
        EXPECT_EQ(e.mpTopPunkteVomBenutzer, f.eigene);
        // Shown again (a key while dead): no second question.
        spiel.statusAnzeigen();
    }
    // To the left: lost at the field's left edge.
    spiel.Form_Load();
    quadratischesFeld();
    spiel.linksKlick();
    spiel.setWinkel(270);
    spiel.Ball.left = 20;
    spiel.Timer1_Timer();
    EXPECT_EQ(spiel.status(), Spiel::tot);
    EXPECT_DOUBLE_EQ(spiel.Ball.left, 25);
}

// The VeraZuzoAkt item toggles the window. On the start screen it closes the window. During a
// running or paused game it pauses the game and keeps the window open, with the item still
// checked.
TEST_F(SpielTest, TheMenuItemOpensAndClosesButOnlyPausesAGame) {
    Testform form{*programm};
    extras::Extrafunktionen familie{*programm, form, {}, [] { return 0.0; }};
    auto& aktionen = programm->aktionen;
    const auto an = [&] { return aktionen.häkchen(QStringLiteral("VeraZuzoAkt")).value_or(false); };
    // Closed windows are deleted later; flushing the deferred deletions lets the family's pointer
    // read null.
    const auto räumen = [] { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };

    aktionen.ausführen(QStringLiteral("VeraZuzoAkt"));
    ASSERT_NE(familie.veraZuzoFenster(), nullptr);
    EXPECT_TRUE(an());
    EXPECT_EQ(familie.veraZuzoFenster()->windowTitle(), QStringLiteral("VeraZuzo"));
    // On the start screen the item closes it.
    aktionen.ausführen(QStringLiteral("VeraZuzoAkt"));
    räumen();
    EXPECT_EQ(familie.veraZuzoFenster(), nullptr);
    EXPECT_FALSE(an());

    // During a game (running or paused) the item pauses it and it stays open.
    aktionen.ausführen(QStringLiteral("VeraZuzoAkt"));
    auto* fenster = familie.veraZuzoFenster();
    fenster->spiel().linksKlick();
    aktionen.ausführen(QStringLiteral("VeraZuzoAkt"));
    räumen();
    ASSERT_EQ(familie.veraZuzoFenster(), fenster);
    EXPECT_EQ(fenster->spiel().status(), Spiel::pause);
    EXPECT_FALSE(fenster->spiel().Timer1.isActive());
    EXPECT_TRUE(an());
    aktionen.ausführen(QStringLiteral("VeraZuzoAkt"));
    räumen();
    ASSERT_EQ(familie.veraZuzoFenster(), fenster);

    // Keys reach the game through the window.
    QKeyEvent hoch(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    // The up key sent to the window raises the ball speed from 3 to 4.
    QApplication::sendEvent(fenster, &hoch);
    EXPECT_EQ(programm->einstellungen.mpBallSpeed, 4);
    EXPECT_TRUE(fenster->Oberfläche()->objectName() == QStringLiteral("Oberfläche"));
    EXPECT_EQ(fenster->lblPunktzahl()->text(), QStringLiteral("0"));

    // The close box always closes, and clears the mark.
    fenster->close();
    räumen();
    EXPECT_EQ(familie.veraZuzoFenster(), nullptr);
    EXPECT_FALSE(an());
}

TEST_F(SpielTest, StoredValuesThatAreNotNumbersLeaveTheDefaults) {
    // The stored values are not numbers, negative, too large or empty; after loading and
    // Form_Load, every default is still in place.
    schreibe(QStringLiteral("Wexa.ini"), "MP_PaddelSpeed= abc\r\nMP_BallSpeed= -4\r\nMP_BallGr\xf6\xdf"
                                         "e= 42\r\nMP_TopPunkte= \r\nMP_TopPunkteHalter= \r\n");
    Einstellungsspeicher speicher(*programm);
    speicher.laden();
    spiel.Form_Load();
    auto& e = programm->einstellungen;
    EXPECT_EQ(e.mpPaddelSpeed, 4);
    EXPECT_EQ(e.mpBallSpeed, 3);
    EXPECT_EQ(e.mpBallGröße, 7);
    EXPECT_EQ(e.mpTopPunkte, 1000);
    EXPECT_EQ(e.mpTopPunkteHalter, QStringLiteral("Fenko"));
}

// With paddles over the whole height every ball is caught: a long game at
// the highest speed, random deflections included, goes on and on.
TEST_F(SpielTest, ACaughtBallIsNeverLostThroughALongGame) {
    programm->einstellungen.mpBallSpeed = 10;
    spiel.Form_Load();
    // A 640 × 480 pixel field at 15 twips per pixel, on a 1920 × 1080 screen.
    spiel.Form_Resize(640 * 15, 480 * 15);
    spiel.bildschirmSetzen(1920 * 15, 1080 * 15);
    spiel.linksKlick();
    // Both paddles start at the top and span the field height less one twip, so every ball that
    // reaches a side is caught.
    spiel.LinkerPaddel.top = spiel.RechterPaddel.top = 0;
    spiel.LinkerPaddel.height = spiel.RechterPaddel.height = spiel.feldHöhe() - 1;
    // A linear congruential generator with a fixed seed makes the run repeat exactly.
    std::uint32_t x = 12345;
    // The loop stops early only if the game ends, which the check after the loop then reports.
    for (int i = 0; i < 50000 && spiel.läuft(); ++i) {
        x = x * 1664525u + 1013904223u;
        // The upper 24 of the 32 bits, divided by 2^24, give a value in [0, 1).
        zufall = (x >> 8) / double(1 << 24);
        spiel.Timer1_Timer();
        // The ball must stay inside the field vertically on every tick.
        ASSERT_GE(spiel.Ball.top, 0);
        ASSERT_LE(spiel.Ball.unten(), spiel.feldHöhe());
    }
    EXPECT_TRUE(spiel.läuft());
    // More than 7000 points means random deflections were active for part of the run.
    EXPECT_GT(spiel.punkte(), 7000);
    EXPECT_EQ(spiel.titel(), QStringLiteral("VeraZuzo - Level 2"));
}

} // namespace
} // namespace wexa::test
