#pragma once
#include <QColor>

namespace wexa::zeit {

// Stored colours are 24-bit RGB numbers with red in the low byte (65535 is
// yellow, 65280 green). These two are the only place that knows the order.
QColor farbeAusWert(qint32 wert);
qint32 wertAusFarbe(const QColor& farbe);

} // namespace wexa::zeit
