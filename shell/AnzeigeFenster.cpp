#include "AnzeigeFenster.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace wexa::shell {

void QtTakt::setEnabled(bool an) {
    if (!an)
        m_timer.stop();
    else if (!m_timer.isActive())
        m_timer.start();
}

namespace {

// Arial where it is installed; otherwise fontconfig picks the closest bold
// sans-serif face.
QFont schrift(qreal punkte) {
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    f.setPointSizeF(punkte);
    return f;
}

// The program's texts mark line breaks with a carriage return.
QString zeilen(const QString& text) {
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

} // namespace

AnzeigeFenster::AnzeigeFenster(Programm& programm, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      AnzeigeText(new QLabel(this)), AnzeigeText2(new QLabel(this)),
      m_ablauf(programm, *this, m_takt1, m_takt2, m_takt3) {
    setObjectName(QStringLiteral("AnzeigeFenster"));
    setWindowTitle(QStringLiteral("Wexa - Anzeige"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);

    QPalette farben = palette();
    farben.setColor(QPalette::Window, QColor(0xFF, 0xFB, 0xE6));
    farben.setColor(QPalette::WindowText, QColor(0x10, 0x28, 0x70));
    setPalette(farben);
    setAutoFillBackground(true);

    // The labels sit where the full-size window shows them; while the window
    // grows or shrinks it simply shows less of them.
    const int breite = twipsZuPixel(Anzeigeablauf::volleBreite);
    const int hoehe = twipsZuPixel(Anzeigeablauf::volleHoehe);
    AnzeigeText->setObjectName(QStringLiteral("AnzeigeText"));
    AnzeigeText->setFont(schrift(12));
    AnzeigeText->setGeometry(8, 3, breite - 12, hoehe - 6);
    AnzeigeText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AnzeigeText2->setObjectName(QStringLiteral("AnzeigeText2"));
    AnzeigeText2->setFont(schrift(15.75));
    const int zeile1Hoehe = QFontMetrics(AnzeigeText->font()).height();
    AnzeigeText2->setGeometry(8, 3 + zeile1Hoehe, breite - 12, hoehe - 3 - zeile1Hoehe);
    AnzeigeText2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (QLabel* l : {AnzeigeText, AnzeigeText2}) {
        l->setTextFormat(Qt::PlainText);
        l->installEventFilter(this);
    }

    for (QTimer* t : {&Timer1, &Timer2, &Timer3})
        t->setTimerType(Qt::PreciseTimer);
    connect(&Timer1, &QTimer::timeout, this, [this] { m_ablauf.Timer1_Timer(); });
    connect(&Timer2, &QTimer::timeout, this, [this] { m_ablauf.Timer2_Timer(); });
    connect(&Timer3, &QTimer::timeout, this, [this] { m_ablauf.Timer3_Timer(); });
}

void AnzeigeFenster::texteSetzen(const QString& zeile1, const QString& zeile2) {
    AnzeigeText->setText(zeilen(zeile1));
    AnzeigeText2->setText(zeilen(zeile2));
}

void AnzeigeFenster::geometrieSetzen(int linksTwips, int obenPx, int breiteTwips, int hoeheTwips) {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QPoint ursprung = s ? s->geometry().topLeft() : QPoint();
    setGeometry(ursprung.x() + linksTwips / twipsProPixel, ursprung.y() + obenPx, twipsZuPixel(breiteTwips),
                twipsZuPixel(hoeheTwips));
}

// A newly mapped window is stacked on top; the stays-on-top hint keeps it there.
void AnzeigeFenster::zeigen() {
    show();
}

int AnzeigeFenster::bildschirmhoehePx() const {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().height() : 0;
}

plattform::Fensterkennung AnzeigeFenster::kennung() const {
    return testAttribute(Qt::WA_WState_Created) ? static_cast<plattform::Fensterkennung>(effectiveWinId())
                                                : 0;
}

void AnzeigeFenster::enterEvent(QEnterEvent* e) {
    m_ablauf.Form_MouseMove();
    QWidget::enterEvent(e);
}

// A click on the free area asks to close; the animation turns that into shrinking.
void AnzeigeFenster::mousePressEvent(QMouseEvent* e) {
    e->accept();
    close();
}

void AnzeigeFenster::keyPressEvent(QKeyEvent* e) {
    e->accept();
    m_ablauf.AnzeigeText_Click();
}

void AnzeigeFenster::closeEvent(QCloseEvent* e) {
    if (m_ablauf.Form_QueryUnload())
        e->accept();
    else
        e->ignore();
}

bool AnzeigeFenster::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) m_ablauf.aktiviert();
    return QWidget::event(e);
}

bool AnzeigeFenster::eventFilter(QObject* objekt, QEvent* e) {
    if ((objekt == AnzeigeText || objekt == AnzeigeText2) && e->type() == QEvent::MouseButtonPress) {
        m_ablauf.AnzeigeText_Click();
        return true;
    }
    return QWidget::eventFilter(objekt, e);
}

void AnzeigeFenster::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    QPainter maler(this);
    maler.setPen(palette().color(QPalette::WindowText));
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace wexa::shell
