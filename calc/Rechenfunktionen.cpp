/*
 * Owns the calculator features and ties them to the program's named actions. The constructor
 * registers the converter and prime-checker toggles, each with a getter for its on state, and
 * eleven quick calculators that forward to Schnellrechner. Each window is created on the first
 * toggle that turns it on, then kept in a QPointer and reused. m_umrechnerAn and m_primAn track
 * what was last asked for, and the windows' close callbacks reset them.
 */
#include "Rechenfunktionen.h"

#include "PrimFenster.h"
#include "UmrechenFenster.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

namespace wexa::rechner {

namespace {
// Shows the window, raises it and activates it, so a window that is already open also comes to the
// front.
void nachVorn(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}
} // namespace

Rechenfunktionen::Rechenfunktionen(Programm& p, Hauptform& f)
    : m_p(p), m_f(f), m_schnell(p, f), m_anmeldung(p.aktionen) {
    Aktionsanmeldung& a = m_anmeldung;
    a.registrieren(
        QStringLiteral("EUmrechner"), [this] { EUmrechner_Click(); }, [this] { return m_umrechnerAn; });
    a.registrieren(
        QStringLiteral("PrimV2"), [this] { PrimV2_Click(); }, [this] { return m_primAn; });
    const std::pair<const char*, void (Schnellrechner::*)()> rechner[] = {
        {"Sek2Min", &Schnellrechner::Sek2Min},
        {"Zeit2Min", &Schnellrechner::Zeit2Min},
        {"Tagnummer", &Schnellrechner::Tagnummer},
        {"Tag2Datum", &Schnellrechner::Tag2Datum},
        {"Datum2KW", &Schnellrechner::Datum2KW},
        {"KW2Datum", &Schnellrechner::KW2Datum},
        {"SpeedoMeter", &Schnellrechner::SpeedoMeter},
        {"SpritVerbrauch", &Schnellrechner::SpritVerbrauch},
        {"BMI_Errechnen", &Schnellrechner::BMI_Errechnen},
        {"ASCII_Zeichen", &Schnellrechner::ASCII_Zeichen},
        {"Zeichen_ASCII", &Schnellrechner::Zeichen_ASCII},
    };
    // Each lambda captures its member pointer by value, because the array is local to the
    // constructor.
    for (const auto& [name, rechnen] : rechner)
        a.registrieren(QString::fromUtf8(name), [this, f = rechnen] { (m_schnell.*f)(); });
}

// The windows have no parent, so they are deleted here. A QPointer is null once its window is
// gone, and deleting null does nothing.
Rechenfunktionen::~Rechenfunktionen() {
    delete m_umrechner.data();
    delete m_prim.data();
}

UmrechenFenster* Rechenfunktionen::umrechenFenster() const {
    return m_umrechner;
}
PrimFenster* Rechenfunktionen::primFenster() const {
    return m_prim;
}

void Rechenfunktionen::EUmrechner_Click() {
    m_umrechnerAn = !m_umrechnerAn;
    if (m_umrechnerAn) {
        m_f.MeldungAnzeigen(QStringLiteral("Umrechner"), QStringLiteral("gestartet"), 1000);
        m_p.Warten(10);
        if (!m_umrechner)
            m_umrechner = new UmrechenFenster(m_p, [this] {
                m_f.MeldungAnzeigen(QStringLiteral("Umrechner"), QStringLiteral("beendet"), 500);
                m_umrechnerAn = false;
            });
        // Closed meanwhile from within the wait.
        if (m_umrechnerAn) nachVorn(m_umrechner);
    } else {
        m_f.MeldungAnzeigen(QStringLiteral("Umrechner"), QStringLiteral("beendet"), 1000);
        m_p.Warten(10);
        if (m_umrechner && m_umrechner->isVisible()) m_umrechner->close();
    }
}

void Rechenfunktionen::umrechnerZeigen(bool an) {
    // Example: an = true while the converter is on does nothing; otherwise it toggles with the
    // same notifications as the menu entry.
    if (an != m_umrechnerAn) EUmrechner_Click();
}

void Rechenfunktionen::PrimV2_Click() {
    m_primAn = !m_primAn;
    if (m_primAn) {
        // The close callback keeps the flag in step when the user closes the window.
        if (!m_prim) m_prim = new PrimFenster(m_p, m_f, [this] { m_primAn = false; });
        nachVorn(m_prim);
    } else if (m_prim) {
        // Hiding cancels a running test.
        m_prim->hide();
    }
}

} // namespace wexa::rechner
