// Ejecting through UDisks2, against a stand-in on a system bus of the test's
// own; without it the drive is opened directly. The stand-in's drive has a
// name no real machine has, so nothing here can reach a real drive.
#include "platform/linux/LinuxTraydienste.h"

#include "support/PrivaterBus.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wexa::plattform;
using wexa::test::Attrappe;
using wexa::test::PrivaterBus;

namespace {

const char* const block = "/org/freedesktop/UDisks2/block_devices/srwexa0";
const char* const drive = "/org/freedesktop/UDisks2/drives/Wexa_Testlaufwerk";

class LaufwerkeDBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bus = new PrivaterBus(PrivaterBus::Art::System); }
    static void TearDownTestSuite() {
        delete s_bus;
        s_bus = nullptr;
    }
    void SetUp() override {
        // Without a dbus-daemon the bus cannot run, so every test is skipped rather than failed.
        if (!s_bus->läuft()) GTEST_SKIP() << "kein dbus-daemon";
    }
    QStringList aufrufe() const {
        QFile f(m_protokoll);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static inline PrivaterBus* s_bus = nullptr;
    // The record file sits in the bus's folder, and is an empty string when no bus exists.
    QString m_protokoll = s_bus ? s_bus->datei(QStringLiteral("udisks.txt")) : QString();
    Attrappe m_dienst{*s_bus, QStringLiteral(UDISKS_ATTRAPPE), QStringLiteral("org.freedesktop.UDisks2")};
};

TEST_F(LaufwerkeDBus, AushängenDannAuswerfenOderDerGrund) {
    const QString drive_ = QString::fromLatin1(drive), block_ = QString::fromLatin1(block);
    const QString laufwerkFragen = "Get " + block_ + " org.freedesktop.UDisks2.Block.Drive";
    const QString eingehängtFragen = "Get " + block_ + " org.freedesktop.UDisks2.Filesystem.MountPoints";
    struct Fall {
        const char* zustand;
        bool erfolg;
        QStringList aufrufe;
        QString grund;
    };
    const Fall fälle[] = {
        {"leer", true, {laufwerkFragen, eingehängtFragen, "Eject " + drive_}, {}},
        {"eingehängt", true, {laufwerkFragen, eingehängtFragen, "Unmount " + block_, "Eject " + drive_}, {}},
        {"belegt",
         false,
         {laufwerkFragen, eingehängtFragen, "Unmount " + block_},
         QStringLiteral("Aushängen nicht möglich: Das Laufwerk wird noch benutzt.")},
        {"verweigert",
         false,
         {laufwerkFragen, eingehängtFragen, "Eject " + drive_},
         QStringLiteral("Auswerfen nicht möglich: Die Anmeldung wurde abgebrochen.")},
    };
    for (const Fall& fall : fälle) {
        SCOPED_TRACE(fall.zustand);
        // Removing the record first keeps calls from the previous case out of this one.
        QFile::remove(m_protokoll);
        ASSERT_TRUE(m_dienst.starten({QString::fromUtf8(fall.zustand), m_protokoll}));
        LinuxLaufwerke laufwerke;
        QString grund;
        EXPECT_EQ(laufwerke.auswerfen(QStringLiteral("/dev/srwexa0"), &grund), fall.erfolg);
        EXPECT_EQ(grund.toStdString(), fall.grund.toStdString());
        EXPECT_EQ(aufrufe().join('\n').toStdString(), fall.aufrufe.join('\n').toStdString());
        m_dienst.beenden();
    }
}

TEST_F(LaufwerkeDBus, OhneUDisksWirdDasLaufwerkSelbstGeöffnet) {
    QFile::remove(m_protokoll);
    ASSERT_TRUE(m_dienst.starten({QStringLiteral("leer"), m_protokoll}));
    LinuxLaufwerke laufwerke;
    QString grund;
    // A drive the service does not know: the device file is opened directly.
    EXPECT_FALSE(laufwerke.auswerfen(QStringLiteral("/dev/srwexa9"), &grund));
    EXPECT_EQ(grund.toStdString(), "Das Laufwerk wurde nicht gefunden.");
    EXPECT_EQ(aufrufe().size(), 1);
    m_dienst.beenden();

    // No service at all.
    grund.clear();
    EXPECT_FALSE(laufwerke.auswerfen(QStringLiteral("/dev/srwexa0"), &grund));
    EXPECT_EQ(grund.toStdString(), "Das Laufwerk wurde nicht gefunden.");
    EXPECT_EQ(aufrufe().size(), 1);
}

} // namespace
