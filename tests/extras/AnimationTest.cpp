#include "support/Testform.h"
#include "support/Testumgebung.h"

#include "extras/Extrafunktionen.h"
#include "shell/MenueAnbindung.h"
#include "shell/Statustick.h"
#include "shell/Traysteuerung.h"

#include <QImage>
#include <QTimer>

namespace wexa::test {
namespace {

using extras::Bewegtstil;
using extras::Trayanimation;

// What the tray shows: frames as picture numbers (-1 = back to the colour
// icon, read from the icon handed over), colours as words.
struct Anzeige final : shell::Trayanzeige {
    void hinzufügen(const QString& farbe, const QString&) override { ereignisse << farbe; }
    void ändern(const QString& farbe, const QString&) override { ereignisse << farbe; }
    void entfernen() override {}
    void menüÖffnen() override {}
    void bild(const QIcon& bild) override {
        ereignisse << (bild.isNull() ? QStringLiteral("Farbsymbol") : QStringLiteral("Bild"));
    }
    QStringList ereignisse;
};

class AnimationTest : public Testumgebung {
protected:
    AnimationTest() {
        programm->beschäftigt = false;
        form.farbeÜber = [this](const QString& f) { return tray.IconFarbe(f); };
        tray.erstellen();
        tray.IconFarbe(QStringLiteral("Blau"));
        anzeige.ereignisse.clear();
    }

    // Plays on the simulated clock until the frame timer stops; the numbers shown.
    QList<int> abspielen() {
        while (familie.animation().läuft()) {
            sim.uhr.vorstellen(familie.animation().Timer1.interval());
            familie.animation().Timer1_Timer();
        }
        return gezeigt;
    }

