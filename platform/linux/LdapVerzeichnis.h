#pragma once
#include "../Verzeichnis.h"

#include <memory>

namespace wexa::plattform {

struct LdapEinstellung {
    // Empty: the URI of ldap.conf, else the LDAP service record of the
    // host's DNS domain.
    QString uri;
    int netzMs = 3000;   // connecting
    int zeitMs = 10'000; // the whole search
    int seite = 500;     // names per page
};

// The directory over LDAP (OpenLDAP's libldap): LDAPv3 without referrals,
// SASL GSSAPI when a Kerberos ticket is there, else an anonymous bind; the
// base is the rootDSE's defaultNamingContext (else ldap.conf's BASE, else
// the first naming context); computer objects are read in pages. The calls
// block, so the search runs on a thread of its own and hands its results
// to the event loop.
class LdapVerzeichnis final : public Verzeichnis {
public:
    explicit LdapVerzeichnis(LdapEinstellung e = {});
    ~LdapVerzeichnis() override;
    LdapVerzeichnis(const LdapVerzeichnis&) = delete;
    LdapVerzeichnis& operator=(const LdapVerzeichnis&) = delete;

    void computerSuchen(Namen namen, Fertig fertig) override;

    struct Suche;

private:
    LdapEinstellung m_e;
    std::shared_ptr<Suche> m_laufend;
};

} // namespace wexa::plattform
