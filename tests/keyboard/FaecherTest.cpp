#include "TastaturFixture.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <memory>

using namespace wexa;
using namespace wexa::test;

namespace {

QImage bild(QRgb farbe) {
    QImage b(4, 3, QImage::Format_RGB32);
    b.fill(farbe);
    return b;
}

} // namespace

class FächerTest : public TastaturTest {
protected:
    FächerTest() {
        // The foreground program: Ctrl+C copies its selection, Ctrl+V fetches the clipboard.
        tastatur.sender.empfänger = [this](const QString& folge) {
            später([this, folge] {
                if (folge == QLatin1String("^c") && auswahl) tastatur.ablage.fremdSetzen(*auswahl);
                if (folge == QLatin1String("^c") && !auswahlBild.isNull())
                    tastatur.ablage.fremdSetzen(auswahlBild);
                if (folge == QLatin1String("^v") && holtAb) {
                    eingefügt << (tastatur.ablage.HatBild() ? QStringLiteral("<Bild>")
                                                            : tastatur.ablage.abholen());
                    if (tastatur.ablage.HatBild()) ++tastatur.ablage.abholungen;
                    if (danachKopiert) tastatur.ablage.fremdSetzen(*danachKopiert);
                }
            });
        };
    }
    tasten::Fächer& fächer() { return teil->fächer; }

    // The program answers the keystroke at once, or `antwortNachMs` later on
    // the simulated clock (seen while events run).
    void später(const std::function<void()>& tun) {
        if (antwortNachMs <= 0) {
            tun();
            return;
        }
        const qint64 fällig = sim.uhr.GetTickCount() + antwortNachMs;
        auto* t = new QTimer(&wecker);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, &wecker, [this, t, fällig, tun] {
            if (sim.uhr.GetTickCount() < fällig) return;
            t->stop();
            t->deleteLater();
            tun();
        });
        t->start();
    }
    // Lets time pass with events running, so late answers arrive.
    void nachlaufen() {
        for (int i = 0; i < 20; ++i) {
            sim.uhr.vorstellen(50);
            QCoreApplication::processEvents();
        }
    }

    std::optional<QString> auswahl;
    QImage auswahlBild;
    bool holtAb = true;
    std::optional<QString> danachKopiert;
    QStringList eingefügt;
    int antwortNachMs = 0;
    QObject wecker;
};

TEST_F(FächerTest, KopierenNimmtDieAuswahlUndLegtDieAblageZurück) {
    tastatur.ablage.fremdSetzen(QStringLiteral("vorher"));
    auswahl = QStringLiteral("Wort");
    // The hot keys are still down for two passes.
    tastatur.status.halten({17, 89, 52, 160, 162});
    tastatur.status.halten({17, 160});
    fächer().FachKopieren(4);

    EXPECT_EQ(fächer().fach(4).inhalt, QStringLiteral("Wort"));
    EXPECT_EQ(fächer().fach(4).typ, QStringLiteral("Text"));
    EXPECT_EQ(tastatur.status.aktualisierungen, 3) << "erst nach dem Loslassen";
    EXPECT_EQ(tastatur.sender.folgen, QStringList{QStringLiteral("^c")});
    EXPECT_EQ(tastatur.sender.gewartet, QList<bool>{true});
    EXPECT_EQ(tastatur.ablage.Text(), QStringLiteral("vorher"));
    EXPECT_EQ(form.meldungen, QStringList{QStringLiteral("Text in Fach 4|kopiert|200")});
}

TEST_F(FächerTest, KopierenGelingtAuchMitLeererAblage) {
    auswahl = QStringLiteral("neu");
    fächer().FachKopieren(0);
    EXPECT_EQ(fächer().fach(0).inhalt, QStringLiteral("neu"));
    EXPECT_FALSE(tastatur.ablage.HatText());
    EXPECT_FALSE(tastatur.ablage.HatBild());
    EXPECT_EQ(form.meldungen, QStringList{QStringLiteral("Text in Fach 0|kopiert|200")});
}

TEST_F(FächerTest, KopierenOhneAuswahlLässtDasFachStehen) {
    fächer().textSetzen(5, QStringLiteral("bleibt"));
    tastatur.ablage.fremdSetzen(bild(qRgb(1, 2, 3)));
    const qint64 vorher = sim.uhr.GetTickCount();
    fächer().FachKopieren(5);
    EXPECT_EQ(fächer().fach(5).inhalt, QStringLiteral("bleibt"));
    EXPECT_EQ(tastatur.ablage.Bild(), bild(qRgb(1, 2, 3)));
    EXPECT_GE(sim.uhr.GetTickCount() - vorher, tasten::Fächer::ankunftMs) << "wartet auf die Auswahl";
    EXPECT_EQ(form.meldungen, QStringList{QStringLiteral("Fach 5|nichts kopiert|1000")});
}

