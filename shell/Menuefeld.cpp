#include "Menuefeld.h"

#include "AnzeigeFenster.h"
#include "BenutzerFenster.h"

#include "core/Benutzer.h"
#include "core/Programm.h"
#include "core/Start.h"

namespace wexa::shell {

Menüfeld::Menüfeld(Programm& programm, QWidget* parent) : QWidget(parent), Hauptform(programm) {
    setObjectName(QStringLiteral("Menüfeld"));
    Timer1.setInterval(500);
    Timer2.setInterval(60000);
    Timer3.setInterval(10);
    Timer4.setInterval(100);
    Timer5.setInterval(10000);
}

Menüfeld::~Menüfeld() = default;

void Menüfeld::MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) {
    if (!m_anzeige)
        m_anzeige = std::make_unique<AnzeigeFenster>(programm());
    m_anzeige->MeldungAnzeigen(zeile1, zeile2, ms);
}

void Menüfeld::benutzerErmitteln() { wexa::benutzerErmitteln(programm()); }

BenutzerFenster* Menüfeld::benutzerFenster() const { return m_benutzerFenster; }

void Menüfeld::BenutzerFensterZeigen() {
    if (!m_benutzerFenster) {
        m_benutzerFenster = new BenutzerFenster(programm(), *this, this);
        m_benutzerFenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_benutzerFenster->show();
    m_benutzerFenster->raise();
    m_benutzerFenster->activateWindow();
}

void Menüfeld::timerAnhalten() {
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->stop();
}

void Menüfeld::timerStarten() {
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->start();
}

void Menüfeld::schließen(int modus) {
    if (!m_ablauf)
        return;
    int cancel = 0;
    m_ablauf->Form_QueryUnload(cancel, modus);
}

} // namespace wexa::shell
