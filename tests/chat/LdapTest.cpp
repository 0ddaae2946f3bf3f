#include "Warten.h"

#include "platform/linux/LdapVerzeichnis.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wexa::plattform;
using wexa::test::warteBis;

namespace {

// Both tests skip when slapd is not at this path.
const char* Slapd = "/usr/sbin/slapd";
const char* Slapadd = "/usr/sbin/slapadd";

// Listening on port 0 lets the system pick an unused port; the server closes when it goes out of
// scope, so the returned port is free at that moment.
quint16 freierPort() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost);
    return s.serverPort();
}

// ASSERT_TRUE in a void helper returns only from schreiben, so a failed open records a failure
// while the caller carries on.
void schreiben(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// A directory on 127.0.0.1 that answers like a domain's: computer objects
// with objectCategory "Computer" and the naming context in the rootDSE.
class PrivatesVerzeichnis {
public:
    // Writes the schema, the rootDSE and slapd.conf, loads the entries with slapadd, then starts
    // slapd on a free port. Any failure is left in m_fehler instead of thrown, so every caller
    // must check fehler() before using the server.
    explicit PrivatesVerzeichnis(int computer) {
        const QString d = m_dir.path();
        QDir().mkpath(d + QStringLiteral("/daten"));
        schreiben(d + QStringLiteral("/wexa.schema"),
                  "attributetype ( 1.3.6.1.4.1.99999.7.1.1 NAME 'objectCategory' EQUALITY caseIgnoreMatch "
                  "SYNTAX 1.3.6.1.4.1.1466.115.121.1.15 )\n"
                  "attributetype ( 1.3.6.1.4.1.99999.7.1.2 NAME 'defaultNamingContext' "
                  "EQUALITY distinguishedNameMatch SYNTAX 1.3.6.1.4.1.1466.115.121.1.12 )\n"
                  "objectclass ( 1.3.6.1.4.1.99999.7.2.1 NAME 'computer' SUP top STRUCTURAL "
                  "MUST cn MAY objectCategory )\n");
        schreiben(d + QStringLiteral("/rootdse.ldif"), "dn:\ndefaultNamingContext: dc=wexa,dc=test\n");
        const QByteArray ordner = d.toUtf8();
        schreiben(d + QStringLiteral("/slapd.conf"),
                  "include /etc/ldap/schema/core.schema\ninclude " + ordner + "/wexa.schema\npidfile " +
                      ordner + "/slapd.pid\nrootDSE " + ordner +
                      "/rootdse.ldif\nmodulepath /usr/lib/ldap\nmoduleload back_mdb\n"
                      "database mdb\nmaxsize 104857600\nsuffix \"dc=wexa,dc=test\"\ndirectory " +
                      ordner +
                      "/daten\nrootdn \"cn=admin,dc=wexa,dc=test\"\n"
                      // Like a domain controller: 1000 at most without paging.
                      "limits anonymous size.soft=1000 size.hard=1000 size.prtotal=unlimited\n"
                      "access to * by * read\n");
        QByteArray ldif =
            "dn: dc=wexa,dc=test\nobjectClass: dcObject\nobjectClass: organization\no: wexa\ndc: wexa\n\n"
            "dn: ou=Leute,dc=wexa,dc=test\nobjectClass: organizationalUnit\nou: Leute\n\n";
        for (int i = 0; i < computer; ++i) {
            // Not in name order, so the order of the result shows.
            const QByteArray n = "PC" + QByteArray::number((i * 7919) % 100000).rightJustified(5, '0');
            m_namen << QString::fromLatin1(n);
            ldif += "dn: cn=" + n + ",dc=wexa,dc=test\nobjectClass: computer\ncn: " + n +
                    "\nobjectCategory: Computer\n\n";
        }
        schreiben(d + QStringLiteral("/daten.ldif"), ldif);
        QProcess add;
        add.start(QString::fromLatin1(Slapadd),
                  {QStringLiteral("-q"), QStringLiteral("-f"), d + QStringLiteral("/slapd.conf"),
                   QStringLiteral("-l"), d + QStringLiteral("/daten.ldif")});
        add.waitForFinished(60000);
        m_fehler = add.exitCode() == 0 ? QString() : QString::fromLocal8Bit(add.readAllStandardError());
        // slapd is not started if loading failed, so port stays 0.
        if (!m_fehler.isEmpty()) return;
        port = freierPort();
        m_slapd.start(QString::fromLatin1(Slapd),
                      {QStringLiteral("-d"), QStringLiteral("0"), QStringLiteral("-f"),
                       d + QStringLiteral("/slapd.conf"), QStringLiteral("-h"),
                       QStringLiteral("ldap://127.0.0.1:%1/").arg(port)});
        QTcpSocket probe;
        // Each poll drops the previous attempt and connects again, for up to 10 s, until slapd
        // accepts. The probe is then closed so it does not hold a connection.
        const bool bereit = warteBis(
            [&] {
                probe.abort();
                probe.connectToHost(QHostAddress::LocalHost, port);
                return probe.waitForConnected(100);
            },
            10000);
        probe.abort();
        if (!bereit) m_fehler = QStringLiteral("slapd antwortet nicht: ") + m_slapd.readAllStandardError();
    }
    ~PrivatesVerzeichnis() { beenden(); }
    // Can be called more than once; a test calls it mid-search, and the destructor calls it again.
    void beenden() {
        if (m_slapd.state() == QProcess::NotRunning) return;
        m_slapd.kill();
        m_slapd.waitForFinished(5000);
    }
    QString fehler() const { return m_fehler; }
    QString uri() const { return QStringLiteral("ldap://127.0.0.1:%1").arg(port); }
    const QStringList& namen() const { return m_namen; }
    quint16 port = 0;

private:
    QTemporaryDir m_dir;
    QProcess m_slapd;
    QStringList m_namen;
    QString m_fehler;
};

// Collects what one search delivered: the names of all batches in order, the number of batch
// callbacks, and the final error if any.
struct Ergebnis {
    QStringList namen;
    std::optional<Verzeichnisfehler> fehler;
    bool fertig = false;
    int stapel = 0;
};

// Both callbacks hold e by reference, so the Ergebnis must outlive the search; the callers wait on
// e.fertig. beiStapel runs after each batch is added, which lets a test act between batches.
void suchen(Verzeichnis& v, Ergebnis& e, std::function<void()> beiStapel = {}) {
    v.computerSuchen(
        [&e, beiStapel](const QStringList& n) {
            e.namen += n;
            ++e.stapel;
            if (beiStapel) beiStapel();
        },
        [&e](const std::optional<Verzeichnisfehler>& f) {
            e.fehler = f;
            e.fertig = true;
        });
}

} // namespace