TEST_F(FächerTest, BilderWerdenKopiertUndEingefügt) {
    tastatur.ablage.fremdSetzen(QStringLiteral("Text davor"));
    auswahlBild = bild(qRgb(200, 10, 10));
    fächer().FachKopieren(7);
    EXPECT_EQ(fächer().fach(7).typ, QStringLiteral("Grafik"));
    EXPECT_EQ(fächer().fach(7).bild, auswahlBild);
    EXPECT_EQ(tastatur.ablage.Text(), QStringLiteral("Text davor"));
    EXPECT_EQ(form.meldungen, QStringList{QStringLiteral("Grafik in Fach 7|kopiert|200")});

    tastatur.ablage.protokoll.clear();
    fächer().FachEinfügen(7);
    EXPECT_EQ(eingefügt, QStringList{QStringLiteral("<Bild>")});
    EXPECT_EQ(tastatur.ablage.protokoll,
              (QStringList{QStringLiteral("bild"), QStringLiteral("inhalt:Text davor")}));
}

TEST_F(FächerTest, EinfügenTipptDenInhaltUndLässtDieAblageWieSieWar) {
    tastatur.ablage.fremdSetzen(QStringLiteral("vorher"));
    fächer().textSetzen(2, QStringLiteral("Hallo"));
    tastatur.status.halten({17, 50, 160, 162});
    fächer().FachEinfügen(2);
    EXPECT_EQ(eingefügt, QStringList{QStringLiteral("Hallo")});
    EXPECT_EQ(tastatur.sender.folgen, QStringList{QStringLiteral("^v")});
    EXPECT_EQ(tastatur.status.aktualisierungen, 2);
    EXPECT_EQ(tastatur.ablage.Text(), QStringLiteral("vorher"));
    EXPECT_TRUE(form.meldungen.isEmpty());
}

TEST_F(FächerTest, EinNeuererKopiervorgangWirdNieÜberschrieben) {
    tastatur.ablage.fremdSetzen(QStringLiteral("alt"));
    fächer().textSetzen(2, QStringLiteral("Hallo"));
    danachKopiert = QStringLiteral("frisch kopiert");
    fächer().FachEinfügen(2);
    EXPECT_EQ(eingefügt, QStringList{QStringLiteral("Hallo")});
    EXPECT_EQ(tastatur.ablage.Text(), QStringLiteral("frisch kopiert"));
}

TEST_F(FächerTest, EinfügenWartetBisDerEmpfängerAbgeholtHat) {
    fächer().textSetzen(1, QStringLiteral("x"));
    holtAb = false;
    const qint64 vorher = sim.uhr.GetTickCount();
    fächer().FachEinfügen(1);
    EXPECT_GE(sim.uhr.GetTickCount() - vorher, tasten::Fächer::ankunftMs);

    holtAb = true;
    const qint64 dann = sim.uhr.GetTickCount();
    fächer().FachEinfügen(1);
    EXPECT_LT(sim.uhr.GetTickCount() - dann, 200);
}

// With a clipboard manager (it fetches every change and refills an emptied
// clipboard) and programs that answer the keystroke a little later: the copy
// takes the selection, not the refill; the paste inserts the compartment,
// not the old content; the user's clipboard is back afterwards.
TEST_F(FächerTest, MitZwischenablageVerwalterUndLangsamemProgramm) {
    tastatur.ablage.verwalter = true;
    antwortNachMs = 50;
    tastatur.ablage.fremdSetzen(QStringLiteral("vorher"));
    auswahl = QStringLiteral("Wort");
    fächer().FachKopieren(4);
    nachlaufen();
    EXPECT_EQ(fächer().fach(4).inhalt, QStringLiteral("Wort"));
    EXPECT_EQ(tastatur.ablage.Text(), QStringLiteral("vorher"));

    auswahl.reset();
    fächer().textSetzen(2, QStringLiteral("Hallo"));
    fächer().FachEinfügen(2);
    nachlaufen();
    EXPECT_EQ(eingefügt, QStringList{QStringLiteral("Hallo")});
    EXPECT_EQ(tastatur.ablage.Text(), QStringLiteral("vorher"));
}

