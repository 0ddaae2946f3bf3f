#include "Hauptform.h"

#include "Programm.h"

#include <QCoreApplication>

namespace wexa {

void Hauptform::IconFarbe(const QString& farbe) {
    m_iconFarbe = farbe;
}

void Hauptform::menüBeschriften(const QString& name, const QString& text) {
    m_programm.menü.texte.insert(name, text);
}

void Hauptform::MeldungAnzeigen(const QString&, const QString&, int) {}

void Hauptform::ResSparenAkt(bool) {}

bool Hauptform::halelujaFarbe(int, int, int) {
    return false;
}

void Hauptform::programmBeenden() {
    // Remembered, because a request to end can come while start-up still runs
    // and the event loop has not started yet: quit() alone would be lost then.
    m_programmEndet = true;
    // exit(), not quit(): quit() first asks every window to close, and a
    // window that refuses (the notification while it slides) would keep the
    // program running after its end was logged.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

} // namespace wexa
