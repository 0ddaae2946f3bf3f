// The connection state read from NetworkManager, against a stand-in on a
// system bus of the test's own; without it the routing table decides.
#include "platform/linux/LinuxTraydienste.h"

#include "support/PrivaterBus.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wexa::plattform;
using wexa::test::Attrappe;
using wexa::test::PrivaterBus;

namespace {

class NetzwerkDBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* name : LinuxNetzwerk::proxyVariablen)
            qunsetenv(name);
        s_bus = new PrivaterBus(PrivaterBus::Art::System);
    }
    static void TearDownTestSuite() {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override {
        if (!s_bus->läuft()) GTEST_SKIP() << "kein dbus-daemon";
    }

    void dienstStarten(uint zustand, const QString& typ) {
        ASSERT_TRUE(m_dienst.starten({QString::number(zustand), typ})) << "Attrappe meldet sich nicht an";
    }

    static inline PrivaterBus* s_bus = nullptr;
    Attrappe m_dienst{*s_bus, QStringLiteral(ATTRAPPE), QStringLiteral("org.freedesktop.NetworkManager")};
};

TEST_F(NetzwerkDBus, ZustandUndVerbindungstyp) {
    struct Fall {
        uint zustand;
        const char* typ;
        int flags;
    };
    const int tabelle = LinuxNetzwerk::nachRoutingTabelle();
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
        // A proxy is the way out only while there is one: offline stays offline.
        qputenv("https_proxy", "http://proxy:3128");
        EXPECT_EQ(netz.InternetGetConnectedState(), fall.flags ? fall.flags | VerbindungProxy : 0);
        qunsetenv("https_proxy");
        m_dienst.beenden();
    }
}

TEST_F(NetzwerkDBus, EinHängenderNetworkManagerWirdEineWeileNichtMehrGefragt) {
    const QString protokoll = s_bus->datei(QStringLiteral("nm-stumm.txt"));
    ASSERT_TRUE(m_dienst.starten(
        {QStringLiteral("70"), QStringLiteral("802-3-ethernet"), protokoll, QStringLiteral("stumm")}));
    const auto gefragt = [&] {
        QFile f(protokoll);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    LinuxNetzwerk netz;
    // The question times out; the routing table answers instead.
    EXPECT_EQ(netz.InternetGetConnectedState(), LinuxNetzwerk::nachRoutingTabelle());
    EXPECT_EQ(gefragt(), 1);
    // Asked again it would wait once more; it is not asked.
    EXPECT_EQ(netz.InternetGetConnectedState(), LinuxNetzwerk::nachRoutingTabelle());
    EXPECT_EQ(gefragt(), 1);
}

TEST_F(NetzwerkDBus, OhneNetworkManagerEntscheidetDieRoutingTabelle) {
    LinuxNetzwerk netz;
    EXPECT_EQ(netz.InternetGetConnectedState(), LinuxNetzwerk::nachRoutingTabelle());
}

} // namespace
