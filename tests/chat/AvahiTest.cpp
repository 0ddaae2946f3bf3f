// The presence announcement and the peers found, against a stand-in
// avahi-daemon on a system bus of the test's own.
#include "platform/linux/LinuxChatdienste.h"

#include "Warten.h"
#include "support/PrivaterBus.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wexa::plattform;
using wexa::test::Attrappe;
using wexa::test::PrivaterBus;

namespace {

QStringList zeilen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(Avahi, kuendigtAnUndFindetNachbarn) {
    PrivaterBus bus(PrivaterBus::Art::System);
    if (!bus.läuft()) GTEST_SKIP() << "kein dbus-daemon";
    {
        // No avahi-daemon: nothing happens, nothing breaks.
        AvahiPraesenz ohne(QStringLiteral("anna"), QStringLiteral("pc1"));
        ohne.setzen(true, 5298);
        ohne.setzen(false, 5298);
    }
    const QString protokoll = bus.datei(QStringLiteral("avahi.txt"));
    Attrappe avahi(bus, QStringLiteral(AVAHI_ATTRAPPE), QStringLiteral("org.freedesktop.Avahi"));
    ASSERT_TRUE(avahi.starten({protokoll})) << "Attrappe meldet sich nicht an";
    {
        // The peers on the LAN, without this program's own entry.
        AvahiNachbarn nachbarn(QStringLiteral("anna@pc1"));
        EXPECT_TRUE(wexa::test::warteBis([&] { return !nachbarn.ziele().isEmpty(); }));
        EXPECT_EQ(nachbarn.ziele(), QStringList{"pc9.local:5300"});
        QFile::remove(protokoll);

        AvahiPraesenz p(QStringLiteral("anna"), QStringLiteral("pc1"));
        p.setzen(true, 5300);
        // On twice is still one announcement.
        p.setzen(true, 5300);
        EXPECT_EQ(
            zeilen(protokoll),
            (QStringList{
                "EntryGroupNew",
                "AddService -1|-1|0|anna@pc1|_presence._tcp|||5300|txtvers=1,port.p2pj=5300,status=avail,"
                "1st=anna",
                "Commit"}));
        p.setzen(false, 5300);
        EXPECT_EQ(zeilen(protokoll).value(3), "Free");
    }
    EXPECT_EQ(zeilen(protokoll).size(), 4);
}
