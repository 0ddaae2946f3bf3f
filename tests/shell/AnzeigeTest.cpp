#include "core/Start.h"
#include "platform/sim/SimTraydienste.h"
#include "shell/AnzeigeFenster.h"
#include "shell/MeldungAblauf.h"
#include "shell/Menuebaum.h"
#include "shell/Menuefeld.h"
#include "shell/TraySchale.h"
#include "shell/TraySymbol.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

#include <functional>

namespace wexa::test {
namespace {

using shell::Anzeigeablauf;
using Phase = Anzeigeablauf::Phase;

// Timers on the simulated clock: `Taktplan::vorruecken` moves the clock one
// millisecond at a time and fires every timer that is due, in the order of
// their creation. A timer that fell behind (the entry routine's sleeps)
// fires once and then keeps its period from there, like a window timer.
class Taktplan;

class TestTakt final : public shell::Takt {
public:
    explicit TestTakt(Taktplan& plan);
    void setEnabled(bool an) override;
    bool enabled() const override { return m_an; }
    void setInterval(int ms) override;
    int interval() const override { return m_intervall; }

    std::function<void()> handler;
    qint64 faellig = 0;

private:
    Taktplan& m_plan;
    bool m_an = false;
    int m_intervall = 1000;
};

class Taktplan {
public:
    explicit Taktplan(plattform::sim::SimUhr& uhr) : m_uhr(uhr) {}
    qint64 jetzt() const { return m_uhr.GetTickCount(); }
    void anmelden(TestTakt* t) { m_takte.push_back(t); }
    // `nachJedemSchritt` sees the state after each millisecond.
    void vorruecken(qint64 ms, const std::function<void()>& nachJedemSchritt = {}) {
        for (qint64 i = 0; i < ms; ++i) {
            m_uhr.vorstellen(1);
            for (TestTakt* t : m_takte)
                if (t->enabled() && t->faellig <= jetzt()) {
                    t->faellig = jetzt() + t->interval();
                    t->handler();
                }
            if (nachJedemSchritt) nachJedemSchritt();
        }
    }

private:
    plattform::sim::SimUhr& m_uhr;
    std::vector<TestTakt*> m_takte;
};

TestTakt::TestTakt(Taktplan& plan) : m_plan(plan) {
    plan.anmelden(this);
}

void TestTakt::setEnabled(bool an) {
    if (an && !m_an) faellig = m_plan.jetzt() + m_intervall;
    m_an = an;
}

void TestTakt::setInterval(int ms) {
    m_intervall = ms;
    if (m_an) faellig = m_plan.jetzt() + ms;
}

// Records what the animation asked of its window.
class TestFlaeche final : public shell::Meldungsflaeche {
public:
    void texteSetzen(const QString& a, const QString& b) override {
        zeile1 = a;
        zeile2 = b;
    }
    void geometrieSetzen(int l, int o, int b, int h) override {
        links = l;
        oben = o;
        breite = b;
        hoehe = h;
    }
    void zeigen() override {
        sichtbar = true;
        ++gezeigt;
    }
    void verbergen() override { sichtbar = false; }
    int bildschirmhoehePx() const override { return 768; }
    plattform::Fensterkennung kennung() const override { return 77; }

    QString zeile1, zeile2;
    int links = -1, oben = -1, breite = -1, hoehe = -1;
    bool sichtbar = false;
    int gezeigt = 0;
};

class Anzeige : public Testumgebung {
protected:
    Anzeige() {
        programm->beschäftigt = false;
        programm->meldungenAn = true;
        programm->menü.MeldungenAnz = true;
        programm->menü.ResSparen = false;
        t1.handler = [this] { ablauf.Timer1_Timer(); };
        t2.handler = [this] { ablauf.Timer2_Timer(); };
        t3.handler = [this] { ablauf.Timer3_Timer(); };
    }

