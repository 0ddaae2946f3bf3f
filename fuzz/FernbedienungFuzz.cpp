// libFuzzer target for the remote control's stored lists: the code list, the
// two custom paths and the two key sequences as the settings file holds
// them. The first byte picks which list the rest is.
//
// Besides "no crash, no sanitizer report" it checks what must always hold:
// the boxes are filled from at most 23 (or 2) fields, a save writes exactly
// 23 code fields, and loading what was saved gives the same boxes again.

#include "Pruefung.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/Portzugang.h"
#include "platform/sim/SimMediendienste.h"
#include "platform/sim/SimPlattform.h"
#include "platform/sim/SimTastatur.h"
#include "remote/Fernaktionen.h"
#include "remote/Fernbedienung.h"

#include <cstdint>

namespace {

class KeinPort : public wexa::plattform::Portquelle {
public:
    std::unique_ptr<wexa::plattform::Parallelport> öffnen(qint16, QString& grund) override {
        grund = QStringLiteral("kein Port");
        return nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    using namespace wexa;
    using fuzz::verletzt;
    if (größe > 20000) return 0;
    const int wahl = größe > 0 ? daten[0] % 3 : 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten) + (größe > 0 ? 1 : 0),
                                           static_cast<qsizetype>(größe > 0 ? größe - 1 : 0));

    plattform::sim::SimPlattform sim;
    Programm p(sim.plattform(), QStringLiteral("/nirgends"));
    Hauptform f(p);
    KeinPort quelle;
    plattform::Portzugang zugang(quelle, {});
    plattform::sim::SimTastensender tasten;
    plattform::sim::SimMedienspieler spieler;
    plattform::sim::SimLautstaerke lautstärke;
    plattform::Mediendienste medien{spieler, lautstärke};
    fern::Fernaktionen aktionen(p, f, tasten, medien);
    (wahl == 0   ? p.einstellungen.fernbedienungCodes
     : wahl == 1 ? p.einstellungen.fernbedienungCustomPfad
                 : p.einstellungen.fernbedienungCustomTaste) = text;

    fern::Fernbedienung fb(p, f, zugang, aktionen, {});
    fb.Form_Load();
    const auto codes = fb.code;
    const auto pfade = fb.pfad;
    const auto folgen = fb.tasten;
    fb.Fernbedienung_Save();
    if (fern::felderLesen(p.einstellungen.fernbedienungCodes, 100).size() != fern::platzAnzahl)
        verletzt("nicht 23 Codefelder", p.einstellungen.fernbedienungCodes);
    fb.Form_Load();
    if (fb.code != codes) verletzt("Codes ändern sich beim Speichern", text);
    if (fb.pfad != pfade) verletzt("Pfade ändern sich beim Speichern", text);
    if (fb.tasten != folgen) verletzt("Tasten ändern sich beim Speichern", text);
    return 0;
}