TEST(Ldap, computerInDerReihenfolgeDesVerzeichnisses) {
    if (!QFile::exists(QString::fromLatin1(Slapd))) GTEST_SKIP() << "slapd fehlt (scripts/install-deps.sh)";
    for (int anzahl : {0, 3, 1500}) {
        PrivatesVerzeichnis dir(anzahl);
        ASSERT_TRUE(dir.fehler().isEmpty()) << dir.fehler().toStdString();
        LdapEinstellung e;
        e.uri = dir.uri();
        LdapVerzeichnis v(e);
        Ergebnis r;
        QElapsedTimer uhr;
        uhr.start();
        suchen(v, r);
        // Still false right after the call shows the search returns at once and reports only
        // through the event loop.
        EXPECT_FALSE(r.fertig) << "die Suche blockiert die Ereignisschleife nicht";
        ASSERT_TRUE(warteBis([&] { return r.fertig; }, 15000));
        if (anzahl == 1500) std::printf("1500 Computer in %lld ms\n", static_cast<long long>(uhr.elapsed()));
        EXPECT_FALSE(r.fehler.has_value())
            << anzahl << ": " << (r.fehler ? r.fehler->text.toStdString() : "");
        // All of them, past the server's limit of 1000, in its order.
        EXPECT_EQ(r.namen, dir.namen()) << anzahl;
        if (anzahl == 1500) {
            EXPECT_GE(r.stapel, 3);
        }
    }
}

// Three failures: no listener, a listener that never answers, and a server that stops between
// pages.
TEST(Ldap, fehlerNachFristUndAbbruch) {
    if (!QFile::exists(QString::fromLatin1(Slapd))) GTEST_SKIP() << "slapd fehlt (scripts/install-deps.sh)";
    {
        // Nobody on the port.
        LdapEinstellung e;
        e.uri = QStringLiteral("ldap://127.0.0.1:%1").arg(freierPort());
        LdapVerzeichnis v(e);
        Ergebnis r;
        suchen(v, r);
        ASSERT_TRUE(warteBis([&] { return r.fertig; }, 10000));
        ASSERT_TRUE(r.fehler.has_value());
        EXPECT_EQ(r.fehler->nummer, -1);
        EXPECT_EQ(r.fehler->text, "Can't contact LDAP server");
    }
    {
        // A server that takes the connection and never answers: the time
        // limit ends it, and the event loop runs meanwhile.
        QTcpServer stumm;
        ASSERT_TRUE(stumm.listen(QHostAddress::LocalHost));
        LdapEinstellung e;
        e.uri = QStringLiteral("ldap://127.0.0.1:%1").arg(stumm.serverPort());
        // With a 1500 ms limit the search must end well before 5 s. More than 20 polls, each
        // lasting at least 1 ms plus event processing, show the event loop kept running during the
        // wait.
        e.zeitMs = 1500;
        LdapVerzeichnis v(e);
        Ergebnis r;
        QElapsedTimer uhr;
        uhr.start();
        suchen(v, r);
        int runden = 0;
        ASSERT_TRUE(warteBis(
            [&] {
                ++runden;
                return r.fertig;
            },
            10000));
        EXPECT_TRUE(r.fehler.has_value());
        EXPECT_LT(uhr.elapsed(), 5000);
        EXPECT_GT(runden, 20);
    }
    {
        // The server goes away mid-search: an error, and what came so far stays.
        PrivatesVerzeichnis dir(1500);
        ASSERT_TRUE(dir.fehler().isEmpty()) << dir.fehler().toStdString();
        LdapEinstellung e;
        e.uri = dir.uri();
        // One entry per page, so the first batch callback stops slapd while most of the 1500
        // entries are still on the server; what arrived must be the start of the expected list.
        e.seite = 1;
        LdapVerzeichnis v(e);
        Ergebnis r;
        suchen(v, r, [&dir] { dir.beenden(); });
        ASSERT_TRUE(warteBis([&] { return r.fertig; }, 15000));
        ASSERT_TRUE(r.fehler.has_value());
        EXPECT_FALSE(r.namen.isEmpty());
        EXPECT_LT(r.namen.size(), 1500);
        EXPECT_EQ(r.namen, dir.namen().mid(0, r.namen.size()));
    }
}
