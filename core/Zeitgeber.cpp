#include "Zeitgeber.h"

#include <algorithm>

namespace wexa {

int kompensiertesIntervall(quint16 basisMs, qint64 dauerMs) {
    // A tick that overran its interval (or a clock step backwards) must not stop
    // or stall the timer: zero would disable it, a negative value is invalid.
    const qint64 rest = static_cast<qint64>(basisMs) - std::max<qint64>(dauerMs, 0);
    return static_cast<int>(std::clamp<qint64>(rest, 1, basisMs == 0 ? 1 : basisMs));
}

} // namespace wexa
