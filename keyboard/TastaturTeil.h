#pragma once
#include "Befehle.h"
#include "Faecher.h"
#include "MultiKopFenster.h"
#include "Tastaturwache.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/Tastaturdienste.h"

#include <memory>

namespace wexa::tasten {

// The keyboard family: the keyboard watch, the typed commands and the
// clipboard compartments, built on the facilities handed in. It registers
// its actions when built and removes them with itself.
class TastaturTeil {
public:
    TastaturTeil(Hauptform& form, plattform::Tastaturdienste d, QTimer* pollTimer)
        : dienste(d), fächer(form, d), ausführer(form, d.sender),
          wache(form, d.status, fächer, ausführer, pollTimer), m_p(form.programm()) {
        Aktionen& a = m_p.aktionen;
        a.registrieren(
            QStringLiteral("IntelliWexa"), [this] { wache.IntelliWexa_Click(); },
            [this] { return m_p.menü.IntelliWexa; });
        a.registrieren(QStringLiteral("MultiKopieren"), [this] { MultiKopieren_Click(); });
        // Start-up fills the command table once more after the settings load.
        a.registrieren(QStringLiteral("BefehlstabelleFüllen"), [this] { wache.befehlstabelleFüllen(); });
    }
    ~TastaturTeil() {
        for (const char* name : {"IntelliWexa", "MultiKopieren", "BefehlstabelleFüllen"})
            m_p.aktionen.entfernen(QString::fromUtf8(name));
    }
    TastaturTeil(const TastaturTeil&) = delete;
    TastaturTeil& operator=(const TastaturTeil&) = delete;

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

} // namespace wexa::tasten