    // Runs until the window is unloaded (at most `grenze` ms) and returns the
    // time each phase began, relative to now.
    struct Verlauf {
        qint64 voll = -1, schrumpfen = -1, entladen = -1;
        int wachsSchritte = 0, schrumpfSchritte = 0;
        bool rechteKanteFest = true;
    };
    Verlauf bisZumEnde(qint64 grenze = 20000) {
        Verlauf v;
        const qint64 anfang = plan.jetzt();
        int letzteBreite = flaeche.breite;
        plan.vorruecken(grenze, [&] {
            if (v.entladen >= 0) return;
            const qint64 t = plan.jetzt() - anfang;
            if (flaeche.breite > letzteBreite) ++v.wachsSchritte;
            if (flaeche.breite < letzteBreite && ablauf.phase() != Phase::Entladen) {
                ++v.schrumpfSchritte;
                v.rechteKanteFest &= flaeche.links + flaeche.breite == Anzeigeablauf::volleBreite;
            }
            letzteBreite = flaeche.breite;
            if (v.voll < 0 && ablauf.phase() == Phase::Halten) v.voll = t;
            if (v.schrumpfen < 0 && ablauf.phase() == Phase::Schrumpfen) v.schrumpfen = t;
            if (ablauf.phase() == Phase::Entladen) v.entladen = t;
        });
        return v;
    }

