#include "Uhr.h"

namespace wexa::plattform {

float Uhr::Timer() const {
    return static_cast<float>(Now().time().msecsSinceStartOfDay()) / 1000.0f;
}

} // namespace wexa::plattform