    double zufall = 0.0;
    QList<int> gezeigt;
    Anzeige anzeige;
    shell::Menüanbindung anbindung;
    QTimer t1, t2, t4, t5;
    Testform form{*programm};
    shell::Traysteuerung tray{*programm, form, anzeige, anbindung, {t1, t2, t4, t5}};
    extras::Extrafunktionen familie{*programm, form,
                                    [this](const QIcon& bild) {
                                        anzeige.bild(bild);
                                        gezeigt << (bild.isNull() ? -1 : int(gezeigt.size()));
                                    },
                                    [this] { return zufall; }};
};

TEST_F(AnimationTest, StyleNamesAndRandomPickPlayTheirSequence) {
    struct Fall {
        QString name;
        double zufall;
        Bewegtstil stil;
        int einträge;
    };
    const Fall fälle[] = {
        {QStringLiteral("pacman"), 0.0, Bewegtstil::Pacman, 26},
        {QStringLiteral(" Lauflicht "), 0.0, Bewegtstil::Lauflicht, 49},
        {QStringLiteral("straße"), 0.0, Bewegtstil::Strasse, 106},
        {QStringLiteral("xyz"), 0.0, Bewegtstil::Pacman, 26},
        {QString(), 0.0, Bewegtstil::Lauflicht, 49},
        {QString(), 0.5, Bewegtstil::Strasse, 106},
        {QString(), 0.99, Bewegtstil::Pacman, 26},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE((f.name + QStringLiteral(" / ") + QString::number(f.zufall)).toStdString());
        zufall = f.zufall;
        gezeigt.clear();
        anzeige.ereignisse.clear();
        familie.animation().starten(f.name);
        EXPECT_EQ(Trayanimation::stilFür(familie.animation().stil()), f.stil);
        EXPECT_EQ(Trayanimation::folge(f.stil).size(), f.einträge);
        const qint64 anfang = sim.uhr.GetTickCount();
        abspielen();
        // One picture per entry at 100 ms, then the colour icon and blue.
        EXPECT_EQ(gezeigt.size(), f.einträge + 1);
        EXPECT_EQ(gezeigt.last(), -1);
        EXPECT_EQ(sim.uhr.GetTickCount() - anfang, (f.einträge - 1) * 100);
        EXPECT_EQ(anzeige.ereignisse.count(QStringLiteral("Bild")), f.einträge);
        EXPECT_EQ(anzeige.ereignisse.mid(f.einträge),
                  (QStringList{QStringLiteral("Farbsymbol"), QStringLiteral("Blau")}));
        EXPECT_EQ(form.iconFarbe(), QStringLiteral("Blau"));
        EXPECT_EQ(familie.animation().position(), 0);
        EXPECT_EQ(familie.animation().Timer1.interval(), 200);
    }
}

TEST_F(AnimationTest, SequencesUseThePicturesTheyShould) {
    EXPECT_EQ(Trayanimation::folge(Bewegtstil::Lauflicht).first(), 0);
    EXPECT_EQ(Trayanimation::folge(Bewegtstil::Lauflicht).last(), 0);
    EXPECT_EQ(Trayanimation::folge(Bewegtstil::Lauflicht).count(15), 3);
    EXPECT_EQ(Trayanimation::folge(Bewegtstil::Strasse).first(), 44);
    EXPECT_EQ(Trayanimation::folge(Bewegtstil::Strasse).count(19), 5);
    EXPECT_FALSE(Trayanimation::folge(Bewegtstil::Pacman).contains(17));
    for (Bewegtstil s : {Bewegtstil::Lauflicht, Bewegtstil::Strasse, Bewegtstil::Pacman})
        for (int nr : Trayanimation::folge(s)) {
            ASSERT_GE(nr, 0);
            ASSERT_LT(nr, extras::bildAnzahl(s));
        }
}

TEST_F(AnimationTest, PicturesExistForEveryTraySizeAndMove) {
    for (Bewegtstil s : {Bewegtstil::Lauflicht, Bewegtstil::Strasse, Bewegtstil::Pacman}) {
        QImage vorher;
        for (int nr = 0; nr < extras::bildAnzahl(s); ++nr) {
            const QIcon bild = extras::bewegtesBild(s, nr);
            for (int g : {16, 22, 24, 32})
                ASSERT_TRUE(bild.availableSizes().contains(QSize(g, g))) << g;
            const QImage jetzt = bild.pixmap(32, 32).toImage();
            if (nr > 0) {
                EXPECT_NE(jetzt, vorher) << int(s) << '/' << nr;
            }
            vorher = jetzt;
        }
    }
}

TEST_F(AnimationTest, ASecondStartWhilePlayingIsIgnored) {
    familie.animation().starten(QStringLiteral("LAUFLICHT"));
    sim.uhr.vorstellen(50);
    programm->aktionen.ausführen(QStringLiteral("AnimationStarten"));
    familie.animation().starten(QStringLiteral("PACMAN"));
    EXPECT_EQ(familie.animation().stil(), QStringLiteral("LAUFLICHT"));
    EXPECT_EQ(gezeigt.size(), 1);
    abspielen();
    EXPECT_EQ(gezeigt.size(), 50);
}

TEST_F(AnimationTest, AColourChangeEndsThePlayAndStays) {
    familie.animation().starten(QStringLiteral("STRAßE"));
    for (int i = 0; i < 10; ++i)
        familie.animation().Timer1_Timer();
    form.IconFarbe(QStringLiteral("Rot"));
    EXPECT_FALSE(familie.animation().läuft());
    familie.animation().Timer1_Timer(); // a tick already queued
    EXPECT_EQ(anzeige.ereignisse.mid(11), (QStringList{QStringLiteral("Farbsymbol"), QStringLiteral("Rot")}));
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Rot"));
    // A stop with nothing playing shows nothing.
    anzeige.ereignisse.clear();
    programm->aktionen.ausführen(QStringLiteral("AnimationStoppen"));
    EXPECT_TRUE(anzeige.ereignisse.isEmpty());
}

TEST_F(AnimationTest, TheStatusTickStartsThePlayOnlyWhenTheItemIsChecked) {
    shell::Statustick tick(*programm, form, [] { return qint16(0); });
    programm->menü.mnAnimiertesIcon = false;
    tick.Timer5_Timer();
    EXPECT_FALSE(familie.animation().läuft());
    programm->menü.mnAnimiertesIcon = true;
    tick.Timer5_Timer();
    EXPECT_TRUE(familie.animation().läuft());
    EXPECT_FALSE(abspielen().isEmpty());
    EXPECT_EQ(form.iconFarbe(), QStringLiteral("Blau"));
}

TEST_F(AnimationTest, NothingPlaysWhileTheProgramIsBusy) {
    programm->beschäftigt = true;
    familie.animation().starten(QStringLiteral("PACMAN"));
    EXPECT_FALSE(familie.animation().läuft());
    EXPECT_TRUE(gezeigt.isEmpty());
    programm->beschäftigt = false;
    familie.animation().starten(QStringLiteral("PACMAN"));
    EXPECT_EQ(abspielen().size(), 27);
}

} // namespace
} // namespace wexa::test
