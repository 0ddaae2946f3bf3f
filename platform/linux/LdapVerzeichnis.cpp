#include "LdapVerzeichnis.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostInfo>
#include <QPointer>
#include <atomic>
#include <cstdlib>
#include <thread>
#include <unistd.h>

#define LDAP_DEPRECATED 0
#include <ldap.h>

namespace wexa::plattform {

// What the thread and the event loop share. `gültig` is read and written on
// the event loop only; the thread reads `abgebrochen`.
struct LdapVerzeichnis::Suche {
    Namen namen;
    Fertig fertig;
    bool gültig = true;
    std::atomic<bool> abgebrochen = false;
};

namespace {

using Suche = LdapVerzeichnis::Suche;

void aufDieSchleife(const std::shared_ptr<Suche>& s, std::function<void(Suche&)> tun) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [s, tun = std::move(tun)] {
            if (s->gültig) tun(*s);
        },
        Qt::QueuedConnection);
}

timeval zeitwert(qint64 ms) {
    if (ms < 1) ms = 1;
    return {static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
}

bool kerberosTicket() {
    if (const char* cache = std::getenv("KRB5CCNAME"); cache && *cache) return true;
    return QFile::exists(QStringLiteral("/tmp/krb5cc_%1").arg(getuid()));
}

int sanftFragen(LDAP*, unsigned, void*, void*) {
    // GSSAPI asks nothing; the ticket is all it needs.
    return LDAP_SUCCESS;
}

// The server list when nothing is configured: the _ldap._tcp records of
// the host's domain.
QString uriAusDns() {
    const QString domäne = QHostInfo::localDomainName();
    if (domäne.isEmpty()) return {};
    char* liste = nullptr;
    if (ldap_domain2hostlist(domäne.toUtf8().constData(), &liste) != LDAP_SUCCESS || !liste) return {};
    QStringList uris;
    for (const QString& h : QString::fromUtf8(liste).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        uris << QStringLiteral("ldap://") + h;
    ldap_memfree(liste);
    return uris.join(QLatin1Char(' '));
}

QString ersterWert(LDAP* ld, LDAPMessage* eintrag, const char* attribut) {
    berval** werte = ldap_get_values_len(ld, eintrag, attribut);
    QString w;
    if (werte && werte[0]) w = QString::fromUtf8(werte[0]->bv_val, static_cast<qsizetype>(werte[0]->bv_len));
    ldap_value_free_len(werte);
    return w;
}

// The whole search on the thread; returns the result code.
int suchen(const LdapEinstellung& e, const std::shared_ptr<Suche>& s) {
    QDeadlineTimer frist(e.zeitMs);
    QString uri = e.uri;
    if (uri.isEmpty()) {
        char* konfiguriert = nullptr;
        if (ldap_get_option(nullptr, LDAP_OPT_URI, &konfiguriert) == LDAP_OPT_SUCCESS && konfiguriert) {
            uri = QString::fromUtf8(konfiguriert);
            ldap_memfree(konfiguriert);
        }
        if (uri.isEmpty()) uri = uriAusDns();
        if (uri.isEmpty()) return LDAP_SERVER_DOWN;
    }
    LDAP* ld = nullptr;
    int rc = ldap_initialize(&ld, uri.toUtf8().constData());
    if (rc != LDAP_SUCCESS) return rc;
    std::unique_ptr<LDAP, void (*)(LDAP*)> halter(ld,
                                                  [](LDAP* l) { ldap_unbind_ext_s(l, nullptr, nullptr); });
    const int v3 = LDAP_VERSION3;
    ldap_set_option(ld, LDAP_OPT_PROTOCOL_VERSION, &v3);
    ldap_set_option(ld, LDAP_OPT_REFERRALS, LDAP_OPT_OFF);
    const timeval netz = zeitwert(e.netzMs);
    ldap_set_option(ld, LDAP_OPT_NETWORK_TIMEOUT, &netz);
    const timeval gesamt = zeitwert(frist.remainingTime());
    ldap_set_option(ld, LDAP_OPT_TIMEOUT, &gesamt);

    rc = LDAP_OTHER;
    if (kerberosTicket())
        rc = ldap_sasl_interactive_bind_s(ld, nullptr, "GSSAPI", nullptr, nullptr, LDAP_SASL_QUIET,
                                          sanftFragen, nullptr);
    if (rc != LDAP_SUCCESS) {
        berval leer{0, nullptr};
        rc = ldap_sasl_bind_s(ld, nullptr, LDAP_SASL_SIMPLE, &leer, nullptr, nullptr, nullptr);
        if (rc != LDAP_SUCCESS) return rc;
    }

    // The base: the domain's naming context as the rootDSE tells it.
    QString basis;
    {
        char* attribute[] = {const_cast<char*>("defaultNamingContext"), const_cast<char*>("namingContexts"),
                             nullptr};
        LDAPMessage* antwort = nullptr;
        timeval t = zeitwert(frist.remainingTime());
        rc = ldap_search_ext_s(ld, "", LDAP_SCOPE_BASE, "(objectClass=*)", attribute, 0, nullptr, nullptr, &t,
                               1, &antwort);
        if (rc == LDAP_SUCCESS && antwort)
            if (LDAPMessage* wurzel = ldap_first_entry(ld, antwort)) {
                basis = ersterWert(ld, wurzel, "defaultNamingContext");
                if (basis.isEmpty()) {
                    char* voreinstellung = nullptr;
                    if (ldap_get_option(ld, LDAP_OPT_DEFBASE, &voreinstellung) == LDAP_OPT_SUCCESS &&
                        voreinstellung) {
                        basis = QString::fromUtf8(voreinstellung);
                        ldap_memfree(voreinstellung);
                    }
                }
                if (basis.isEmpty()) basis = ersterWert(ld, wurzel, "namingContexts");
            }
        ldap_msgfree(antwort);
        if (rc != LDAP_SUCCESS) return rc;
        if (basis.isEmpty()) return LDAP_NO_SUCH_OBJECT;
    }

    // Every computer object, page by page, so no server limit cuts it short.
    const QByteArray basisUtf8 = basis.toUtf8();
    char* nurName[] = {const_cast<char*>("name"), nullptr};
    berval* keks = nullptr;
    do {
        LDAPControl* seite = nullptr;
        rc = ldap_create_page_control(ld, static_cast<ber_int_t>(e.seite), keks, 0, &seite);
        ber_bvfree(keks);
        keks = nullptr;
        if (rc != LDAP_SUCCESS) return rc;
        LDAPControl* steuer[] = {seite, nullptr};
        LDAPMessage* antwort = nullptr;
        timeval t = zeitwert(frist.remainingTime());
        rc = ldap_search_ext_s(ld, basisUtf8.constData(), LDAP_SCOPE_SUBTREE, "(&(objectCategory=Computer))",
                               nurName, 0, steuer, nullptr, &t, 0, &antwort);
        ldap_control_free(seite);
        QStringList namen;
        for (LDAPMessage* m = antwort ? ldap_first_entry(ld, antwort) : nullptr; m;
             m = ldap_next_entry(ld, m)) {
            // "name" stands for its subtypes too (cn, ou ...): the first one given.
            BerElement* ber = nullptr;
            if (char* attribut = ldap_first_attribute(ld, m, &ber)) {
                namen << ersterWert(ld, m, attribut);
                ldap_memfree(attribut);
            }
            ber_free(ber, 0);
        }
        if (!namen.isEmpty()) aufDieSchleife(s, [namen](Suche& su) { su.namen(namen); });
        if (rc == LDAP_SUCCESS && antwort) {
            LDAPControl** antwortSteuer = nullptr;
            int ergebnis = LDAP_SUCCESS;
            rc = ldap_parse_result(ld, antwort, &ergebnis, nullptr, nullptr, nullptr, &antwortSteuer, 0);
            if (rc == LDAP_SUCCESS) rc = ergebnis;
            if (LDAPControl* c = ldap_control_find(LDAP_CONTROL_PAGEDRESULTS, antwortSteuer, nullptr)) {
                ber_int_t geschätzt = 0;
                berval neu{0, nullptr};
                if (ldap_parse_pageresponse_control(ld, c, &geschätzt, &neu) == LDAP_SUCCESS &&
                    neu.bv_len > 0)
                    keks = ber_bvdup(&neu);
                ber_memfree(neu.bv_val);
            }
            ldap_controls_free(antwortSteuer);
        }
        ldap_msgfree(antwort);
        if (rc != LDAP_SUCCESS) {
            ber_bvfree(keks);
            return rc;
        }
        if (s->abgebrochen) {
            ber_bvfree(keks);
            return LDAP_SUCCESS;
        }
    } while (keks);
    return LDAP_SUCCESS;
}

} // namespace

LdapVerzeichnis::LdapVerzeichnis(LdapEinstellung e) : m_e(std::move(e)) {}

LdapVerzeichnis::~LdapVerzeichnis() {
    if (m_laufend) {
        m_laufend->gültig = false;
        m_laufend->abgebrochen = true;
    }
}

void LdapVerzeichnis::computerSuchen(Namen namen, Fertig fertig) {
    if (m_laufend) {
        m_laufend->gültig = false;
        m_laufend->abgebrochen = true;
    }
    auto s = std::make_shared<Suche>();
    s->namen = std::move(namen);
    s->fertig = std::move(fertig);
    m_laufend = s;
    // The thread keeps its share of the state; a search dropped meanwhile
    // runs out within its time limit and reports to nobody.
    std::thread([e = m_e, s] {
        const int rc = suchen(e, s);
        std::optional<Verzeichnisfehler> fehler;
        if (rc != LDAP_SUCCESS) fehler = Verzeichnisfehler{rc, QString::fromUtf8(ldap_err2string(rc))};
        aufDieSchleife(s, [fehler](Suche& su) {
            su.gültig = false;
            su.fertig(fehler);
        });
    }).detach();
}

} // namespace wexa::plattform
