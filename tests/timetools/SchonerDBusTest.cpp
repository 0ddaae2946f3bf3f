// The Linux screen saver switch against a stand-in service on a bus of its
// own: the test never touches the desktop it runs on.
#include "platform/linux/LinuxZeitdienste.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using wexa::plattform::DBusBildschirmschoner;

namespace {

class SchonerDBus : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) return;
        s_verzeichnis = new QTemporaryDir;
        s_bus = new QProcess;
        s_bus->start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
             QStringLiteral("--address=unix:path=") + s_verzeichnis->filePath(QStringLiteral("bus"))});
        if (!s_bus->waitForReadyRead(10000)) return;
        // Before the program's first use of the session bus, which reads the address once.
        qputenv("DBUS_SESSION_BUS_ADDRESS", s_bus->readLine().trimmed());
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
        if (!s_bus || s_bus->state() != QProcess::Running || !QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "kein dbus-daemon";
        m_protokoll = s_verzeichnis->filePath(QStringLiteral("schoner-%1.txt").arg(++s_nummer));
    }
    void TearDown() override { dienstBeenden(); }

    void dienstStarten(bool ablehnen = false) {
        QStringList argumente{m_protokoll};
        if (ablehnen) argumente << QStringLiteral("ablehnen");
        m_dienst.start(QStringLiteral(ATTRAPPE), argumente);
        ASSERT_TRUE(m_dienst.waitForStarted());
        QElapsedTimer uhr;
        uhr.start();
        while (!QDBusConnection::sessionBus().interface()->isServiceRegistered(
            QStringLiteral("org.freedesktop.ScreenSaver"))) {
            ASSERT_LT(uhr.elapsed(), 10000) << "Attrappe meldet sich nicht an";
            QThread::msleep(20);
        }
    }
    void dienstBeenden() {
        if (m_dienst.state() != QProcess::NotRunning) {
            m_dienst.kill();
            m_dienst.waitForFinished();
        }
    }
    QStringList aufrufe() const {
        QFile f(m_protokoll);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    static inline QProcess* s_bus = nullptr;
    static inline QTemporaryDir* s_verzeichnis = nullptr;
    static inline int s_nummer = 0;
    QString m_protokoll;
    QProcess m_dienst;
};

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

TEST_F(SchonerDBus, eineNochGehalteneHemmungGehtMitDemObjekt) {
    dienstStarten();
    {
        DBusBildschirmschoner schoner;
        ASSERT_TRUE(schoner.SetScreenSaveActive(false));
    }
    EXPECT_EQ(aufrufe(),
              (QStringList{QStringLiteral("Inhibit Wexa Countdown läuft"), QStringLiteral("UnInhibit 41")}));
}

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
