#pragma once
#include "Popups.h"
#include "core/Aktionen.h"

#include "platform/Nachrichtendienst.h"

#include <QPointer>

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::chat {

class netsendFenster;
class netsendPCsFenster;

// The LAN messages as one family: the tray item `netsend` (also the typed
// command "chatter") opens the chat window; every message the messenger
// receives becomes a pop-up, whether the window is open or not.
class Chatfunktionen {
public:
    Chatfunktionen(Programm& p, Hauptform& f, plattform::Chatdienste d);
    ~Chatfunktionen();
    Chatfunktionen(const Chatfunktionen&) = delete;
    Chatfunktionen& operator=(const Chatfunktionen&) = delete;

    void netsend_Click();
    netsendFenster* fenster() const;
    netsendPCsFenster* pcsFenster() const;
    Popupliste& popups() { return m_popups; }

private:
    Programm& m_p;
    Hauptform& m_f;
    plattform::Chatdienste m_d;
    Popupliste m_popups;
    void PCsSuchenAnzeigen();

    QPointer<netsendFenster> m_fenster;
    QPointer<netsendPCsFenster> m_pcs;
    // Last, so the action goes before what it uses.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::chat
