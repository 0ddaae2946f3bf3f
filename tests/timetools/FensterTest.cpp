/*
 * Drives the real countdown, shut-down, alarm and stopwatch windows through Zeitfunktionen on the
 * simulated platform. It checks what the widgets show, where they are placed and when they are
 * deleted. Each test scripts its boxes first, then clicks, ticks or sends keys. It calls
 * abarbeiten so that windows closed with deferred deletion are gone before the accessors are
 * checked for null. The fixture counts calls of the program-end callback and records the countdown
 * menu check.
 */
#include "Zeitumgebung.h"

#include "timetools/CountdownFenster.h"
#include "timetools/RunterfahrFenster.h"
#include "timetools/StoppuhrFenster.h"
#include "timetools/WeckerFenster.h"

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

using namespace wexa;
using namespace wexa::zeit;
using namespace wexa::plattform;
using wexa::test::Zeitumgebung;

namespace {

// The countdown's target question; antworten scripts the reply to it under the title "Countdown
// initialisieren".
const QString frage = QStringLiteral("Zielzeit in folgendem Format eingeben:\r[hh:mm]     z.B. 16:00\r\rOder "
                                     "verbleibende Zeit in Minuten eingeben:\r"
                                     "[-min]      z.B. -23");

// Lets deferred deletions and queued work run.
void abarbeiten() {
    // Several rounds, since handling one event can post another, such as a deletion queued while a
    // window closes.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Sends only a key press, synchronously and straight to the given widget, with no release and no
// change of focus.
void taste(QWidget& w, int key) {
    QKeyEvent drücken(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&w, &drücken);
}

} // namespace

class FensterTest : public Zeitumgebung {
protected:
    // The program-end callback only counts, so a test can see the end a shut-down asks for without
    // quitting.
    FensterTest() : zeit(*programm, form, dienste(), [this] { ++programmEnde; }) {
        zeit.countdownHäkchenGeändert = [this](bool an) { häkchen << an; };
    }
    void antworten(const QString& a) { erwarteFrage(QStringLiteral("Countdown initialisieren"), frage, a); }

