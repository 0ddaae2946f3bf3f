/*
 * Ties the chat pieces to one owner. The constructor registers the "netsend" action and routes
 * every received message into the pop-up list. netsend_Click builds the chat window once and
 * afterwards only shows it again; the PC search window is built on demand and given the chat
 * window's target list. QPointer members turn null when a window is deleted, so either window is
 * rebuilt on the next request.
 */
#include "Chatfunktionen.h"

#include "NetsendFenster.h"
#include "PcsFenster.h"

#include "core/Programm.h"

namespace wexa::chat {

Chatfunktionen::Chatfunktionen(Programm& p, Hauptform& f, plattform::Chatdienste d)
    : m_p(p), m_f(f), m_d(d), m_popups(p.gebietsschema), m_anmeldung(p.aktionen) {
    m_anmeldung.registrieren(QStringLiteral("netsend"), [this] { netsend_Click(); });
    m_d.dienst.beiNachricht([this](const plattform::Nachricht& n) { m_popups.hinzufügen(n); });
}

Chatfunktionen::~Chatfunktionen() {
    // Detaches the message callback so the service no longer calls into this object.
    m_d.dienst.beiNachricht({});
    delete m_pcs.data();
    delete m_fenster.data();
}

netsendPCsFenster* Chatfunktionen::pcsFenster() const {
    return m_pcs;
}

void Chatfunktionen::PCsSuchenAnzeigen() {
    if (!m_pcs)
        m_pcs = new netsendPCsFenster(m_p, m_d.verzeichnis, m_d.nachbarn,
                                      m_fenster ? m_fenster->PcListe : nullptr);
    m_pcs->show();
    m_pcs->raise();
    m_pcs->activateWindow();
}

netsendFenster* Chatfunktionen::fenster() const {
    return m_fenster;
}

void Chatfunktionen::netsend_Click() {
    if (!m_fenster) {
        netsendFenster::Rückrufe r;
        r.pcsSuchen = [this] { PCsSuchenAnzeigen(); };
        r.geschlossen = [this] {
            // After deleteLater the QPointer reads null, so the next click builds a new window.
            if (m_fenster) m_fenster->deleteLater();
        };
        m_fenster = new netsendFenster(m_p, m_f, m_d, m_popups, std::move(r));
        m_fenster->show();
        // Form_Load runs after show; it adds the fixed entries and starts the timers.
        m_fenster->Form_Load();
    } else {
        if (!m_fenster->isVisible()) m_fenster->wiederZeigen();
        m_fenster->show();
    }
    m_fenster->raise();
    m_fenster->activateWindow();
}

} // namespace wexa::chat
