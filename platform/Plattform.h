#pragma once
#include "Dialoge.h"
#include "Fenster.h"
#include "Prozesse.h"
#include "System.h"
#include "Uhr.h"

namespace wexa::plattform {

// The operating-system facilities one program instance uses. Handed to the
// logic through constructors; the real and the simulated back ends fill it.
struct Plattform {
    Uhr& uhr;
    Dialoge& dialoge;
    Programmstarter& starter;
    Fenster& fenster;
    System& system;
};

} // namespace wexa::plattform
