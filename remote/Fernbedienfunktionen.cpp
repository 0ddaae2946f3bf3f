/*
 * Owns the remote control's pieces: the Fernaktionen, the Fernbedienung logic created on demand,
 * and the window held through a QPointer. It registers six named actions with the program so the
 * tray and settings can load, show, reopen and slow the logic; the actions that reach the logic
 * check that it exists. The window is created on first show and not deleted on close. entladen
 * unloads it and deletes the logic only once the window is really destroyed.
 */
#include "Fernbedienfunktionen.h"

#include "FernbedienFenster.h"
#include "Fernbedienung.h"

#include "core/Programm.h"
#include "platform/Medienspieler.h"

#include <cmath>

namespace wexa::fern {

Fernbedienfunktionen::Fernbedienfunktionen(Programm& p, Hauptform& f, plattform::Portzugang& port,
                                           plattform::Tastensender& tasten, plattform::Mediendienste& medien,
                                           std::function<void()> ausschalten)
    : m_p(p), m_f(f), m_port(port), m_medien(medien), m_aktionen(p, f, tasten, medien),
      m_ausschalten(std::move(ausschalten)), m_anmeldung(p.aktionen) {
    Aktionsanmeldung& a = m_anmeldung;
    // The third callable gives the tray item's checked state: true only while the logic exists and
    // reception is on.
    a.registrieren(
        QStringLiteral("FernbedienFensterAnz"), [this] { FernbedienFensterAnz_Click(); },
        [this] { return m_logik && m_logik->remoteAn; });
    a.registrieren(QStringLiteral("FernbedienungLaden"), [this] { laden(); });
    a.registrieren(QStringLiteral("FernbedienungZeigen"), [this] { laden(); });
    // With the logic loaded, its opening runs again and rereads the settings; otherwise laden
    // creates it, which runs the opening once.
    a.registrieren(QStringLiteral("FernbedienungNeuÖffnen"), [this] {
        if (m_logik)
            m_logik->Form_Load();
        else
            laden();
    });
    a.registrieren(QStringLiteral("FernbedienungLangsam"), [this] {
        if (m_logik) m_logik->intervallSetzen(Fernbedienung::sparIntervall);
    });
    a.registrieren(QStringLiteral("FernbedienungNormal"), [this] {
        if (m_logik) m_logik->intervallSetzen(Fernbedienung::normalIntervall);
    });
}

Fernbedienfunktionen::~Fernbedienfunktionen() {
    // The window goes first, since it refers to the logic; the QPointer is null if the window is
    // already gone.
    delete m_fenster.data();
    m_logik.reset();
}

FernbedienFenster* Fernbedienfunktionen::fenster() const {
    return m_fenster;
}

void Fernbedienfunktionen::laden() {
    // A second call keeps the existing logic and does not reread the settings.
    if (m_logik) return;
    Fernbedienung::Anbindung a;
    a.ausschalten = [this] {
        if (m_ausschalten) m_ausschalten();
    };
    a.geändert = [this] {
        // The window is refreshed only while it exists, so the logic also works hidden or with no
        // window.
        if (m_fenster) m_fenster->aktualisieren();
    };
    m_logik = std::make_unique<Fernbedienung>(m_p, m_f, m_port, m_aktionen, std::move(a));
    m_logik->Form_Load();
}

void Fernbedienfunktionen::FernbedienFensterAnz_Click() {
    laden();
    if (!m_fenster) {
        m_fenster = new FernbedienFenster(
            *m_logik, [this] { entladen(); },
            [this] {
                // The small button shows the volume in the title.
                if (const auto v = m_medien.lautstärke.lesen())
                    m_fenster->setWindowTitle(QString::number(std::lround(*v)));
            });
        // Closing only hides the window; entladen decides about deleting it.
        m_fenster->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    m_fenster->aktualisieren();
    m_fenster->show();
    m_fenster->raise();
    m_fenster->activateWindow();
}

void Fernbedienfunktionen::entladen() {
    // Unloaded once the window is gone, never from inside its close event;
    // opened again meanwhile, the logic stays with the new window.
    FernbedienFenster* f = m_fenster;
    m_fenster = nullptr;
    if (!f) {
        m_logik.reset();
        return;
    }
    // With m_kontext as context, the connection ends when this object is destroyed. The check
    // keeps the logic when a new window was opened before the old one went.
    QObject::connect(f, &QObject::destroyed, &m_kontext, [this] {
        if (!m_fenster) m_logik.reset();
    });
    // Deletion is deferred to the event loop, so the window is never deleted inside its own
    // closeEvent.
    f->deleteLater();
}

} // namespace wexa::fern
