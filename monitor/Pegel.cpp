/*
 * Turns the CPU load into the meter's captions and into one byte for the data port. Free functions
 * map a load to an LED count, a bar byte or a two-digit decimal byte, and a scroll position to a
 * tick interval. Pegelmesser calls them on each tick, stores the load in Programm and writes the
 * byte through Portzugang at the configured data port. volllast and offsetZurücksetzen change
 * Programm's shared cpuOffset.
 */
#include "Pegel.h"

#include "CpuLoad.h"

#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "platform/Portzugang.h"

#include <algorithm>

namespace wexa::monitor {

int ledAnzahl(int last) {
    if (last <= 0) return 0;
    // Eight steps of 12.5 %: 50 % gives 4; 98 % gives 7.84, rounded to 8 and cut to 7 below; 2 %
    // gives 0.16, raised to 1 below, while 1 % stays 0.
    int n = static_cast<int>(rundeGerade(last / 12.5));
    if (last < 99 && n >= 8) n = 7;
    if (last > 1 && n == 0) n = 1;
    return std::clamp(n, 0, 8);
}

quint8 ledByte(int n) {
    // n = 3 gives (1 << 3) - 1 = 7; n = 8 gives 255; n = 0 gives 0.
    return static_cast<quint8>((1u << std::clamp(n, 0, 8)) - 1u);
}

std::optional<quint8> bcdByte(int last) {
    if (last < 0 || last > 100) return std::nullopt;
    const int z = std::min(last, 99);
    return static_cast<quint8>((z / 10) * 16 + z % 10);
}

Aktualisierung aktualisierung(int position) {
    // Positions outside 1..5 take the nearest end, so 0 gives 2000 ms and 9 gives 50 ms.
    switch (std::clamp(position, 1, 5)) {
    case 1:
        return {2000, QStringLiteral("Aktualisierungsgeschwindigkeit: 2sek")};
    case 2:
        return {1000, QStringLiteral("Aktualisierungsgeschwindigkeit: 1sek")};
    case 3:
        return {500, QStringLiteral("Aktualisierungsgeschwindigkeit: 500ms")};
    case 4:
        return {100, QStringLiteral("Aktualisierungsgeschwindigkeit: 100ms")};
    default:
        return {50, QStringLiteral("Aktualisierungsgeschwindigkeit: 50ms")};
    }
}

Pegelmesser::Pegelmesser(Programm& p, clsCPUload& last, plattform::Portzugang& port)
    : m_p(p), m_last(last), m_port(port) {}

bool Pegelmesser::ausgabeErlaubt() const {
    return ausgabeAkt && m_p.menü.LPT_an;
}

void Pegelmesser::ausgeben(quint8 byte) {
    m_port.Out32(m_p.einstellungen.datenport, byte);
    const QString fehler = m_port.fehler();
    // A write that succeeds ends the failure episode, so the next failure is reported again.
    if (fehler.isEmpty()) {
        m_fehlerGemeldet = false;
        return;
    }
    // One report per failure episode, not one every tick.
    if (m_fehlerGemeldet) return;
    m_fehlerGemeldet = true;
    m_p.FehlerLog(0, fehler, QStringLiteral("CPU_Last"));
    m_p.plattform.dialoge.MsgBox(QStringLiteral("Port %1: %2").arg(m_p.einstellungen.datenport).arg(fehler),
                                 plattform::vbExclamation, QStringLiteral("Wexa - CPU-Auslastung - Port"));
}

void Pegelmesser::nullAusgeben() {
    if (ausgabeErlaubt()) ausgeben(0);
}

void Pegelmesser::setMessen(bool an) {
    if (an == m_misst) return;
    m_misst = an;
    if (!an) {
        m_leds = 0;
        nullAusgeben();
    }
}

Pegelmesser::Anzeige Pegelmesser::tick() {
    Anzeige a;
    const qint16 last = m_last.Value(true);
    m_p.cpuLast = last;
    a.last = last;
    a.offsetTip = QStringLiteral("Offset = %1").arg(m_p.cpuOffset);
    a.text = QString::number(last) + QLatin1Char('%');
    a.balken = std::clamp<int>(last, 0, 100);
    a.rot = last > 99;
    // The port is written only on a change. m_letzte moves even while output is not allowed, so
    // enabling output writes nothing until the load changes again.
    if (last != m_letzte) {
        m_letzte = last;
        if (ausgabeErlaubt()) {
            if (bargraph) {
                m_leds = ledAnzahl(last);
                ausgeben(ledByte(m_leds));
            } else if (const auto b = bcdByte(last)) {
                ausgeben(*b);
            }
        }
    }
    a.leds = m_leds;
    return a;
}

qint16 Pegelmesser::volllast() {
    const qint16 roh = m_last.Value(false);
    m_p.cpuLast = roh;
    // Offset 0 with a raw reading of 40 gives 0 - (100 - 40) = -60.
    m_p.cpuOffset = CInt(double(m_p.cpuOffset) - (100 - roh));
    return roh;
}

void Pegelmesser::offsetZurücksetzen() {
    m_p.cpuOffset = 0;
}

} // namespace wexa::monitor
