#pragma once
#include "core/Aktionen.h"
#include "platform/Zwischenablage.h"

#include <QPointer>
#include <memory>

class QTimer;

namespace wexa {
class Programm;
}

namespace wexa::extras {

class BildguckFenster;
class HalelujaFenster;

// The extras family: the clipboard viewer and the colour show. It registers
// "ShowAblage" and "Haleluja" when built and removes them with itself.
class Extras {
public:
    // `farbzeitgeber` is the main form's timer that drives the colour show.
    Extras(Programm& p, plattform::Zwischenablage& ablage, QTimer& farbzeitgeber);
    ~Extras();
    Extras(const Extras&) = delete;
    Extras& operator=(const Extras&) = delete;

    // Shows the clipboard: a picture in the viewer, else its files and text.
    void ShowAblage_Click();
    // Starts or ends the colour show.
    void Haleluja_Click();
    bool haleluja() const { return m_haleluja; }
    // Colours the show's window; false when there is none to colour.
    bool halelujaFarbe(int rot, int grün, int blau);

    BildguckFenster* bildguckFenster() const { return m_bildguck.get(); }
    HalelujaFenster* halelujaFenster() const { return m_halelujaFenster.get(); }

private:
    Programm& m_p;
    plattform::Zwischenablage& m_ablage;
    QTimer& m_farbzeitgeber;
    bool m_haleluja = false;
    std::unique_ptr<BildguckFenster> m_bildguck;
    std::unique_ptr<HalelujaFenster> m_halelujaFenster;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::extras
