#pragma once
#include <QtGlobal>

namespace wexa::plattform {

// One reading of processor 0's load. The status codes follow the classic
// performance-counter convention the sampler was designed around: 0 is
// valid data, 1 is valid new data, anything else means there is no usable
// reading this time.
struct Lastmessung {
    qint32 status = 0;
    double prozent = 0;
};

inline constexpr qint32 lastGültig = 0;
inline constexpr qint32 lastNeu = 1;
inline constexpr qint32 lastUngültig = -1;

// Source of the busy share of processor 0, in percent of the time since the
// previous reading.
class Prozessorlast {
public:
    virtual ~Prozessorlast() = default;
    virtual Lastmessung messen() = 0;
};

} // namespace wexa::plattform
