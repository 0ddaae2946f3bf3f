// The connection state read from NetworkManager, against a stand-in on a
// system bus of the test's own; without it the routing table decides.
#include "platform/linux/LinuxTraydienste.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace wexa::plattform;

namespace {

QByteArray lies(const char* pfad) {
    QFile f(QString::fromLatin1(pfad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the routing table of the machine running the test says.
int nachRoutingTabelle() {
    const QString s =
        LinuxNetzwerk::standardSchnittstelle(lies("/proc/net/route"), lies("/proc/net/ipv6_route"));
    return s.isEmpty() ? 0 : LinuxNetzwerk::istModem(s) ? VerbindungModem : VerbindungLan;
}

class NetzwerkDBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name :
             {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
            qunsetenv(name);
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) return;
        s_verzeichnis = new QTemporaryDir;
        s_bus = new QProcess;
        // The session policy lets the stand-in own the system service's name.
        s_bus->start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
             QStringLiteral("--address=unix:path=") + s_verzeichnis->filePath(QStringLiteral("bus"))});
        if (!s_bus->waitForReadyRead(10000)) return;
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", s_bus->readLine().trimmed());
    }
    static void TearDownTestSuite() {
        if (s_bus) {
            s_bus->kill();
            s_bus->waitForFinished();
        }
        delete s_bus;
        delete s_verzeichnis;
        s_bus = nullptr;
        s_verzeichnis = nullptr;
    }

    void SetUp() override {
        if (!s_bus || s_bus->state() != QProcess::Running || !QDBusConnection::systemBus().isConnected())
            GTEST_SKIP() << "kein dbus-daemon";
    }
    void TearDown() override { dienstBeenden(); }

    static bool angemeldet() {
        return QDBusConnection::systemBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.NetworkManager"));
    }
    void dienstStarten(uint zustand, const QString& typ) {
        m_dienst.start(QStringLiteral(ATTRAPPE), {QString::number(zustand), typ});
        ASSERT_TRUE(m_dienst.waitForStarted());
        QElapsedTimer uhr;
        uhr.start();
        while (!angemeldet()) {
            ASSERT_LT(uhr.elapsed(), 10000) << "Attrappe meldet sich nicht an";
            QThread::msleep(20);
        }
    }
    void dienstBeenden() {
        if (m_dienst.state() == QProcess::NotRunning) return;
        m_dienst.kill();
        m_dienst.waitForFinished();
        QElapsedTimer uhr;
        uhr.start();
        while (angemeldet() && uhr.elapsed() < 10000)
            QThread::msleep(20);
    }

    static inline QProcess* s_bus = nullptr;
    static inline QTemporaryDir* s_verzeichnis = nullptr;
    QProcess m_dienst;
};

TEST_F(NetzwerkDBus, ZustandUndVerbindungstyp) {
    struct Fall {
        uint zustand;
        const char* typ;
        int flags;
    };
    const int tabelle = nachRoutingTabelle();
    // 70 online, 60 site, 50 local, 40 connecting, 20 disconnected, 0 unknown.
    for (const Fall& fall :
         {Fall{70, "802-11-wireless", VerbindungLan}, Fall{60, "802-3-ethernet", VerbindungLan},
          Fall{50, "bluetooth", VerbindungLan}, Fall{70, "gsm", VerbindungModem},
          Fall{70, "cdma", VerbindungModem}, Fall{70, "pppoe", VerbindungModem},
          Fall{40, "802-3-ethernet", 0}, Fall{20, "", 0}, Fall{0, "", tabelle}}) {
        SCOPED_TRACE(testing::Message() << fall.zustand << " " << fall.typ);
        dienstStarten(fall.zustand, QString::fromLatin1(fall.typ));
        LinuxNetzwerk netz;
        EXPECT_EQ(netz.InternetGetConnectedState(), fall.flags);
        qputenv("https_proxy", "http://proxy:3128");
        EXPECT_EQ(netz.InternetGetConnectedState(), fall.flags | VerbindungProxy);
        qunsetenv("https_proxy");
        dienstBeenden();
    }
}

TEST_F(NetzwerkDBus, OhneNetworkManagerEntscheidetDieRoutingTabelle) {
    LinuxNetzwerk netz;
    EXPECT_EQ(netz.InternetGetConnectedState(), nachRoutingTabelle());
}

} // namespace
