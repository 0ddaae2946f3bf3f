#pragma once
#include "Bildschirmschoner.h"
#include "Signalton.h"
#include "Sitzung.h"

namespace wexa::plattform {

// What the time tools need of the system beyond the basic platform: the bell,
// the screen saver switch and the power-off request.
struct Zeitdienste {
    Sitzung& sitzung;
    Bildschirmschoner& bildschirmschoner;
    Signalton& signalton;
};

} // namespace wexa::plattform
