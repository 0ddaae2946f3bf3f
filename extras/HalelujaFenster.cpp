/*
 * Builds the full-screen colour show: two large centred labels for the time and the weekday, a
 * speed slider tied to the shared colour timer, and an Esc hint. The window owns a one-second
 * clock timer that runs only while it is shown: zeigen starts it and hideEvent stops it. Colours
 * come from outside through farbeSetzen. The window changes only the shared timer's interval and
 * never starts or stops that timer. Esc runs the close callback and then hides the window.
 */
#include "HalelujaFenster.h"

#include "core/Formate.h"
#include "core/Programm.h"

#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace wexa::extras {

HalelujaFenster::HalelujaFenster(Programm& p, QTimer& farbzeitgeber, std::function<void()> schließen,
                                 QWidget* eltern)
    : QWidget(eltern, Qt::Window), m_p(p), m_farbzeitgeber(farbzeitgeber), m_schließen(std::move(schließen)),
      m_uhrzeit(new QLabel(this)), m_wochentag(new QLabel(this)),
      m_geschwindigkeit(new QSlider(Qt::Horizontal, this)) {
    setObjectName(QStringLiteral("HalelujaFenster"));
    setWindowTitle(QStringLiteral("Hippie-Simulator"));
    setAutoFillBackground(true);
    m_uhrzeit->setObjectName(QStringLiteral("Uhrzeit"));
    m_wochentag->setObjectName(QStringLiteral("Wochentag"));
    for (QLabel* l : {m_uhrzeit, m_wochentag}) {
        l->setAlignment(Qt::AlignCenter);
        // Without autofill, the black Window colour that farbeSetzen gives the labels would not be
        // painted.
        l->setAutoFillBackground(true);
        QFont f = l->font();
        f.setPointSize(28);
        f.setBold(true);
        l->setFont(f);
    }
    auto* beschriftung = new QLabel(QStringLiteral("Farbänderungs-Speed in ms"), this);
    auto* hinweis = new QLabel(QStringLiteral("Esc = schließen"), this);
    m_geschwindigkeit->setObjectName(QStringLiteral("Geschwindigkeit"));
    m_geschwindigkeit->setRange(1, 100);
    // setValue runs before the connect, so clamping the slider here does not change the timer's
    // interval.
    m_geschwindigkeit->setValue(std::clamp(farbzeitgeber.interval(), 1, 100));
    QObject::connect(m_geschwindigkeit, &QSlider::valueChanged, this,
                     [this](int ms) { m_farbzeitgeber.setInterval(ms); });

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_uhrzeit);
    layout->addWidget(m_wochentag);
    layout->addStretch();
    layout->addWidget(beschriftung);
    layout->addWidget(m_geschwindigkeit);
    layout->addWidget(hinweis);
    resize(480, 320);

    // Ticks once a second to refresh the time and the weekday.
    m_uhr.setInterval(1000);
    QObject::connect(&m_uhr, &QTimer::timeout, this, [this] { uhrAktualisieren(); });
    // The window starts out red until a colour arrives through farbeSetzen.
    farbeSetzen(QColor(255, 0, 0));
}

void HalelujaFenster::zeigen() {
    // The walk may have been sped up or slowed down elsewhere.
    m_geschwindigkeit->setValue(std::clamp(m_farbzeitgeber.interval(), 1, 100));
    // Refreshes right away, so the first second does not show stale text.
    uhrAktualisieren();
    m_uhr.start();
    showFullScreen();
    raise();
    activateWindow();
}

void HalelujaFenster::uhrAktualisieren() {
    const QDateTime jetzt = m_p.plattform.uhr.Now();
    m_uhrzeit->setText(langeZeit(jetzt.time(), m_p.gebietsschema) + QStringLiteral(" Uhr"));
    // dayOfWeek counts 1 for Monday to 7 for Sunday, the numbering QLocale::dayName expects.
    m_wochentag->setText(m_p.gebietsschema.dayName(jetzt.date().dayOfWeek(), QLocale::LongFormat));
}

void HalelujaFenster::farbeSetzen(const QColor& farbe) {
    QPalette p = palette();
    p.setColor(QPalette::Window, farbe);
    setPalette(p);
    for (QLabel* l : {m_uhrzeit, m_wochentag}) {
        QPalette lp = l->palette();
        // The labels keep black behind text in the show's colour, so the text does not vanish into
        // a background of the same colour.
        lp.setColor(QPalette::Window, Qt::black);
        lp.setColor(QPalette::WindowText, farbe);
        l->setPalette(lp);
    }
}

void HalelujaFenster::keyPressEvent(QKeyEvent* e) {
    if (e->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(e);
        return;
    }
    // Other keys go on to QWidget. The callback runs first; the hide after it changes nothing if
    // the callback has already hidden the window.
    if (m_schließen) m_schließen();
    hide();
}

} // namespace wexa::extras

namespace wexa::extras {
void HalelujaFenster::hideEvent(QHideEvent* e) {
    // Stopping the clock here covers every way the window can be hidden, not only Esc.
    m_uhr.stop();
    QWidget::hideEvent(e);
}
} // namespace wexa::extras