// In a terminal Ctrl+C would interrupt the running job and Ctrl+V type a
// control character: there the keys carry Shift.
TEST_F(FächerTest, InTerminalsMitUmschalt) {
    const struct {
        QStringList klasse;
        const char* kopieren;
        const char* einfügen;
    } fälle[] = {
        {{"kitty", "kitty"}, "^+c", "^+v"},
        {{"gnome-terminal-server", "Gnome-terminal"}, "^+c", "^+v"},
        {{"konsole", "konsole"}, "^+c", "^+v"},
        {{"xfce4-terminal", "Xfce4-terminal"}, "^+c", "^+v"},
        {{"testeditor", "Testeditor"}, "^c", "^v"},
        {{"xterm", "XTerm"}, "^c", "^v"},
        {{}, "^c", "^v"},
    };
    sim.fenster.vordergrund = 42;
    fächer().textSetzen(1, QStringLiteral("x"));
    for (const auto& f : fälle) {
        sim.fenster.klassen[42] = f.klasse;
        tastatur.sender.folgen.clear();
        fächer().FachKopieren(3);
        fächer().FachEinfügen(1);
        EXPECT_EQ(tastatur.sender.folgen,
                  (QStringList{QString::fromUtf8(f.kopieren), QString::fromUtf8(f.einfügen)}))
            << f.klasse.join(',').toStdString();
    }
}

// The user's clipboard comes back in every format it held, not as plain text.
TEST_F(FächerTest, DieAblageKommtInJedemFormatZurück) {
    const auto mit = [](const std::function<void(QMimeData&)>& füllen) {
        auto m = std::make_shared<QMimeData>();
        füllen(*m);
        return m;
    };
    const std::shared_ptr<QMimeData> fälle[] = {
        mit([](QMimeData& m) {
            m.setText(QStringLiteral("fett"));
            m.setHtml(QStringLiteral("<b>fett</b>"));
        }),
        mit([](QMimeData& m) {
            m.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
                       QUrl::fromLocalFile(QStringLiteral("/tmp/b c.png"))});
            m.setText(QStringLiteral("/tmp/a.txt\n/tmp/b c.png"));
        }),
        mit([](QMimeData& m) {
            m.setImageData(bild(qRgb(9, 8, 7)));
            m.setHtml(QStringLiteral("<img src=\"x.png\">"));
        }),
    };
    const auto gleich = [](const QMimeData& soll, const QMimeData* ist) {
        if (!ist) return ::testing::AssertionFailure() << "leer";
        for (const QString& f : soll.formats())
            if (f != QLatin1String("application/x-qt-image") && ist->data(f) != soll.data(f))
                return ::testing::AssertionFailure() << f.toStdString();
        if (soll.hasImage() != ist->hasImage() ||
            (soll.hasImage() &&
             qvariant_cast<QImage>(soll.imageData()) != qvariant_cast<QImage>(ist->imageData())))
            return ::testing::AssertionFailure() << "Bild";
        return ::testing::AssertionSuccess();
    };
    fächer().textSetzen(2, QStringLiteral("Hallo"));
    for (const auto& vorher : fälle) {
        SCOPED_TRACE(vorher->formats().join(',').toStdString());
        tastatur.ablage.fremdSetzen(*vorher);
        auswahl = QStringLiteral("Wort");
        fächer().FachKopieren(4);
        EXPECT_EQ(fächer().fach(4).inhalt, QStringLiteral("Wort"));
        EXPECT_TRUE(gleich(*vorher, tastatur.ablage.Inhalt().get())) << "nach dem Kopieren";
        auswahl.reset();
        fächer().FachEinfügen(2);
        EXPECT_TRUE(gleich(*vorher, tastatur.ablage.Inhalt().get())) << "nach dem Einfügen";
    }
}

TEST_F(FächerTest, LeeresFachFügtNichtsEin) {
    tastatur.ablage.fremdSetzen(QStringLiteral("vorher"));
    tastatur.ablage.protokoll.clear();
    fächer().FachEinfügen(6);
    EXPECT_TRUE(tastatur.sender.folgen.isEmpty());
    EXPECT_TRUE(tastatur.ablage.protokoll.isEmpty());
    EXPECT_FALSE(tastatur.ablage.HältEigenes());
}

TEST_F(FächerTest, KlemmendeTastenBrechenAbStattStrgVZuVerfälschen) {
    tastatur.ablage.fremdSetzen(QStringLiteral("vorher"));
    fächer().textSetzen(2, QStringLiteral("Hallo"));
    for (int i = 0; i < 2000; ++i)
        tastatur.status.halten({160});
    fächer().FachEinfügen(2);
    EXPECT_TRUE(tastatur.sender.folgen.isEmpty());
    EXPECT_EQ(tastatur.ablage.Text(), QStringLiteral("vorher"));
}

