#pragma once
#include "Laufwerke.h"
#include "Netzwerk.h"
#include "Rechnerinfo.h"
#include "Sitzung.h"
#include "Verknuepfungen.h"
#include "Zwischenablage.h"

namespace wexa::plattform {

// The facilities the tray menu's commands use beyond the basic platform.
struct Traydienste {
    Sitzung& sitzung;
    Netzwerk& netzwerk;
    Laufwerke& laufwerke;
    Rechnerinfo& rechnerinfo;
    Verknüpfungen& verknüpfungen;
    Zwischenablage& zwischenablage;
};

} // namespace wexa::plattform
