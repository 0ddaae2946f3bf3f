#pragma once
#include "Schnellrechner.h"
#include "core/Aktionen.h"

#include <QPointer>

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::rechner {

class PrimFenster;
class UmrechenFenster;

// The calculators as one family: the quick calculators, the unit converter
// and the prime checker. Building it registers their actions by name in
// the program's action table; the windows are created on first use.
class Rechenfunktionen {
public:
    Rechenfunktionen(Programm& p, Hauptform& f);
    ~Rechenfunktionen();
    Rechenfunktionen(const Rechenfunktionen&) = delete;
    Rechenfunktionen& operator=(const Rechenfunktionen&) = delete;

    // The menu entry: toggles the converter with its notifications.
    void EUmrechner_Click();
    // Shows or closes the converter as asked (for the chatbot and stored
    // states); does nothing when it already is so.
    void umrechnerZeigen(bool an);
    bool umrechnerAn() const { return m_umrechnerAn; }

    void PrimV2_Click();
    bool primAn() const { return m_primAn; }

    Schnellrechner& schnellrechner() { return m_schnell; }
    UmrechenFenster* umrechenFenster() const;
    PrimFenster* primFenster() const;

private:
    Programm& m_p;
    Hauptform& m_f;
    Schnellrechner m_schnell;
    QPointer<UmrechenFenster> m_umrechner;
    QPointer<PrimFenster> m_prim;
    bool m_umrechnerAn = false;
    bool m_primAn = false;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::rechner
