#pragma once
#include "core/Aktionen.h"
#include <QPointer>
#include <functional>

namespace wexa {
class Hauptform;
class Programm;
namespace plattform {
class Portzugang;
}
} // namespace wexa

namespace wexa::lpt {

class GeneratorFenster;
class LptFenster;

// The parallel port tools as one family: the tray items LPTSteuer and
// Generator (each shows or hides its window and carries its mark) and
// LPT_an, the guard's switch. `beenden` ends the program in order (the LPT
// window's "Schließen").
class Portfunktionen {
public:
    Portfunktionen(Programm& p, Hauptform& f, plattform::Portzugang& port, std::function<void()> beenden);
    ~Portfunktionen();
    Portfunktionen(const Portfunktionen&) = delete;
    Portfunktionen& operator=(const Portfunktionen&) = delete;

    void LPTSteuer_Click();
    void Generator_Click();
    void LPT_an_Click();
    bool lptAn() const { return m_lptAn; }
    bool generatorAn() const { return m_generatorAn; }
    LptFenster* lptFenster() const;
    GeneratorFenster* generatorFenster() const;

private:
    void generatorZeigen();

    Programm& m_p;
    Hauptform& m_f;
    plattform::Portzugang& m_port;
    std::function<void()> m_beenden;
    QPointer<LptFenster> m_lpt;
    QPointer<GeneratorFenster> m_generator;
    bool m_lptAn = false;
    bool m_generatorAn = false;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::lpt
