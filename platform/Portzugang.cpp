#include "Portzugang.h"

namespace wexa::plattform {

Portzugang::Portzugang(Portquelle& quelle, Meldung simulationGemeldet)
    : m_quelle(quelle), m_gemeldet(std::move(simulationGemeldet)) {}

Portzugang::Eintrag& Portzugang::eintrag(qint16 basis) {
    auto it = m_ports.find(basis);
    if (it != m_ports.end()) return it->second;
    Eintrag e;
    QString grund;
    e.port = m_quelle.öffnen(basis, grund);
    if (!e.port) {
        auto sim = std::make_unique<sim::SimParallelport>(basis, m_gerät);
        e.sim = sim.get();
        e.port = std::move(sim);
        if (!m_schonGemeldet.value(basis)) {
            m_schonGemeldet.insert(basis, true);
            if (m_gemeldet) m_gemeldet(basis, grund);
        }
    }
    return m_ports.emplace(basis, std::move(e)).first->second;
}

void Portzugang::beanspruchen(qint16 basis) {
    ++eintrag(basis).nutzer;
}

void Portzugang::freigeben(qint16 basis) {
    auto it = m_ports.find(basis);
    if (it == m_ports.end()) return;
    // The simulation keeps its registers for the run, like a real port does;
    // a real port is released for other programs once no tool uses it.
    if (--it->second.nutzer <= 0 && !it->second.sim) m_ports.erase(it);
}

Parallelport& Portzugang::portFür(qint16 adresse) {
    // A port in use whose registers include the address; else the address is a base.
    for (int abstand = 0; abstand <= 2; ++abstand) {
        const int basis = int(adresse) - abstand;
        if (basis < -32768) break;
        auto it = m_ports.find(static_cast<qint16>(basis));
        if (it != m_ports.end()) return *it->second.port;
    }
    return *eintrag(adresse).port;
}

qint16 Portzugang::Inp32(qint16 adresse) {
    Parallelport& p = portFür(adresse);
    const qint16 wert = p.Inp32(adresse);
    m_fehler = p.fehler();
    return wert;
}

void Portzugang::Out32(qint16 adresse, qint16 wert) {
    Parallelport& p = portFür(adresse);
    p.Out32(adresse, wert);
    m_fehler = p.fehler();
}

sim::SimParallelport* Portzugang::simulation(qint16 basis) {
    auto it = m_ports.find(basis);
    return it == m_ports.end() ? nullptr : it->second.sim;
}

void Portzugang::setSimGerät(sim::Portgerät* gerät) {
    m_gerät = gerät;
    for (auto& [basis, e] : m_ports)
        if (e.sim) e.sim->setGerät(gerät);
}

} // namespace wexa::plattform
