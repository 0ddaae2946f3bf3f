#pragma once
#include "Befehle.h"
#include "Faecher.h"
#include "MultiKopFenster.h"
#include "Tastaturwache.h"

#include "platform/Tastaturdienste.h"

#include <memory>

namespace wexa::shell {

// What the main form holds of the keyboard watch, the typed commands and the
// clipboard compartments, built on the facilities handed in.
class TastaturTeil {
public:
    TastaturTeil(Hauptform& form, plattform::Tastaturdienste d, QTimer* pollTimer)
        : dienste(d), fächer(form, d), ausführer(form, d.sender),
          wache(form, d.status, fächer, ausführer, pollTimer), m_p(form.programm()) {}

    // The compartments' window: shown when hidden, hidden when shown.
    void MultiKopieren_Click() {
        if (!fenster) fenster = std::make_unique<MultiKopFenster>(m_p, fächer);
        if (fenster->isVisible()) {
            fenster->hide();
        } else {
            // Hiding keeps the window loaded: an edit in progress stays.
            fenster->aktualisieren();
            fenster->show();
            fenster->raise();
            fenster->activateWindow();
        }
    }

    plattform::Tastaturdienste dienste;
    Fächer fächer;
    Befehlsausführer ausführer;
    Tastaturwache wache;
    std::unique_ptr<MultiKopFenster> fenster;

private:
    Programm& m_p;
};

} // namespace wexa::shell