    Taktplan plan{sim.uhr};
    TestTakt t1{plan}, t2{plan}, t3{plan};
    TestFlaeche flaeche;
    Anzeigeablauf ablauf{*programm, flaeche, t1, t2, t3};
};

TEST_F(Anzeige, waechstHaeltUndSchrumpftBisZumSchliessen) {
    sim.fenster.vordergrund = 4711;
    ablauf.MeldungAnzeigen(QStringLiteral("Leistung"), QStringLiteral("geändert"), 2000);

    // Loaded small at the left edge, three eighths down the screen.
    EXPECT_TRUE(flaeche.sichtbar);
    EXPECT_EQ(flaeche.zeile1, QStringLiteral("Leistung"));
    EXPECT_EQ(flaeche.zeile2, QStringLiteral("geändert"));
    EXPECT_EQ(flaeche.links, 0);
    EXPECT_EQ(flaeche.oben, 768 * 3 / 8);
    EXPECT_EQ(flaeche.breite, 10);
    EXPECT_EQ(flaeche.hoehe, 10);
    EXPECT_EQ(ablauf.phase(), Phase::Wachsen);
    EXPECT_EQ(ablauf.vorherigesFenster(), 4711u);
    EXPECT_EQ(sim.uhr.geschlafenMs(), 70) << "die Einsprungroutine schläft 50 und 20 ms";

    const Verlauf v = bisZumEnde();
    // 22 steps of 160 × 35 twips every 50 ms reach the full size; the tick
    // after that starts the display time. The first step is already due when
    // the entry routine's sleeps end.
    EXPECT_EQ(v.wachsSchritte, 22);
    EXPECT_EQ(v.voll, 1 + 22 * 50);
    EXPECT_EQ(v.schrumpfen - v.voll, 2000);
    // 3530 twips shrink by 300 every 40 ms until 300 or less is left.
    EXPECT_EQ(v.schrumpfSchritte, 11);
    EXPECT_TRUE(v.rechteKanteFest);
    EXPECT_EQ(v.entladen - v.schrumpfen, 12 * 40);
    EXPECT_FALSE(flaeche.sichtbar);
    EXPECT_FALSE(t1.enabled() || t2.enabled() || t3.enabled());
    // It never asked for the focus: nobody took it from the user's program.
    EXPECT_TRUE(sim.fenster.vorgeholt.isEmpty());
}

TEST_F(Anzeige, volleGroesseIstDerGewachseneRahmen) {
    ablauf.MeldungAnzeigen(QStringLiteral("A"), {}, 1000);
    plan.vorruecken(2000);
    ASSERT_EQ(ablauf.phase(), Phase::Halten);
    EXPECT_EQ(flaeche.breite, Anzeigeablauf::volleBreite);
    EXPECT_EQ(flaeche.hoehe, Anzeigeablauf::volleHoehe);
}

TEST_F(Anzeige, zweiteMeldungWaehrendDesSchrumpfensKommtInVollerGroesseZurueck) {
    struct Fall {
        const char* zeile1;
        const char* zeile2;
    };
    // A different first line, and the same first line once more (copying
    // into the same compartment twice must show twice).
    for (const Fall& f : {Fall{"Countdown", "gestartet"}, Fall{"Leistung", "nochmal"}}) {
        SCOPED_TRACE(f.zeile1);
        ablauf.MeldungAnzeigen(QStringLiteral("Leistung"), QStringLiteral("geändert"), 1000);
        plan.vorruecken(2200); // shrinking since 2171 ms
        ASSERT_EQ(ablauf.phase(), Phase::Schrumpfen);
        ASSERT_LT(flaeche.breite, Anzeigeablauf::volleBreite);

        ablauf.MeldungAnzeigen(QString::fromUtf8(f.zeile1), QString::fromUtf8(f.zeile2), 1500);
        plan.vorruecken(40);
        EXPECT_EQ(ablauf.phase(), Phase::Halten);
        EXPECT_EQ(flaeche.breite, Anzeigeablauf::volleBreite);
        EXPECT_EQ(flaeche.hoehe, Anzeigeablauf::volleHoehe);
        EXPECT_EQ(flaeche.links, 0);
        EXPECT_EQ(flaeche.zeile1, QString::fromUtf8(f.zeile1));
        EXPECT_EQ(flaeche.zeile2, QString::fromUtf8(f.zeile2));

        // Shown for its own time, counted from the entry routine's first
        // sleep (70 + 40 ms ago), then gone.
        const Verlauf v = bisZumEnde();
        EXPECT_EQ(v.schrumpfen + 70 + 40, 50 + 1500);
        EXPECT_GE(v.entladen, 0);
    }
}

TEST_F(Anzeige, neueMeldungWaehrendDesHaltensStartetDieZeitNeu) {
    ablauf.MeldungAnzeigen(QStringLiteral("Umrechner"), QStringLiteral("gestartet"), 1000);
    plan.vorruecken(1900); // full since about 1170 ms
    ASSERT_EQ(ablauf.phase(), Phase::Halten);
    ablauf.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("gestartet"), 1000);
    EXPECT_EQ(flaeche.zeile1, QStringLiteral("Countdown"));
    // The first display time would have ended about 2170 ms after the start.
    plan.vorruecken(800);
    EXPECT_EQ(ablauf.phase(), Phase::Halten);
    EXPECT_EQ(flaeche.breite, Anzeigeablauf::volleBreite);
    const Verlauf v = bisZumEnde();
    EXPECT_GE(v.entladen, 0);
}

TEST_F(Anzeige, zuKurzeZeitWirdEineSekunde) {
    struct Fall {
        int ms;
        qint64 haltenMs;
    };
    for (const Fall& f : {Fall{50, 1000}, Fall{99, 1000}, Fall{0, 1000}, Fall{-20, 1000}, Fall{100, 100}}) {
        SCOPED_TRACE(f.ms);
        ablauf.MeldungAnzeigen(QStringLiteral("x"), QStringLiteral("y"), f.ms);
        const Verlauf v = bisZumEnde();
        EXPECT_EQ(v.schrumpfen - v.voll, f.haltenMs);
    }
}

TEST_F(Anzeige, nichtsWennAbgeschaltetOderRessourcenSparenErlaubt) {
    struct Fall {
        const char* name;
        bool meldungenAn;
        bool resSparen;
    };
    for (const Fall& f : {Fall{"MeldungenAnz aus", false, false}, Fall{"ResSparen an", true, true},
                          Fall{"beides", false, true}}) {
        SCOPED_TRACE(f.name);
        programm->meldungenAn = f.meldungenAn;
        programm->menü.ResSparen = f.resSparen;
        const qint64 geschlafen = sim.uhr.geschlafenMs();
        ablauf.MeldungAnzeigen(QStringLiteral("Leistung"), QStringLiteral("geändert"), 2000);
        EXPECT_EQ(sim.uhr.geschlafenMs(), geschlafen) << "kein Warten für eine Meldung, die nicht kommt";
        plan.vorruecken(200);
        EXPECT_EQ(flaeche.gezeigt, 0);
        EXPECT_TRUE(flaeche.zeile1.isEmpty());
        EXPECT_EQ(ablauf.phase(), Phase::Entladen);
    }
}

TEST_F(Anzeige, mausDarueberLaesstSofortSchrumpfen) {
    ablauf.MeldungAnzeigen(QStringLiteral("Guten Morgen"), QStringLiteral("anna!"), 5000);
    plan.vorruecken(1500);
    ASSERT_EQ(ablauf.phase(), Phase::Halten);
    ablauf.Form_MouseMove();
    EXPECT_EQ(ablauf.phase(), Phase::Schrumpfen);
    const Verlauf v = bisZumEnde();
    EXPECT_EQ(v.entladen, 12 * 40);

    // While still growing, too: it shrinks from where it got to.
    ablauf.MeldungAnzeigen(QStringLiteral("Guten Morgen"), QStringLiteral("anna!"), 5000);
    plan.vorruecken(300);
    ablauf.Form_MouseMove();
    EXPECT_EQ(ablauf.phase(), Phase::Schrumpfen);
    EXPECT_LT(bisZumEnde().entladen, 5 * 40);
}

TEST_F(Anzeige, klickAufTextSchliesstSofortKlickDanebenLaesstSchrumpfen) {
    ablauf.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("gestartet"), 5000);
    plan.vorruecken(1500);
    ablauf.AnzeigeText_Click();
    EXPECT_EQ(ablauf.phase(), Phase::Entladen);
    EXPECT_FALSE(flaeche.sichtbar);
    // Closed for good: its timers are off, nothing comes back.
    plan.vorruecken(6000);
    EXPECT_FALSE(flaeche.sichtbar);

