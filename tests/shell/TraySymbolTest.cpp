#include "shell/TraySymbol.h"
#include "shell/TrayKnopf.h"

#include <QCoreApplication>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace wexa::test {
namespace {

using shell::TraySymbol;

void klick(QWidget* w, QEvent::Type art, Qt::MouseButton knopf) {
    // The event sits at (5,5) inside the widget with the matching global position and is sent
    // synchronously, so it is handled before the call returns.
    QMouseEvent e(art, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), knopf, knopf, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Offscreen there is no tray, as on a desktop without one: the stand-in button.
TEST(TraySymbol, OhneTrayStehtDerKnopfEin) {
    QMenu menü;
    QList<int> nachrichten;
    int hinweise = 0;
    TraySymbol symbol(
        menü, [&](int n) { nachrichten << n; }, [&] { ++hinweise; });
    symbol.hinzufügen(QStringLiteral("Rot"), QStringLiteral("Wexa® Rev.1\r\n- Exklusiv für anna -"));
    ASSERT_FALSE(symbol.mitTray());
    shell::TrayKnopf* knopf = symbol.knopf();
    ASSERT_NE(knopf, nullptr);
    EXPECT_TRUE(knopf->isVisible());
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Wexa® Rev.1\n- Exklusiv für anna -"));
    EXPECT_TRUE(knopf->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(knopf->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(hinweise, 1);

    klick(knopf, QEvent::MouseButtonPress, Qt::LeftButton);
    klick(knopf, QEvent::MouseButtonRelease, Qt::LeftButton);
    klick(knopf, QEvent::MouseButtonPress, Qt::RightButton);
    klick(knopf, QEvent::MouseButtonDblClick, Qt::RightButton);
    // Handled after the event, never inside it.
    EXPECT_TRUE(nachrichten.isEmpty());
    // Flushing the queue delivers the messages in order. The left press yields nothing of its own,
    // so four events give three codes.
    QCoreApplication::processEvents();
    EXPECT_EQ(nachrichten,
              (QList<int>{shell::LinksLosgelassen, shell::RechtsGedrückt, shell::RechtsDoppelklick}));

    symbol.ändern(QStringLiteral("Blau"), QStringLiteral("neu"));
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("neu"));

    symbol.entfernen();
    // Removal destroys the button, so any pointer kept from before must not be used again.
    EXPECT_EQ(symbol.knopf(), nullptr);
    symbol.ändern(QStringLiteral("Grün"), QStringLiteral("weg")); // nothing to change any more
    symbol.hinzufügen(QStringLiteral("Blau"), QStringLiteral("wieder"));
    EXPECT_EQ(hinweise, 1); // said once only
}

} // namespace
} // namespace wexa::test
