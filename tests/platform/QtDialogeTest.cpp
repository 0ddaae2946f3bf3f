/*
 * Drives QtDialoge's message and input boxes from inside their own modal loops: a zero-delay timer
 * set before a box opens runs once the box waits, inspects the active modal widget and presses a
 * button, and the test then checks what the call returned.
 */
#include "platform/linux/LinuxPlattform.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace wexa::plattform;

namespace {

struct Gesehen {
    bool nachricht = false, feld = false;
    QString feldText;
    int höhe = 0;
};

// Looks at the box once it is open and presses the button with `knopf`.
void beantworten(Gesehen& g, QDialogButtonBox::StandardButton knopf) {
    // The timer fires inside the event loop of the next MsgBox call, so g, a local of the caller,
    // is still alive; an ASSERT here returns only from this lambda.
    QTimer::singleShot(0, qApp, [&g, knopf] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        g.nachricht = qobject_cast<QMessageBox*>(box) != nullptr;
        if (auto* feld = box->findChild<QPlainTextEdit*>()) {
            g.feld = true;
            g.feldText = feld->toPlainText();
        }
        g.höhe = box->height();
        QPushButton* b = nullptr;
        // QMessageBox and QDialogButtonBox number their standard buttons alike, so the cast keeps
        // the button meant.
        if (auto* m = qobject_cast<QMessageBox*>(box))
            b = qobject_cast<QPushButton*>(m->button(static_cast<QMessageBox::StandardButton>(knopf)));
        else if (auto* leiste = box->findChild<QDialogButtonBox*>())
            b = leiste->button(knopf);
        ASSERT_NE(b, nullptr);
        b->click();
    });
}

} // namespace

TEST(QtDialoge, langerTextScrolltStattZuWachsen) {
    QtDialoge d;
    Gesehen kurz;
    beantworten(kurz, QDialogButtonBox::Yes);
    EXPECT_EQ(d.MsgBox(QStringLiteral("eine\rZeile"), vbYesNo | vbQuestion, QStringLiteral("T")), vbYes);
    EXPECT_TRUE(kurz.nachricht);
    EXPECT_FALSE(kurz.feld);

    QStringList zeilen;
    for (int i = 2; i <= 1300; ++i)
        zeilen << QStringLiteral("2882880 : %1 = %2").arg(i).arg(2882880 / i);
    Gesehen lang;
    beantworten(lang, QDialogButtonBox::No);
    // 1299 lines joined by \r are too many for a message box: the text shows in a plain-text field
    // with \n line breaks, and the box stays within the screen.
    EXPECT_EQ(d.MsgBox(zeilen.join(QLatin1Char('\r')), vbYesNo, QStringLiteral("Teilbarkeiten")), vbNo);
    EXPECT_FALSE(lang.nachricht);
    EXPECT_TRUE(lang.feld);
    EXPECT_EQ(lang.feldText, zeilen.join(QLatin1Char('\n')));
    EXPECT_LE(lang.höhe, QGuiApplication::primaryScreen()->availableGeometry().height());

    Gesehen ok;
    beantworten(ok, QDialogButtonBox::Ok);
    EXPECT_EQ(d.MsgBox(zeilen.join(QLatin1Char('\r')), vbOKOnly | vbInformation, {}), vbOK);
    EXPECT_TRUE(ok.feld);
}

// A session that ends while boxes wait: every open one closes, the inner
// first, each with its cancel-like answer, the long one too.
TEST(QtDialoge, alleSchließenBeendetJedeOffeneBox) {
    QtDialoge d;
    QStringList zeilen;
    for (int i = 0; i < 100; ++i)
        zeilen << QString::number(i);
    int außen = -1;
    QString eingabe = QStringLiteral("unberührt");
    // Three nested timers each fire inside the box opened after them: the outer yes/no box, the
    // long box, then the input box, where alleSchließen runs with all three open.
    QTimer::singleShot(0, qApp, [&] {
        QTimer::singleShot(0, qApp, [&] {
            QTimer::singleShot(0, qApp, [&d] { d.alleSchließen(); });
            eingabe = d.InputBox(QStringLiteral("Name?"), {}, QStringLiteral("vorgabe"), false);
        });
        außen = d.MsgBox(zeilen.join(QLatin1Char('\r')), vbOKCancel, {});
    });
    EXPECT_EQ(d.MsgBox(QStringLiteral("Wirklich?"), vbYesNo, {}), vbNo);
    EXPECT_EQ(außen, vbCancel);
    EXPECT_EQ(eingabe, QString());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
