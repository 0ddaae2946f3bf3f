#pragma once
#include "platform/sim/SimTraydienste.h"
#include "platform/sim/SimZeitdienste.h"
#include "support/Testform.h"
#include "support/Testumgebung.h"
#include "timetools/Zeitfunktionen.h"

#include <QDateTime>
#include <QStringList>
#include <memory>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace wexa::test {

// The simulated program with the time tools' facilities, not busy, at a
// chosen moment (2 March 2026 is a Monday).
class Zeitumgebung : public Testumgebung {
protected:
    Zeitumgebung() { programm->beschäftigt = false; }

    plattform::Zeitdienste dienste() { return {sitzung, schoner, ton}; }
    void amTag(int tag, int h, int m, int s = 0, int ms = 0) {
        sim.uhr.setzen(QDateTime(QDate(2026, 3, tag), QTime(h, m, s, ms)));
    }
    void um(int h, int m, int s = 0, int ms = 0) { amTag(2, h, m, s, ms); }
    // The event log's lines.
    QStringList log() const { return zeilen(QStringLiteral("WexaLogger.txt")); }
    void erwarteBox(const QString& titel, const QString& text, int stil, int antwort = plattform::vbOK) {
        sim.dialoge.erwarte(plattform::sim::msgBox(titel, text, stil, antwort));
    }
    void erwarteFrage(const QString& titel, const QString& text, const QString& antwort) {
        sim.dialoge.erwarte(plattform::sim::inputBox(titel, text, antwort));
    }

    plattform::sim::SimSitzung sitzung;
    plattform::sim::SimBildschirmschoner schoner;
    plattform::sim::SimSignalton ton;
    Testform form{*programm};
};

} // namespace wexa::test
