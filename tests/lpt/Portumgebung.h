/*
 * Base fixture for the LPT tests: a simulated program, port access with a source that finds no
 * real port, and helpers that queue expected dialogs and read back data writes. For each fallback
 * the port access reports the base address and the reason, which end up in simulationen as
 * base:reason. The Testform collects messages the program shows.
 */
#pragma once
#include "platform/Portzugang.h"
#include "support/Testform.h"
#include "support/Testumgebung.h"

#include <QStringList>
#include <ostream>

// Lets gtest print a QString as quoted text in failure messages.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace wexa::test {

// No real port anywhere: every base address gets the recording simulation.
class KeinEchterPort : public plattform::Portquelle {
public:
    // The reason names the base address and reaches simulationen through the port access callback.
    std::unique_ptr<plattform::Parallelport> öffnen(qint16 basis, QString& grund) override {
        grund = QStringLiteral("kein Port bei %1").arg(basis);
        return nullptr;
    }
};

// The simulated program, not busy, with the port access the program builds.
class Portumgebung : public Testumgebung {
protected:
    Portumgebung() { programm->beschäftigt = false; }
    // The base is claimed to get at the simulation and released again, so the code under test can
    // still claim it.
    plattform::sim::SimParallelport& simPort(qint16 basis = 888) {
        zugang.beanspruchen(basis);
        auto* s = zugang.simulation(basis);
        s->setAufzeichnen(true);
        zugang.freigeben(basis);
        return *s;
    }
    // Only writes to the data register count; control-register writes such as mode changes are
    // left out.
    std::vector<int> datenGeschrieben(qint16 basis = 888) {
        std::vector<int> d;
        for (const auto& s : simPort(basis).geschrieben())
            if (s.register_ == plattform::portDaten) d.push_back(s.wert);
        return d;
    }
    void erwarteBox(const QString& titel, const QString& text, int stil, int antwort = plattform::vbOK) {
        sim.dialoge.erwarte(plattform::sim::msgBox(titel, text, stil, antwort));
    }
    void erwarteFrage(const QString& titel, const QString& text, const QString& antwort) {
        sim.dialoge.erwarte(plattform::sim::inputBox(titel, text, antwort));
    }

    KeinEchterPort quelle;
    QStringList simulationen;
    plattform::Portzugang zugang{quelle, [this](qint16 b, const QString& g) {
                                     simulationen << QString::number(b) + QLatin1Char(':') + g;
                                 }};
    Testform form{*programm};
};

} // namespace wexa::test
