#include "Zeitgeber.h"

#include <algorithm>

namespace wexa {

int kompensiertesIntervall(quint16 basisMs, qint64 dauerMs) {
    // A tick that overran its interval, or a clock that went backwards, starts
    // again from the base interval rather than firing at once.
    if (dauerMs < 0 || dauerMs >= basisMs) return std::max<int>(basisMs, 1);
    return std::max<int>(static_cast<int>(basisMs - dauerMs), 1);
}

} // namespace wexa
