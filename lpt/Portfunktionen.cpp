/*
 * Creates the LPT control window and the generator window on demand and toggles each from an
 * action that the constructor registers with the program's action table. Each action also
 * registers a query that reports its mark. Both windows are held through QPointer, so a window
 * removed with deleteLater leaves a null pointer, and the next opening builds a fresh one. The LPT
 * window gets callbacks that clear its mark when it closes, open the generator and end the
 * program.
 */
#include "Portfunktionen.h"

#include "GeneratorFenster.h"
#include "LptFenster.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

namespace wexa::lpt {

Portfunktionen::Portfunktionen(Programm& p, Hauptform& f, plattform::Portzugang& port,
                               std::function<void()> beenden)
    : m_p(p), m_f(f), m_port(port), m_beenden(std::move(beenden)), m_anmeldung(p.aktionen) {
    Aktionsanmeldung& a = m_anmeldung;
    a.registrieren(
        QStringLiteral("LPTSteuer"), [this] { LPTSteuer_Click(); }, [this] { return m_lptAn; });
    a.registrieren(
        QStringLiteral("Generator"), [this] { Generator_Click(); }, [this] { return m_generatorAn; });
    a.registrieren(
        QStringLiteral("LPT_an"), [this] { LPT_an_Click(); }, [this] { return m_p.menü.LPT_an; });
}

Portfunktionen::~Portfunktionen() {
    // The program ends: no notifications, no marks to keep.
    m_generatorAn = m_lptAn = false;
    // Deleting through data() ends the windows directly; a pointer that deleteLater has already
    // cleared makes this a delete of null, which does nothing.
    delete m_generator.data();
    delete m_lpt.data();
}

LptFenster* Portfunktionen::lptFenster() const {
    return m_lpt;
}
GeneratorFenster* Portfunktionen::generatorFenster() const {
    return m_generator;
}

void Portfunktionen::LPT_an_Click() {
    m_p.menü.LPT_an = !m_p.menü.LPT_an;
}

void Portfunktionen::LPTSteuer_Click() {
    m_lptAn = !m_lptAn;
    if (!m_lptAn) {
        if (m_lpt) m_lpt->close();
        return;
    }
    LptFenster::Rückrufe r;
    // Closing the window, whether by the user or by the toggle above, comes back here to clear the
    // mark.
    r.geschlossen = [this] {
        m_lptAn = false;
        // Unloaded: the next opening starts afresh.
        if (m_lpt) m_lpt->deleteLater();
    };
    r.generatorÖffnen = [this] { generatorZeigen(); };
    r.programmBeenden = [this] {
        if (m_beenden) m_beenden();
    };
    m_lpt = new LptFenster(m_p, m_port, std::move(r));
    m_lpt->show();
    m_lpt->raise();
    // Runs after show, as the window's opening steps expect.
    m_lpt->Form_Load();
}

void Portfunktionen::generatorZeigen() {
    m_generatorAn = true;
    // An existing generator window is reused, so there is at most one.
    if (!m_generator)
        m_generator = new GeneratorFenster(m_p, m_f, m_port, [this] {
            m_generatorAn = false;
            if (m_generator) m_generator->deleteLater();
        });
    m_generator->show();
    m_generator->raise();
}

void Portfunktionen::Generator_Click() {
    if (m_generatorAn) {
        m_generatorAn = false;
        if (m_generator) m_generator->close();
    } else {
        generatorZeigen();
    }
}

} // namespace wexa::lpt
