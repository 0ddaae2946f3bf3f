#include "TraySchale.h"

#include "MenueBefehle.h"
#include "Menuebaum.h"
#include "TraySymbol.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

#include <QMenu>
#include <QTimer>

namespace wexa::shell {

Trayschale::Trayschale(Programm& p, Hauptform& f, Startablauf& ablauf, plattform::Traydienste dienste,
                       Hauptzeitgeber zeitgeber, Trayanzeige* anzeige)
    : m_p(p), m_baum(std::make_unique<Menübaum>()) {
    if (!anzeige) {
        auto maus = [this](int nachricht) { m_steuerung->mausNachricht(nachricht); };
        auto hinweis = [this, &f] {
            // After the greeting, so the two notifications do not replace each other.
            QTimer::singleShot(6000, m_baum->mnBar(), [&f] {
                f.MeldungAnzeigen(QStringLiteral("Kein Infobereich gefunden:"),
                                  QStringLiteral("Wexa-Knopf am rechten Rand"), 5000);
            });
        };
        m_symbol = std::make_unique<TraySymbol>(*m_baum->mnBar(), maus, hinweis);
        anzeige = m_symbol.get();
    }
    m_steuerung = std::make_unique<Traysteuerung>(p, f, *anzeige, m_anbindung, zeitgeber);
    m_befehle = std::make_unique<Menübefehle>(p, f, ablauf, *m_baum, dienste, m_anbindung);
    m_steuerung->ausschalten = [this] { m_befehle->Ausschalt_Click(); };
    m_befehle->registrieren();
    m_baum->anbinden(p);
    // An action run from elsewhere (a typed command, a window's own key)
    // shows its check state in the menu at once.
    p.aktionen.setNachAusführen([this](const QString& name) {
        if (const std::optional<bool> an = m_p.aktionen.häkchen(name)) m_baum->setzeHäkchen(name, *an);
    });
    // What the menu shows is taken from the state each time it opens.
    QObject::connect(m_baum->mnBar(), &QMenu::aboutToShow, m_baum->mnBar(), [this] { abgleichen(); });
}

Trayschale::~Trayschale() {
    m_p.aktionen.setNachAusführen({});
}

void Trayschale::abgleichen() {
    m_baum->abgleichen(m_p);
}

} // namespace wexa::shell
