#pragma once
#include "Parallelport.h"
#include "sim/SimParallelport.h"

#include <QHash>
#include <functional>
#include <map>

namespace wexa::plattform {

// The program's one way to the parallel ports. Every register address goes
// to the port whose base it belongs to: the real one where the system has it
// and lets us use it, otherwise a simulated one. Switching to a simulation is
// announced once per base address through `simulationGemeldet`, never silent.
class Portzugang {
public:
    using Meldung = std::function<void(qint16 basis, const QString& grund)>;
    Portzugang(Portquelle& quelle, Meldung simulationGemeldet);

    // Opens (and, for a real port, claims) the port at this base address while
    // a tool uses it; each call needs its `freigeben`.
    void beanspruchen(qint16 basis);
    void freigeben(qint16 basis);

    qint16 Inp32(qint16 adresse);
    void Out32(qint16 adresse, qint16 wert);
    // Why the last access did not do what it was asked; empty when it did.
    QString fehler() const { return m_fehler; }

    // The simulated port at this base, if that is what is in use there.
    sim::SimParallelport* simulation(qint16 basis);
    // The device model every simulated port is built with (tests, the remote's receiver).
    void setSimGerät(sim::Portgerät* gerät);

private:
    struct Eintrag {
        std::unique_ptr<Parallelport> port;
        sim::SimParallelport* sim = nullptr;
        int nutzer = 0;
    };
    Eintrag& eintrag(qint16 basis);
    Parallelport& portFür(qint16 adresse);

    Portquelle& m_quelle;
    Meldung m_gemeldet;
    sim::Portgerät* m_gerät = nullptr;
    std::map<qint16, Eintrag> m_ports;
    QHash<qint16, bool> m_schonGemeldet;
    QString m_fehler;
};

} // namespace wexa::plattform
