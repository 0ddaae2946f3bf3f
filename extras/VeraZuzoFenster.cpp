/*
 * Shows the game held by `Spiel` in a Qt window, converting between its twips and pixels at 15 to
 * 1. Mouse, keys, resizes and close requests are passed to `Spiel`. After each change `anzeigen`
 * updates the title, the score label and the field, and each timeout of the game's timer also
 * calls `anzeigen`. `Spielfläche` remembers the pixel rectangles it last painted and repaints only
 * those that changed, or the whole field when the caption changed. Closing asks `Spiel` first, and
 * the `geschlossen` callback runs at most once.
 */
#include "VeraZuzoFenster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace wexa::extras {

namespace {

constexpr double twipsProPixel = 15;

QRect pixel(const Form& f) {
    return QRect(qRound(f.left / twipsProPixel), qRound(f.top / twipsProPixel),
                 std::max(1, qRound(f.width / twipsProPixel)), std::max(1, qRound(f.height / twipsProPixel)));
}

} // namespace

// The playing field: paints the state as its caption behind the shapes and
// repaints only what moved.
class Spielfläche final : public QWidget {
public:
    // `geklickt` runs after a click changed the game.
    Spielfläche(Spiel& spiel, std::function<void()> geklickt, QWidget* eltern)
        : QWidget(eltern), m_spiel(spiel), m_geklickt(std::move(geklickt)) {
        setObjectName(QStringLiteral("Oberfläche"));
        // Tracking delivers moves without a pressed button, so the paddles follow the bare mouse.
        setMouseTracking(true);
        // paintEvent fills the field itself, so Qt need not erase the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        QFont schrift = font();
        schrift.setPointSize(9);
        setFont(schrift);
    }

