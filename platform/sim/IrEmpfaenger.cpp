#include "IrEmpfaenger.h"

#include <algorithm>

namespace wexa::plattform::sim {

void IrEmpfaenger::drücken(quint16 code, int haltenMs, int pauseMs) {
    const qint64 jetzt = m_uhr.GetTickCount();
    const qint64 beginn = std::max(jetzt, m_tasten.empty() ? jetzt : m_letztesEnde) + pauseMs;
    m_tasten.push_back({static_cast<quint8>(code >> 8), static_cast<quint8>(code & 0xFF), beginn,
                        beginn + std::max(haltenMs, 0)});
    m_letztesEnde = m_tasten.back().ende;
}

// Puts the next byte on offer when a key is down and the decoder is free.
void IrEmpfaenger::fortschreiten() {
    if (imReset() || m_angebot >= 0) return;
    const qint64 jetzt = m_uhr.GetTickCount();
    while (!m_tasten.empty()) {
        Taste& t = m_tasten.front();
        if (jetzt < t.beginn || jetzt < m_bereitAb) return;
        if (t.gesendet && jetzt >= t.ende) {
            m_tasten.pop_front();
            continue;
        }
        m_angebot = 0;
        return;
    }
}

void IrEmpfaenger::steuerungGeschrieben(quint8 wert) {
    const quint8 vorher = m_steuerung;
    m_steuerung = wert;
    if (imReset()) {
        if ((vorher & 0x04) != 0) ++m_rücksetzungen;
        m_angebot = -1;
        return;
    }
    // The byte counts as taken when the acknowledge line comes back high.
    const bool quittiert = (vorher & 0x01) == 0 && (wert & 0x01) != 0;
    if (!quittiert || m_angebot < 0) return;
    ++m_bytes;
    if (m_angebot == 0 && !nurEinByte) {
        m_angebot = 1;
        return;
    }
    m_angebot = -1;
    if (!m_tasten.empty()) m_tasten.front().gesendet = true;
    m_bereitAb = m_uhr.GetTickCount() + wiederholungMs;
}

quint8 IrEmpfaenger::eingänge() {
    fortschreiten();
    if (m_angebot >= 0 && !m_tasten.empty()) {
        const Taste& t = m_tasten.front();
        return m_angebot == 0 ? t.hoch : t.tief;
    }
    return datenKlemmen ? 0xFF : 0;
}

quint8 IrEmpfaenger::status() {
    fortschreiten();
    return (m_angebot >= 0 || bereitKlemmt) ? 0x10 : 0;
}

} // namespace wexa::plattform::sim
