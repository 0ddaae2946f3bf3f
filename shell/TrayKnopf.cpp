/*
 * Draws a 32×32 frameless tool window, always on top and never focused: the icon is painted on the
 * button colour. Mouse events become message codes for the callback: a move or enter sends
 * MausBewegt, a right press RechtsGedrückt, a left release LinksLosgelassen and a right
 * double-click RechtsDoppelklick. Other buttons send nothing.
 */
#include "TrayKnopf.h"

#include "Traysteuerung.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace wexa::shell {

TrayKnopf::TrayKnopf(std::function<void(int)> maus, QWidget* eltern)
    : QWidget(eltern,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_maus(std::move(maus)) {
    setObjectName(QStringLiteral("TrayKnopf"));
    setWindowTitle(QStringLiteral("Wexa-Knopf"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
}

void TrayKnopf::setSymbol(const QIcon& symbol) {
    m_symbol = symbol;
    update();
}

void TrayKnopf::setTip(const QString& tip) {
    setToolTip(tip);
}

void TrayKnopf::platzieren() {
    // Before the widget has a screen the primary one is used; with no screen at all it stays where
    // it is.
    const QScreen* schirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!schirm) return;
    const QRect fläche = schirm->availableGeometry();
    // QRect::right is the last pixel column. For an area spanning 0..1919, x = 1919 − 32 + 1 =
    // 1888, so the button covers 1888..1919.
    move(fläche.right() - width() + 1, fläche.top() + (fläche.height() - height()) / 2);
}

void TrayKnopf::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    maler.fillRect(rect(), palette().button());
    maler.setPen(palette().dark().color());
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
    // The 4 px inset leaves a 24×24 icon inside the border.
    m_symbol.paint(&maler, rect().adjusted(4, 4, -4, -4));
}

void TrayKnopf::mouseMoveEvent(QMouseEvent*) {
    m_maus(MausBewegt);
}
void TrayKnopf::enterEvent(QEnterEvent*) {
    m_maus(MausBewegt);
}

void TrayKnopf::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) m_maus(RechtsGedrückt);
}

void TrayKnopf::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) m_maus(LinksLosgelassen);
}

// Qt reports the second press of a double-click here instead of as a press.
void TrayKnopf::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton) m_maus(RechtsDoppelklick);
}

} // namespace wexa::shell