    void aktualisieren() {
        const QRect ball = pixel(m_spiel.Ball), links = pixel(m_spiel.LinkerPaddel),
                    rechts = pixel(m_spiel.RechterPaddel);
        // The caption is centred over the whole field, so a new caption repaints everything.
        // Otherwise each moved shape repaints its old and new area, grown by a pixel for the
        // antialiased ball edge.
        if (m_spiel.beschriftung() != m_text) {
            m_text = m_spiel.beschriftung();
            update();
        } else {
            const std::pair<QRect, QRect> paare[] = {{m_ball, ball}, {m_links, links}, {m_rechts, rechts}};
            for (const auto& [alt, neu] : paare)
                if (alt != neu) update(alt.united(neu).adjusted(-1, -1, 1, 1));
        }
        // Kept for the next comparison and for painting.
        m_ball = ball;
        m_links = links;
        m_rechts = rechts;
    }

protected:
    void paintEvent(QPaintEvent* ereignis) override {
        QPainter maler(this);
        maler.setClipRegion(ereignis->region());
        maler.fillRect(rect(), QColor(0, 64, 0));
        maler.setPen(QColor(220, 230, 220));
        maler.drawText(rect(), Qt::AlignCenter,
                       QString(m_text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        maler.fillRect(m_links, QColor(200, 200, 255));
        maler.fillRect(m_rechts, QColor(200, 200, 255));
        maler.setRenderHint(QPainter::Antialiasing);
        maler.setPen(Qt::NoPen);
        maler.setBrush(QColor(255, 220, 0));
        maler.drawEllipse(m_ball);
    }
    void mouseMoveEvent(QMouseEvent* ereignis) override {
        const QPointF p = ereignis->position();
        // Pixels back to twips, the game's unit.
        m_spiel.mausBewegt(p.x() * twipsProPixel, p.y() * twipsProPixel);
        aktualisieren();
    }
    void mousePressEvent(QMouseEvent* ereignis) override {
        if (ereignis->button() == Qt::LeftButton)
            m_spiel.linksKlick();
        else if (ereignis->button() == Qt::RightButton)
            m_spiel.rechtsKlick();
        // Runs after any button press, including buttons the game ignores.
        if (m_geklickt) m_geklickt();
    }

private:
    Spiel& m_spiel;
    std::function<void()> m_geklickt;
    QString m_text;
    QRect m_ball, m_links, m_rechts;
};

VeraZuzoFenster::VeraZuzoFenster(Programm& p, std::function<double()> zufall,
                                 std::function<void()> geschlossen)
    : m_spiel(p, std::move(zufall)), m_geschlossen(std::move(geschlossen)) {
    setObjectName(QStringLiteral("VeraZuzoFenster"));
    // An accepted close deletes the window, and the game and its timer with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // 3000 and 2500 twips make 200 × 167 pixels.
    setMinimumSize(qRound(Spiel::mindestFensterBreite / twipsProPixel),
                   qRound(Spiel::mindestFensterHöhe / twipsProPixel));
    m_fläche = new Spielfläche(
        m_spiel, [this] { anzeigen(); }, this);
    m_punktzahl = new QLabel(this);
    m_punktzahl->setObjectName(QStringLiteral("lblPunktzahl"));
    QFont schrift = m_punktzahl->font();
    schrift.setPointSize(14);
    schrift.setBold(true);
    m_punktzahl->setFont(schrift);
    // Without a primary screen the game keeps its own default screen size.
    if (const QScreen* bildschirm = QGuiApplication::primaryScreen())
        m_spiel.bildschirmSetzen(bildschirm->geometry().width() * twipsProPixel,
                                 bildschirm->geometry().height() * twipsProPixel);
    // The field of the size the window opens with, so the start screen is centred.
    resize(640, 480);
    // The window is not shown yet, so the size is handed over directly. 640 × 480 pixels become
    // 9600 × 7200 twips before Form_Load lays out the start screen.
    m_spiel.Form_Resize(width() * twipsProPixel, height() * twipsProPixel);
    m_spiel.Form_Load();
    QObject::connect(&m_spiel.Timer1, &QTimer::timeout, this, [this] { anzeigen(); });
    anzeigen();
}

QWidget* VeraZuzoFenster::Oberfläche() const {
    return m_fläche;
}

void VeraZuzoFenster::anzeigen() {
    setWindowTitle(m_spiel.titel());
    m_punktzahl->setText(m_spiel.punktzahlText());
    m_fläche->aktualisieren();
}

bool VeraZuzoFenster::programmSchließen() {
    // The flag is set only for the synchronous closeEvent inside close(). This lets
    // Form_QueryUnload tell the program's own close from the user's.
    m_vomProgramm = true;
    const bool zu = close();
    m_vomProgramm = false;
    return zu;
}

void VeraZuzoFenster::keyPressEvent(QKeyEvent* ereignis) {
    using T = Spiel::Taste;
    switch (ereignis->key()) {
    case Qt::Key_Up:
        m_spiel.Form_KeyDown(T::Hoch);
        break;
    case Qt::Key_Down:
        m_spiel.Form_KeyDown(T::Runter);
        break;
    case Qt::Key_Right:
        m_spiel.Form_KeyDown(T::Rechts);
        break;
    case Qt::Key_Left:
        m_spiel.Form_KeyDown(T::Links);
        break;
    case Qt::Key_Plus:
        m_spiel.Form_KeyDown(T::Plus);
        break;
    case Qt::Key_Minus:
        m_spiel.Form_KeyDown(T::Minus);
        break;
    case Qt::Key_Space:
        m_spiel.Form_KeyDown(T::Leertaste);
        break;
    case Qt::Key_Escape:
        m_spiel.Form_KeyDown(T::Esc);
        break;
    // Unmapped keys go to QWidget and skip the refresh.
    default:
        QWidget::keyPressEvent(ereignis);
        return;
    }
    anzeigen();
}

void VeraZuzoFenster::resizeEvent(QResizeEvent* ereignis) {
    QWidget::resizeEvent(ereignis);
    // Example for 640 × 480: the field becomes 9480 × 6700 twips, placed as 632 × 447 pixels at a
    // 4-pixel margin. The label starts at y 453 with a height of 23.
    m_spiel.Form_Resize(width() * twipsProPixel, height() * twipsProPixel);
    const int rand = qRound(60 / twipsProPixel);
    const int feldBreite = qRound(m_spiel.feldBreite() / twipsProPixel);
    const int feldHöhe = qRound(m_spiel.feldHöhe() / twipsProPixel);
    m_fläche->setGeometry(rand, rand, feldBreite, feldHöhe);
    m_punktzahl->setGeometry(rand, rand + feldHöhe + 2, feldBreite, height() - feldHöhe - 2 * rand - 2);
    m_fläche->aktualisieren();
    // The field's size may have changed, so it is repainted whole.
    m_fläche->update();
}

void VeraZuzoFenster::closeEvent(QCloseEvent* ereignis) {
    if (!m_spiel.Form_QueryUnload(m_vomProgramm)) {
        ereignis->ignore();
        // A refused close may have paused the game, so the view is refreshed.
        anzeigen();
        return;
    }
    ereignis->accept();
    if (m_geschlossen) {
        // The callback is moved out and cleared before it runs, so a repeated close cannot call it
        // twice.
        auto geschlossen = std::move(m_geschlossen);
        m_geschlossen = nullptr;
        geschlossen();
    }
}

} // namespace wexa::extras
