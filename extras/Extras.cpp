/*
 * Implements the clipboard viewer and the colour show. The constructor registers both actions with
 * handlers on this object. The colour show's state is the flag m_haleluja: it answers the menu
 * item's checked query, and the main form's timer is started or stopped to match it. The show
 * window is made once and reused, while the picture viewer is made anew for each picture.
 */
#include "Extras.h"

#include "BildguckFenster.h"
#include "HalelujaFenster.h"

#include "core/Programm.h"
#include "core/Zeitgeber.h"

#include <QTimer>

namespace wexa::extras {

using namespace plattform;

Extras::Extras(Programm& p, Zwischenablage& ablage, QTimer& farbzeitgeber)
    : m_p(p), m_ablage(ablage), m_farbzeitgeber(farbzeitgeber), m_anmeldung(p.aktionen) {
    m_anmeldung.registrieren(QStringLiteral("ShowAblage"), [this] { ShowAblage_Click(); });
    m_anmeldung.registrieren(
        QStringLiteral("Haleluja"), [this] { Haleluja_Click(); }, [this] { return m_haleluja; });
}

Extras::~Extras() = default;

void Extras::ShowAblage_Click() {
    auto& dialoge = m_p.plattform.dialoge;
    const QImage bild = m_ablage.Bild();
    // A picture takes precedence: when an image is present, files and text are not examined.
    if (!bild.isNull()) {
        // A fresh window each time, sized to the new picture.
        m_bildguck = std::make_unique<BildguckFenster>(dialoge);
        m_bildguck->bildZeigen(bild);
        return;
    }
    const QStringList dateien = m_ablage.Dateien();
    if (!dateien.isEmpty())
        dialoge.MsgBox(QStringLiteral("Dateiauswahl:\r") + dateien.join(QLatin1Char('\r')), vbOKOnly);
    if (!m_ablage.HatText())
        dialoge.MsgBox(QStringLiteral("Keinen Text gefunden, evtl. eine Dateiauswahl. (Inhalt: 0)"),
                       vbInformation, QStringLiteral("Zwischenablageninhaltsauswertungskasten"));
    else
        dialoge.MsgBox(m_ablage.Text(), vbInformation, QStringLiteral("Inhalt der Zwischenablage:"));
}

void Extras::Haleluja_Click() {
    m_haleluja = !m_haleluja;
    // The interval goes back to the base value on both start and end, so a speed set with the
    // slider does not outlast a show.
    m_farbzeitgeber.setInterval(timer3Grundintervall);
    if (m_haleluja) {
        m_farbzeitgeber.start();
        if (!m_halelujaFenster)
            m_halelujaFenster = std::make_unique<HalelujaFenster>(m_p, m_farbzeitgeber, [this] {
                // Esc ends the show as the menu item would.
                if (m_haleluja) m_p.aktionen.ausführen(QStringLiteral("Haleluja"));
            });
        m_halelujaFenster->zeigen();
    } else {
        m_farbzeitgeber.stop();
        if (m_halelujaFenster) m_halelujaFenster->hide();
    }
}

bool Extras::halelujaFarbe(int rot, int grün, int blau) {
    // There is no window before the first show, and false tells the caller so.
    if (!m_halelujaFenster) return false;
    m_halelujaFenster->farbeSetzen(QColor(rot, grün, blau));
    return true;
}

} // namespace wexa::extras
