#pragma once
#include "Kopierablage.h"
#include "Tastensender.h"
#include "Tastenstatus.h"

namespace wexa::plattform {

// The facilities of the keyboard watch and the clipboard compartments.
struct Tastaturdienste {
    Tastenstatus& status;
    Tastensender& sender;
    Kopierablage& ablage;
};

} // namespace wexa::plattform
