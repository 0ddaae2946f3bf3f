// The Linux screen saver switch against a stand-in service on a bus of its
// own: the test never touches the desktop it runs on.
#include "platform/linux/LinuxZeitdienste.h"

#include "support/PrivaterBus.h"

#include <QFile>
#include <gtest/gtest.h>

using wexa::plattform::DBusBildschirmschoner;
using wexa::test::Attrappe;
using wexa::test::PrivaterBus;

namespace {

// Fixture with one private session bus for the whole suite and, per test, an Attrappe service
// registered as org.freedesktop.ScreenSaver that writes each call it receives as a line of its own
// log file.
class SchonerDBus : public ::testing::Test {
protected:
    // m_dienst dereferences s_bus in its member initializer, so the bus must exist before any
    // fixture is constructed, which SetUpTestSuite ensures.
    static void SetUpTestSuite() { s_bus = new PrivaterBus(PrivaterBus::Art::Sitzung); }
    static void TearDownTestSuite() {
        delete s_bus;
        s_bus = nullptr;
    }

    void SetUp() override {
        // With no running dbus-daemon every test is skipped instead of failing.
        if (!s_bus->läuft()) GTEST_SKIP() << "kein dbus-daemon";
        // s_nummer counts across the whole suite, so the logs are schoner-1.txt, schoner-2.txt and
        // so on, and no test reads calls left by an earlier one.
        m_protokoll = s_bus->datei(QStringLiteral("schoner-%1.txt").arg(++s_nummer));
    }

    // With ablehnen the extra argument "ablehnen" goes to the Attrappe, and the last test then
    // expects an AccessDenied error.
    void dienstStarten(bool ablehnen = false) {
        QStringList argumente{m_protokoll};
        if (ablehnen) argumente << QStringLiteral("ablehnen");
        ASSERT_TRUE(m_dienst.starten(argumente)) << "Attrappe meldet sich nicht an";
    }
    // A log file that does not exist gives an empty list, and blank lines are dropped, so the
    // comparisons see only real calls.
    QStringList aufrufe() const {
        QFile f(m_protokoll);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static inline PrivaterBus* s_bus = nullptr;
    static inline int s_nummer = 0;
    QString m_protokoll;
    Attrappe m_dienst{*s_bus, QStringLiteral(ATTRAPPE), QStringLiteral("org.freedesktop.ScreenSaver")};
};

// The second SetScreenSaveActive(false) still returns true, but the log must hold exactly one
// Inhibit and one UnInhibit line, so an object that is already inhibited makes no second Inhibit
// call.
TEST_F(SchonerDBus, ausschaltenHemmtUndEinschaltenGibtFrei) {
    dienstStarten();
    DBusBildschirmschoner schoner;
    bool aktiv = false;
    ASSERT_TRUE(schoner.GetScreenSaveActive(aktiv));
    EXPECT_TRUE(aktiv);
    ASSERT_TRUE(schoner.SetScreenSaveActive(false)) << schoner.letzterFehler().toStdString();
    ASSERT_TRUE(schoner.GetScreenSaveActive(aktiv));
    EXPECT_FALSE(aktiv);
    EXPECT_TRUE(schoner.SetScreenSaveActive(false)); // already off: no second inhibition
    ASSERT_TRUE(schoner.SetScreenSaveActive(true)) << schoner.letzterFehler().toStdString();
    ASSERT_TRUE(schoner.GetScreenSaveActive(aktiv));
    EXPECT_TRUE(aktiv);
    EXPECT_EQ(aufrufe(),
              (QStringList{QStringLiteral("Inhibit Wexa Countdown läuft"), QStringLiteral("UnInhibit 41")}));
}

// The object is destroyed while its inhibition is still held, and the expected UnInhibit line
// shows that destruction releases it.
TEST_F(SchonerDBus, eineNochGehalteneHemmungGehtMitDemObjekt) {
    dienstStarten();
    {
        DBusBildschirmschoner schoner;
        ASSERT_TRUE(schoner.SetScreenSaveActive(false));
    }
    EXPECT_EQ(aufrufe(),
              (QStringList{QStringLiteral("Inhibit Wexa Countdown läuft"), QStringLiteral("UnInhibit 41")}));
}

// First with no service on the bus, then with one that refuses: each time the set fails,
// letzterFehler says why, and GetScreenSaveActive still reports the screen saver as active.
TEST_F(SchonerDBus, ohneDienstOderAbgelehntBleibtEsBeimAltenZustand) {
    DBusBildschirmschoner schoner;
    EXPECT_FALSE(schoner.SetScreenSaveActive(false));
    EXPECT_FALSE(schoner.letzterFehler().isEmpty());
    bool aktiv = false;
    ASSERT_TRUE(schoner.GetScreenSaveActive(aktiv));
    EXPECT_TRUE(aktiv);

    dienstStarten(true);
    EXPECT_FALSE(schoner.SetScreenSaveActive(false));
    EXPECT_TRUE(schoner.letzterFehler().contains(QStringLiteral("AccessDenied")))
        << schoner.letzterFehler().toStdString();
    ASSERT_TRUE(schoner.GetScreenSaveActive(aktiv));
    EXPECT_TRUE(aktiv);
}

} // namespace