    // The free area: the close is refused and the shrinking starts; the next
    // message starts with the designed timer periods again.
    ablauf.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("gestartet"), 5000);
    plan.vorruecken(1500);
    EXPECT_FALSE(ablauf.Form_QueryUnload());
    EXPECT_TRUE(flaeche.sichtbar);
    EXPECT_EQ(ablauf.phase(), Phase::Schrumpfen);
    EXPECT_EQ(t1.interval(), 50);
    EXPECT_EQ(t2.interval(), 40);
    EXPECT_EQ(t3.interval(), 3000);
    EXPECT_GE(bisZumEnde().entladen, 0);
    EXPECT_FALSE(flaeche.sichtbar);
}

TEST_F(Anzeige, gibtDenFokusNurZurueckWennErGestohlenWurde) {
    sim.fenster.vordergrund = 4711;
    ablauf.MeldungAnzeigen(QStringLiteral("Leistung"), QStringLiteral("geändert"), 1000);
    plan.vorruecken(200);
    EXPECT_TRUE(sim.fenster.vorgeholt.isEmpty());

    // The window manager activated the notification: the next step gives the
    // focus back to where the user was typing.
    sim.fenster.vordergrund = flaeche.kennung();
    plan.vorruecken(50);
    EXPECT_EQ(sim.fenster.vorgeholt, QList<plattform::Fensterkennung>{4711});
    EXPECT_EQ(sim.fenster.vordergrund, 4711u);

    // The user switched to another program meanwhile: it keeps the focus.
    sim.fenster.vordergrund = 815;
    plan.vorruecken(200);
    EXPECT_EQ(sim.fenster.vorgeholt.size(), 1);
    EXPECT_EQ(sim.fenster.vordergrund, 815u);
}

TEST_F(Anzeige, wartetWaehrendDasProgrammBeschaeftigtIst) {
    // The greeting comes while start-up still runs: nothing moves until it ends.
    programm->beschäftigt = true;
    ablauf.MeldungAnzeigen(QStringLiteral("Guten Morgen"), QStringLiteral("anna!"), 2000);
    plan.vorruecken(500);
    EXPECT_EQ(flaeche.breite, 10);
    EXPECT_TRUE(flaeche.sichtbar);
    programm->beschäftigt = false;
    const Verlauf v = bisZumEnde();
    EXPECT_EQ(v.wachsSchritte, 22);
    EXPECT_GE(v.entladen, 0);
}

// --- The real widget, offscreen, on real timers --------------------------

bool warteBis(const std::function<bool()>& bedingung, int grenzeMs = 8000) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > grenzeMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void klicke(QWidget* w, QPoint wo) {
    QMouseEvent drücken(QEvent::MouseButtonPress, wo, w->mapToGlobal(wo), Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &drücken);
}

struct StummeLade final : Ladeanzeige {
    void setVersion(const QString&) override {}
    void setLadeText(const QString&) override {}
    void zeigen() override {}
    void entladen() override {}
};

class AnzeigeWidget : public Testumgebung {
protected:
    AnzeigeWidget() {
        programm->beschäftigt = false;
        programm->menü.ResSparen = false;
    }
};

