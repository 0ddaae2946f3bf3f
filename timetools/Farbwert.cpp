/*
 * Converts stored colour numbers to and from QColor, red in bits 0–7, green 8–15, blue 16–23; any
 * higher bits are dropped on reading.
 */
#include "Farbwert.h"

namespace wexa::zeit {

QColor farbeAusWert(qint32 wert) {
    const auto w = static_cast<quint32>(wert);
    return QColor(static_cast<int>(w & 0xFF), static_cast<int>((w >> 8) & 0xFF),
                  static_cast<int>((w >> 16) & 0xFF));
}

qint32 wertAusFarbe(const QColor& farbe) {
    const QColor rgb = farbe.toRgb();
    return static_cast<qint32>(static_cast<quint32>(rgb.red()) | (static_cast<quint32>(rgb.green()) << 8) |
                               (static_cast<quint32>(rgb.blue()) << 16));
}

} // namespace wexa::zeit
