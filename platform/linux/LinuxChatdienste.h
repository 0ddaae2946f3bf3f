#pragma once
#include "../Xmpp174.h"
#include "AvahiNachbarn.h"
#include "LdapVerzeichnis.h"

#include <QString>
#include <memory>

namespace wexa::plattform {

// Announces this computer as a link-local chat peer (`_presence._tcp`)
// through avahi-daemon's D-Bus API while the messenger receives. Where no
// avahi-daemon runs, it says so once on the log and does nothing else.
class AvahiPraesenz {
public:
    AvahiPraesenz(QString benutzer, QString rechner);
    ~AvahiPraesenz();
    void setzen(bool an, quint16 port);

private:
    QString m_benutzer, m_rechner;
    QString m_gruppe; // the entry group's object path while announced
    bool m_fehltGemeldet = false;
};

// Save dialog of the desktop (QFileDialog).
class QtDateiwahl final : public Dateiwahl {
public:
    QString speichernUnter(const QString& titel, const QString& ordner, const QString& filter) override;
};

// The messenger on this desktop: XEP-0174 on port 5298, its on/off state in
// $XDG_CONFIG_HOME/Wexa/Nachrichtendienst, presence through Avahi; the
// directory over LDAP.
class LinuxChatdienste {
public:
    LinuxChatdienste(const QString& benutzer, const QString& rechner);
    ~LinuxChatdienste();
    Chatdienste dienste() {
        return {*m_dienst, m_dateiwahl, m_verzeichnis, [this] { return m_nachbarn.ziele(); }};
    }
    xmpp::Dienst& dienst() { return *m_dienst; }

private:
    std::unique_ptr<xmpp::Dienst> m_dienst;
    AvahiPraesenz m_praesenz;
    QtDateiwahl m_dateiwahl;
    LdapVerzeichnis m_verzeichnis;
    AvahiNachbarn m_nachbarn;
};

} // namespace wexa::plattform