TEST_F(AnzeigeWidget, randlosObenOhneFokusMitDenSchriften) {
    shell::AnzeigeFenster f(*programm);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Wexa - Anzeige"));
    const Qt::WindowFlags flags = f.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(f.windowType(), Qt::Tool);
    EXPECT_TRUE(f.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(f.AnzeigeText->font().bold());
    EXPECT_DOUBLE_EQ(f.AnzeigeText->font().pointSizeF(), 12.0);
    EXPECT_TRUE(f.AnzeigeText2->font().bold());
    EXPECT_DOUBLE_EQ(f.AnzeigeText2->font().pointSizeF(), 15.75);
}

TEST_F(AnzeigeWidget, gleitetAufDemBildschirmEinUndAus) {
    shell::Menüfeld menü(*programm);
    menü.MeldungAnzeigen(QStringLiteral("\r^^Danke^^"), QString(), 100);
    shell::AnzeigeFenster* f = menü.anzeigeFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->AnzeigeText->text(), QStringLiteral("\n^^Danke^^"));
    const QRect schirm = f->screen()->geometry();
    EXPECT_EQ(f->x(), schirm.x());
    EXPECT_EQ(f->y(), schirm.y() + schirm.height() * 3 / 8);

    int größteBreite = 0;
    ASSERT_TRUE(warteBis([&] {
        größteBreite = std::max(größteBreite, f->width());
        return !f->isVisible();
    }));
    EXPECT_EQ(größteBreite, shell::twipsZuPixel(Anzeigeablauf::volleBreite));
}

// A second start that was told No asks this instance to come forward: with
// the icon's place known the menu opens there, else a notification says it.
TEST_F(AnzeigeWidget, zweiterStartHoltDasMenüOderEineMeldung) {
    shell::Menüfeld menü(*programm);
    ASSERT_TRUE(sim.system.instanzRuf);
    sim.system.instanzRuf(); // no tray yet
    ASSERT_NE(menü.anzeigeFenster(), nullptr);
    EXPECT_TRUE(menü.anzeigeFenster()->isVisible());
    EXPECT_EQ(menü.anzeigeFenster()->AnzeigeText->text(), QStringLiteral("Wexa läuft bereits"));
    klicke(menü.anzeigeFenster()->AnzeigeText2, {5, 5}); // clicked away

    // Offscreen there is no tray: the icon is the stand-in button, whose place is known.
    plattform::sim::SimTraydienste dienste;
    StummeLade lade;
    Startablauf ablauf(*programm, menü, lade);
    menü.setStartablauf(&ablauf);
    menü.trayEinrichten(dienste.dienste());
    menü.trayIconErstellen();
    ASSERT_NE(menü.tray()->symbol(), nullptr);
    ASSERT_NE(menü.tray()->symbol()->knopf(), nullptr);
    if (menü.anzeigeFenster()->isVisible()) // the one-time hint about the button
        klicke(menü.anzeigeFenster()->AnzeigeText2, {5, 5});
    QMenu& mnBar = *menü.tray()->baum().mnBar();
    ASSERT_FALSE(mnBar.isVisible());
    sim.system.instanzRuf();
    EXPECT_TRUE(mnBar.isVisible());
    EXPECT_FALSE(menü.anzeigeFenster()->isVisible());
    mnBar.hide();

    // While it is still starting, the menu stays shut: the notification only.
    programm->beschäftigt = true;
    sim.system.instanzRuf();
    EXPECT_FALSE(mnBar.isVisible());
    EXPECT_TRUE(menü.anzeigeFenster()->isVisible());
}

TEST_F(AnzeigeWidget, klickAufTextSchliesstKlickDanebenSchrumpft) {
    shell::AnzeigeFenster f(*programm);
    f.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("gestartet"), 5000);
    ASSERT_TRUE(warteBis([&] { return f.ablauf().phase() == Phase::Halten; }));
    klicke(&f, {f.width() - 3, f.height() - 3});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ablauf().phase(), Phase::Schrumpfen);

    f.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("gestartet"), 5000);
    ASSERT_TRUE(warteBis([&] { return f.ablauf().phase() == Phase::Halten; }));
    klicke(f.AnzeigeText2, {5, 5});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.ablauf().phase(), Phase::Entladen);
}

} // namespace
} // namespace wexa::test
