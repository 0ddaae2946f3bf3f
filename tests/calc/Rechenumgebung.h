#pragma once
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace wexa::test {

// The simulated program, not busy, on 12 December 2026 (a Saturday).
class Rechenumgebung : public Testumgebung {
protected:
    Rechenumgebung() {
        programm->beschäftigt = false;
        sim.uhr.setzen(QDateTime(QDate(2026, 12, 12), QTime(10, 0)));
    }
    void erwarteBox(const QString& titel, const QString& text, int stil, int antwort = plattform::vbOK) {
        sim.dialoge.erwarte(plattform::sim::msgBox(titel, text, stil, antwort));
    }
    void erwarteFrage(const QString& titel, const QString& text, const QString& antwort) {
        sim.dialoge.erwarte(plattform::sim::inputBox(titel, text, antwort));
    }

    Testform form{*programm};
};

// Types into a field as the keyboard would: the field's own edit signals run.
inline void tippen(QLineEdit* feld, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent drücken(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &drücken);
    }
}
inline void einfügen(QLineEdit* feld, const QString& text) {
    QKeyEvent drücken(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QApplication::sendEvent(feld, &drücken);
}
inline void leeren(QLineEdit* feld) {
    feld->selectAll();
    QKeyEvent löschen(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(feld, &löschen);
}

} // namespace wexa::test