class MultiKopFensterTest : public FächerTest {
protected:
    tasten::MultiKopFenster& fenster() {
        if (!m_fenster) m_fenster = std::make_unique<tasten::MultiKopFenster>(*programm, fächer());
        return *m_fenster;
    }
    void klicke(QWidget& w) {
        QMouseEvent drücken(QEvent::MouseButtonPress, QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &drücken);
    }
    std::unique_ptr<tasten::MultiKopFenster> m_fenster;
};

TEST_F(MultiKopFensterTest, ÜbersichtZeigtJedesFach) {
    fächer().textSetzen(1, QStringLiteral("eins"));
    auswahlBild = bild(qRgb(0, 0, 255));
    fächer().FachKopieren(9);
    programm->menü.MultiKopieren = true;
    auto& f = fenster();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Wexa - Multiples Kopieren und Einfügen"));
    EXPECT_EQ(f.FachMiniText[0].text(), QStringLiteral("[leer]"));
    EXPECT_EQ(f.FachMiniText[1].text(), QStringLiteral("eins"));
    EXPECT_EQ(f.FachMiniText[9].text(), QStringLiteral("[Grafik]"));
    EXPECT_EQ(f.FachLabel[9].text(), QStringLiteral("Fach 9:"));
    EXPECT_TRUE(f.MultiKopAkt.isChecked());
    EXPECT_TRUE(f.AktTimer.isActive());
    EXPECT_FALSE(f.übernehmen.isEnabled());

    // The timer's refresh picks up a copy made meanwhile.
    fächer().textSetzen(0, QStringLiteral("neu"));
    f.AktTimer_Timer();
    EXPECT_EQ(f.FachMiniText[0].text(), QStringLiteral("neu"));
}

TEST_F(MultiKopFensterTest, BearbeitetesFachWirdEingefügt) {
    fächer().textSetzen(2, QStringLiteral("alt"));
    auto& f = fenster();
    klicke(f.FachMiniText[2]);
    EXPECT_EQ(f.Fachinhalt.title(), QStringLiteral("Inhalt von Fach 2:"));
    EXPECT_EQ(f.FachText.toPlainText(), QStringLiteral("alt"));
    EXPECT_FALSE(f.Verwerfen.isEnabled());
    EXPECT_FALSE(f.übernehmen.isEnabled());

    f.FachText.setPlainText(QStringLiteral("verworfen"));
    EXPECT_TRUE(f.übernehmen.isEnabled());
    f.Verwerfen.click();
    EXPECT_EQ(f.FachText.toPlainText(), QStringLiteral("alt"));
    EXPECT_FALSE(f.Verwerfen.isEnabled());

    f.FachText.setPlainText(QStringLiteral("geändert"));
    f.übernehmen.click();
    EXPECT_EQ(f.FachMiniText[2].text(), QStringLiteral("geändert"));
    fächer().FachEinfügen(2);
    EXPECT_EQ(eingefügt, QStringList{QStringLiteral("geändert")});
}

TEST_F(MultiKopFensterTest, OhneGewähltesFachLässtSichNichtsSpeichern) {
    auto& f = fenster();
    f.FachText.setPlainText(QStringLiteral("wohin?"));
    EXPECT_FALSE(f.übernehmen.isEnabled());
    f.übernehmen_Click();
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(fächer().fach(i).typ.isEmpty()) << i;
}

TEST_F(MultiKopFensterTest, SchalterSetztDasHäkchenImMenü) {
    auto& f = fenster();
    EXPECT_FALSE(f.AktTimer.isActive());
    f.MultiKopAkt.click();
    EXPECT_TRUE(programm->menü.MultiKopieren);
    EXPECT_TRUE(f.AktTimer.isActive());
    f.MultiKopAkt.click();
    EXPECT_FALSE(programm->menü.MultiKopieren);
    EXPECT_FALSE(f.AktTimer.isActive());
}

TEST_F(MultiKopFensterTest, MenüpunktZeigtUndVerstecktDasFenster) {
    teil->MultiKopieren_Click();
    ASSERT_TRUE(teil->fenster);
    EXPECT_TRUE(teil->fenster->isVisible());
    teil->MultiKopieren_Click();
    EXPECT_FALSE(teil->fenster->isVisible());
}
