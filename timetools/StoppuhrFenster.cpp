/*
 * Window for the Stoppuhr: column headings, the time in a large fixed-width font, and Start, Stopp
 * and Reset buttons that forward to the watch. The watch's geändert callback redraws the time and
 * switches the buttons to fit the running state.
 */
#include "StoppuhrFenster.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wexa::zeit {

StoppuhrFenster::StoppuhrFenster(Programm& p, QWidget* parent)
    : QWidget(parent, Qt::Window), Label1(QStringLiteral("Stunden")), Label2(QStringLiteral("Minuten")),
      Label3(QStringLiteral("Sekunden")), Label4(QStringLiteral("1/100 Sekunden")),
      Start(QStringLiteral("Start")), Stopp(QStringLiteral("Stopp")), Reset(QStringLiteral("Reset")),
      m_uhr(p) {
    setObjectName(QStringLiteral("StoppuhrFenster"));
    setWindowTitle(QStringLiteral("Stoppuhr"));
    Zeit.setObjectName(QStringLiteral("Zeit"));
    Start.setObjectName(QStringLiteral("Start"));
    Stopp.setObjectName(QStringLiteral("Stopp"));
    Reset.setObjectName(QStringLiteral("Reset"));

    QFont groß = Zeit.font();
    groß.setPointSize(28);
    // The style hint and the generic family both ask for fixed-width digits, so the time does not
    // shift sideways as it changes.
    groß.setStyleHint(QFont::Monospace);
    groß.setFamily(QStringLiteral("Monospace"));
    Zeit.setFont(groß);
    Zeit.setAlignment(Qt::AlignCenter);

    auto* köpfe = new QHBoxLayout;
    for (QLabel* l : {&Label1, &Label2, &Label3, &Label4}) {
        l->setAlignment(Qt::AlignCenter);
        // Equal stretch gives the four headings the same width.
        köpfe->addWidget(l, 1);
    }
    auto* knöpfe = new QHBoxLayout;
    for (QPushButton* b : {&Start, &Stopp, &Reset})
        knöpfe->addWidget(b);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(köpfe);
    spalte->addWidget(&Zeit);
    spalte->addLayout(knöpfe);

    // Stopp stays off until a run starts.
    Stopp.setEnabled(false);
    m_uhr.geändert = [this] { zeigen(); };
    connect(&Start, &QPushButton::clicked, this, [this] { m_uhr.Start_Click(); });
    connect(&Stopp, &QPushButton::clicked, this, [this] { m_uhr.Stopp_Click(); });
    connect(&Reset, &QPushButton::clicked, this, [this] { m_uhr.Reset_Click(); });
    zeigen();
}

void StoppuhrFenster::zeigen() {
    Zeit.setText(m_uhr.zeit());
    // Start is off while running, since a second Start_Click would restart the current run from
    // zero.
    Start.setEnabled(!m_uhr.läuft());
    Stopp.setEnabled(m_uhr.läuft());
}

} // namespace wexa::zeit
