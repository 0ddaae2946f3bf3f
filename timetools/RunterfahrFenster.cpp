/*
 * Window around a Runterfahrzähler: the counter calls anzeigen on each tick to refresh the labels
 * and schließen to close the window; the button forwards to Abbruch_Click.
 */
#include "RunterfahrFenster.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace wexa::zeit {

RunterfahrFenster::RunterfahrFenster(Programm& p, Hauptform& f, plattform::Zeitdienste dienste,
                                     float verzögerung, std::function<void()> programmSchließen,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      Label1(QStringLiteral("Zeit bis zum Runterfahren:")), Abbruch(QStringLiteral("Runterfahren abbrechen")),
      m_zähler(p, f, dienste, verzögerung, std::move(programmSchließen)) {
    setObjectName(QStringLiteral("RunterfahrFenster"));
    Zeit.setObjectName(QStringLiteral("Zeit"));
    Abbruch.setObjectName(QStringLiteral("Abbruch"));
    QFont groß = Zeit.font();
    groß.setPointSize(24);
    groß.setBold(true);
    Zeit.setFont(groß);
    Zeit.setAlignment(Qt::AlignCenter);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(&Label1);
    spalte->addWidget(&Zeit);
    spalte->addWidget(&Abbruch);

    // The window goes with its counter: closing it, by any way, is a cancel.
    setAttribute(Qt::WA_DeleteOnClose);
    // The callbacks are set before the first tick can call them.
    m_zähler.anzeigen = [this] { zeigen(); };
    m_zähler.schließen = [this] { close(); };
    connect(&Abbruch, &QPushButton::clicked, this, [this] { m_zähler.Abbruch_Click(); });
    // The starting value shows at once, before the first tick after one second.
    zeigen();
}

void RunterfahrFenster::closeEvent(QCloseEvent* ereignis) {
    // While the shut-down request is out, the close is refused. Otherwise the window is deleted,
    // and the counter with it.
    if (m_zähler.fährtHerunter())
        ereignis->ignore();
    else
        QWidget::closeEvent(ereignis);
}

void RunterfahrFenster::zeigen() {
    Zeit.setText(m_zähler.zeit());
    setWindowTitle(m_zähler.titel());
}

} // namespace wexa::zeit