    zeit::Zeitfunktionen zeit;
    QList<bool> häkchen;
    int programmEnde = 0;
};

TEST_F(FensterTest, countdownÜberDasMenüAbbrechenVerbergenZeigenSchließen) {
    // An empty answer cancels: no window remains and the menu stays unchecked.
    antworten("");
    zeit.Countdown_Click();
    abarbeiten();
    EXPECT_EQ(zeit.countdownFenster(), nullptr);
    EXPECT_FALSE(zeit.countdownHäkchen());

    antworten("16");
    zeit.Countdown_Click();
    CountdownFenster* f = zeit.countdownFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(zeit.countdownHäkchen());
    EXPECT_EQ(f->Label1.text(), "Zeit bis zum Feierabend (16 Uhr):");
    // The default colours are a yellow background, green digits in Zeit and dark green digits in
    // Zeit2.
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(f->Zeit.palette().color(QPalette::WindowText), QColor(0, 255, 0));
    EXPECT_EQ(f->Zeit2.palette().color(QPalette::WindowText), QColor(0, 128, 0));
    f->countdown().Timer1_Timer();
    EXPECT_EQ(f->Zeit.text(), "7:00:00");
    EXPECT_EQ(f->Zeit2.text(), "7:00:00");
    EXPECT_EQ(f->windowTitle(), "7h, 0min, 0sek");
    // Whatever fonts are installed, the digits are upright and plain.
    const QFontInfo schrift(f->Zeit.font());
    EXPECT_FALSE(schrift.italic()) << schrift.family().toStdString();
    EXPECT_EQ(QFontInfo(f->Zeit2.font()).family(), schrift.family());

    // Unchecked: only hidden, the countdown goes on; checked again: shown, no question.
    zeit.Countdown_Click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->countdown().Timer1.isActive());
    zeit.Countdown_Click();
    EXPECT_EQ(zeit.countdownFenster(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(zeit.countdownHäkchen());

    // The stored place is the frame's top left times 15, as the check below computes.
    f->move(100, 60);
    const QPoint platz = f->frameGeometry().topLeft();
    f->close();
    abarbeiten();
    EXPECT_EQ(zeit.countdownFenster(), nullptr);
    EXPECT_FALSE(programm->countdownLäuft);
    EXPECT_FALSE(zeit.countdownHäkchen());
    EXPECT_EQ(programm->einstellungen.cdPosition,
              QStringLiteral("%1,%2").arg(platz.x() * 15).arg(platz.y() * 15));
    EXPECT_EQ(häkchen.last(), false);
}

TEST_F(FensterTest, gespeichertePositionUndEineFehlerhafte) {
    programm->einstellungen.cdPosition = "1500,3000";
    antworten("16");
    zeit.countdownZeigen();
    ASSERT_NE(zeit.countdownFenster(), nullptr);
    // "1500,3000" divided by 15 puts the frame at (100, 200).
    EXPECT_EQ(zeit.countdownFenster()->frameGeometry().topLeft(), QPoint(100, 200));
    zeit.countdownFenster()->close();
    abarbeiten();

    programm->einstellungen.cdPosition = "1,2,3";
    antworten("16");
    // The unreadable place "1,2,3" centres the window on the primary screen, within 2 pixels, and
    // the bad text is logged.
    zeit.countdownZeigen();
    CountdownFenster* f = zeit.countdownFenster();
    ASSERT_NE(f, nullptr);
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE((f->frameGeometry().center() - bildschirm.center()).manhattanLength(), 2);
    EXPECT_TRUE(log().last().startsWith("Fehler: Countdownposition fehlerhaft geladen (1,2,3), Nr. 0, ,"))
        << log().last().toStdString();
}

TEST_F(FensterTest, einstellungstafelUndUndercover) {
    antworten("16");
    zeit.countdownZeigen();
    CountdownFenster* f = zeit.countdownFenster();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->frm_Einstellungen.isVisible());
    // A right click near the bottom right corner opens the settings panel, which must still fit
    // inside the window. The next left click only closes the panel.
    f->Zeit_MouseUp(Qt::RightButton, {f->width() - 5, f->height() - 5});
    ASSERT_TRUE(f->frm_Einstellungen.isVisible());
    EXPECT_TRUE(f->rect().contains(f->frm_Einstellungen.geometry()))
        << "Tafel ragt aus dem Fenster: " << f->frm_Einstellungen.geometry().height() << " in "
        << f->height();
    f->Zeit_MouseUp(Qt::LeftButton, {10, 10});
    EXPECT_FALSE(f->frm_Einstellungen.isVisible());
    EXPECT_FALSE(f->undercover());

    form.meldungen.clear();
    // With the panel closed, a left click toggles undercover: first frameless, without Label1 and
    // with a 2000 notice, then framed again with a 1000 notice.
    f->Zeit_MouseUp(Qt::LeftButton, {10, 10});
    EXPECT_TRUE(f->undercover());
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(f->Label1.isVisible());
    f->Zeit_MouseUp(Qt::LeftButton, {10, 10});
    EXPECT_FALSE(f->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(f->Label1.isVisible());
    EXPECT_EQ(form.meldungen, (QStringList{"Countdown|Undercover|2000", "Countdown|sichtbar|1000"}));

    // Changing window flags hides a Qt window, so after stay-on-top is applied the test checks
    // that the window is visible again.
    f->Cd_Vordergrund.setChecked(true);
    f->Cd_Vordergrund_Click();
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(FensterTest, weckerMitHerunterfahrenÖffnetDasFensterUndSchaltetAus) {
    // An alarm at 9:00 with shut-down after 0 minutes; its box comes on the first Timer2 tick.
    auto& wecker = zeit.wecker();
    programm->einstellungen.weckStdBox = "9";
    programm->einstellungen.weckMinBox = "0";
    wecker.WeckRunterfahrenCheck = true;
    wecker.RMinEinstell = "0";
    zeit.weckerAktivieren();
    ASSERT_TRUE(wecker.scharf());
    erwarteBox("PAUSE!!", "Guck mal auf die Uhr!\r09:00 Uhr!", vbOKOnly | vbSystemModal);
    // After the alarm box the shut-down window opens at 0:00. Its first tick calls Ausschalten
    // once and ends the program once, and the window is then deleted.
    wecker.Timer2_Timer();
    RunterfahrFenster* r = zeit.runterfahrFenster();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Zeit.text(), "0:00");
    EXPECT_EQ(r->windowTitle(), "Noch: 0min, 0sek");
    EXPECT_TRUE(sitzung.aufrufe.isEmpty());
    r->zähler().Timer1_Timer();
    EXPECT_EQ(sitzung.aufrufe, QStringList{"Ausschalten"});
    EXPECT_EQ(programmEnde, 1);
    abarbeiten();
    EXPECT_EQ(zeit.runterfahrFenster(), nullptr);
}

TEST_F(FensterTest, runterfahrFensterSchließenBrichtAb) {
    // 90 s shows as 1:30. Abbruch closes and deletes the window without any session call.
    zeit.runterfahrFensterZeigen(90);
    RunterfahrFenster* r = zeit.runterfahrFenster();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Zeit.text(), "1:30");
    EXPECT_EQ(r->windowTitle(), "Noch: 1min, 30sek");
    r->Abbruch.click();
    abarbeiten();
    EXPECT_EQ(zeit.runterfahrFenster(), nullptr);
    EXPECT_TRUE(sitzung.aufrufe.isEmpty());
}

TEST_F(FensterTest, fensterBleibenSolangeIhreBoxOffenIst) {
    // The countdown's end box: closing the window meanwhile waits for the answer.
    um(15, 59, 59);
    antworten("16");
    zeit.countdownZeigen();
    QPointer<CountdownFenster> f = zeit.countdownFenster();
    ASSERT_NE(f, nullptr);
    // While the end box is open, close is refused and the window survives pending deletions. After
    // the answer it is deleted, which the QPointer shows as null.
    sim.dialoge.währendBox = [&f] {
        EXPECT_FALSE(f->close());
        abarbeiten();
        EXPECT_NE(f, nullptr);
    };
    erwarteBox("Countdown beendet", "Deine Zeit ist abgelaufen!!!\rUm genau 16:00:00.",
               vbOKOnly | vbSystemModal);
    sim.uhr.vorstellen(1000);
    f->countdown().Timer1_Timer();
    abarbeiten();
    EXPECT_EQ(f, nullptr);

    // The refusal of a shut-down: neither closing nor cancelling interrupts it.
    sitzung.ausschaltenGelingt = false;
    zeit.runterfahrFensterZeigen(0);
    QPointer<RunterfahrFenster> r = zeit.runterfahrFenster();
    ASSERT_NE(r, nullptr);
    sim.dialoge.währendBox = [&r] {
        EXPECT_FALSE(r->close());
        r->Abbruch.click();
        abarbeiten();
        EXPECT_NE(r, nullptr);
    };
    erwarteBox("Fatal Error",
               "PC kann aufgrund mangelndem Verständnis des Betriebssystems nicht heruntergefahren werden!",
               vbExclamation);
    r->zähler().Timer1_Timer();
    abarbeiten();
    EXPECT_EQ(r, nullptr);
    EXPECT_EQ(programmEnde, 0);
}

TEST_F(FensterTest, weckerfensterTastenFokusUndZurücksetzen) {
    // The alarm window opens with its default title and message, and the shut-down delay of 1
    // minute is disabled.
    zeit.WeckEinstell_Click();
    WeckerFenster* w = zeit.weckerFenster();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Weckzeit einstellen");
    EXPECT_EQ(w->Titelleiste.text(), "PAUSE!!");
    EXPECT_EQ(w->Meldung.text(), "Guck mal auf die Uhr!");
    EXPECT_EQ(w->RMinEinstell.text(), "1");
    EXPECT_FALSE(w->RMinEinstell.isEnabled());
    EXPECT_EQ(w->Stunden.maxLength(), 2);
    EXPECT_EQ(w->Stunden.toolTip(), "Weckzeit eingeben.");
    EXPECT_EQ(w->OKButton.toolTip(), "Änderungen übernehmen");
    zeit.weckfensterUhrzeit("09:00:00");
    EXPECT_EQ(w->Zeit.text(), "09:00:00");

    // With the window active, a second hour digit moves the focus to the minutes, and the hour
    // text is stored in the settings at once.
    QApplication::setActiveWindow(w);
    abarbeiten();
    EXPECT_TRUE(w->autoWeiter());
    w->Stunden.setText("2");
    w->Stunden.setText("24");
    EXPECT_EQ(programm->einstellungen.weckStdBox, "24");
    EXPECT_TRUE(w->Minuten.hasFocus()) << "volle Stundenbox springt nicht weiter";

    // Enter from the minute box is OK: the hour is refused, the focus goes back.
    w->Minuten.setText("5");
    erwarteBox("Fatal Error", "Stundenangabe überprüfen!\r24 zählt nicht!", vbCritical);
    taste(w->Minuten, Qt::Key_Return);
    abarbeiten();
    EXPECT_TRUE(w->Stunden.hasFocus());
    EXPECT_EQ(w->Stunden.selectedText(), "24");
    EXPECT_TRUE(w->isVisible());

    // Checking shut-down enables and focuses the delay. Enter with the bad delay "x" resets it to
    // 1 and keeps the window open; the next Return arms the alarm and closes the window.
    w->Stunden.setText("8");
    w->WeckRunterfahrenCheck.click();
    EXPECT_TRUE(w->RMinEinstell.isEnabled());
    EXPECT_TRUE(w->RMinEinstell.hasFocus());
    w->RMinEinstell.setText("x");
    taste(w->Titelleiste, Qt::Key_Enter);
    EXPECT_EQ(w->RMinEinstell.text(), "1");
    EXPECT_TRUE(w->isVisible());
    taste(w->Meldung, Qt::Key_Return);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(zeit.wecker().scharf());
    EXPECT_TRUE(programm->menü.WeckEinstell);

    // Escape cancels from any field; the armed alarm stays.
    zeit.WeckEinstell_Click();
    // A title typed before Escape is kept in the settings, even though the window is cancelled.
    w->Titelleiste.setText("Eigener Titel");
    taste(w->Titelleiste, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(zeit.wecker().scharf());
    EXPECT_EQ(programm->einstellungen.weckTitel, "Eigener Titel");

    // Off closes the window: shown again, it has its first contents.
    programm->aktionen.ausführen(QStringLiteral("WeckDeaktivieren"));
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(zeit.wecker().scharf());
    zeit.WeckEinstell_Click();
    EXPECT_EQ(zeit.weckerFenster(), w);
    EXPECT_EQ(w->Stunden.text(), "");
    EXPECT_EQ(w->Titelleiste.text(), "PAUSE!!");
    EXPECT_FALSE(w->WeckRunterfahrenCheck.isChecked());
}

TEST_F(FensterTest, stoppuhrfensterKnöpfe) {
    // The stopwatch shows hours, minutes, seconds and hundredths, so stopping after 1230 ms shows
    // 00:00:01:23.
    zeit.Stoppuhr_Click();
    StoppuhrFenster* s = zeit.stoppuhrFenster();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Stoppuhr");
    EXPECT_EQ(s->Zeit.text(), "00:00:00:00");
    EXPECT_FALSE(s->Stopp.isEnabled());
    s->Start.click();
    EXPECT_FALSE(s->Start.isEnabled());
    EXPECT_TRUE(s->Stopp.isEnabled());
    sim.uhr.vorstellen(1230);
    s->Stopp.click();
    EXPECT_EQ(s->Zeit.text(), "00:00:01:23");
    EXPECT_TRUE(s->Start.isEnabled());
    s->close();
    abarbeiten();
    EXPECT_EQ(zeit.stoppuhrFenster(), nullptr);
}
