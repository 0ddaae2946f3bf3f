/*
 * Maps addresses near the base to three registers, latches data and control writes and passes them
 * to the attached device. Errors go to m_fehler, which each accepted access clears.
 */
#include "SimParallelport.h"

namespace wexa::plattform::sim {

int SimParallelport::registerVon(qint16 adresse) const {
    // Offset 0 to 2 from the base selects a register; with base 888, address 890 gives 2 and 891
    // gives -1.
    const int abstand = int(adresse) - int(m_basis);
    return abstand >= 0 && abstand <= 2 ? abstand : -1;
}

qint16 SimParallelport::Inp32(qint16 adresse) {
    switch (registerVon(adresse)) {
    case portDaten:
        m_fehler.clear();
        // While the direction bit is set, the data register reads the device's lines (0 without a
        // device) instead of the latch.
        if (m_steuerung & steuerRichtung) return m_gerät ? m_gerät->eingänge() : 0;
        return m_daten;
    case portStatus:
        m_fehler.clear();
        return m_gerät ? m_gerät->status() : 0;
    case portSteuerung:
        m_fehler.clear();
        return m_steuerung;
    default:
        m_fehler = QStringLiteral("Adresse %1 gehört nicht zum Port bei %2").arg(adresse).arg(m_basis);
        return 0;
    }
}

void SimParallelport::Out32(qint16 adresse, qint16 wert) {
    // Only the low byte is kept: a value of 511 is stored as 255.
    const auto byte = static_cast<quint8>(wert & 0xFF);
    const int r = registerVon(adresse);
    if (r < 0) {
        m_fehler = QStringLiteral("Adresse %1 gehört nicht zum Port bei %2").arg(adresse).arg(m_basis);
        return;
    }
    // Recorded before the status check, so rejected status writes still appear in the log.
    if (m_aufzeichnen) m_geschrieben.push_back({r, byte});
    if (r == portStatus) {
        // Nothing latches a write to the status lines.
        m_fehler = QStringLiteral("Das Statusregister kann nur gelesen werden");
        return;
    }
    m_fehler.clear();
    if (r == portDaten) {
        m_daten = byte;
        if (m_gerät) m_gerät->datenGeschrieben(byte);
    } else {
        m_steuerung = byte;
        if (m_gerät) m_gerät->steuerungGeschrieben(byte);
    }
}

} // namespace wexa::plattform::sim
