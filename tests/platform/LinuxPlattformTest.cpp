#include "platform/linux/LinuxPlattform.h"
#include "core/Zeitgeber.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace wexa;
using namespace wexa::plattform;

namespace {
// Sets an environment variable for one test and restores it after.
class Umgebung {
public:
    Umgebung(const char* name, const QByteArray& wert)
        : m_name(name), m_alt(qgetenv(name)), m_war(qEnvironmentVariableIsSet(name)) {
        qputenv(name, wert);
    }
    ~Umgebung() {
        if (m_war)
            qputenv(m_name, m_alt);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    QByteArray m_alt;
    bool m_war;
};
} // namespace

TEST(LinuxSystem, benutzerUndComputername) {
    LinuxSystem s;
    EXPECT_FALSE(s.GetUserName().isEmpty());
    {
        Umgebung u("COMPUTERNAME", "BUERO-7");
        EXPECT_EQ(s.ComputerName(), QStringLiteral("BUERO-7"));
    }
    {
        Umgebung u("COMPUTERNAME", "");
        EXPECT_FALSE(s.ComputerName().isEmpty());
    }
    // The folder of the test executable itself.
    EXPECT_EQ(s.Programmordner(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
}

// Where the program keeps its files: beside a copy run from a writable
// folder, else (not writable, or the bin folder of an installation) in a
// folder of the user's own that the first start creates.
TEST(LinuxSystem, DateiordnerEinerKopieUndEinerInstallation) {
    QTemporaryDir dir;
    const QString daten = dir.path() + QStringLiteral("/daten");
    const QString kopie = dir.path() + QStringLiteral("/wexa");
    const QString bin = dir.path() + QStringLiteral("/usr/bin");
    ASSERT_TRUE(QDir().mkpath(kopie) && QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/usr/share/applications")));

    EXPECT_EQ(LinuxSystem::dateiordner(kopie, true, daten), kopie);
    EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("/Wexa")));
    // A bin folder without the desktop entry beside it is just a folder.
    EXPECT_EQ(LinuxSystem::dateiordner(bin, true, daten), bin);

    EXPECT_EQ(LinuxSystem::dateiordner(kopie, false, daten), daten + QStringLiteral("/Wexa"));
    EXPECT_TRUE(QFileInfo(daten + QStringLiteral("/Wexa")).isDir());

    QFile eintrag(dir.path() + QStringLiteral("/usr/share/applications/" WEXA_APP_ID ".desktop"));
    ASSERT_TRUE(eintrag.open(QIODevice::WriteOnly));
    eintrag.close();
    EXPECT_EQ(LinuxSystem::dateiordner(bin, true, daten), daten + QStringLiteral("/Wexa"));
    // The running test binary: its own, writable build folder.
    LinuxSystem s;
    EXPECT_EQ(s.Programmdatei(), QDir::cleanPath(QCoreApplication::applicationFilePath()));
}

TEST(LinuxSystem, eineSperreJeProgrammordnerNameUndBenutzer) {
    QTemporaryDir laufzeit;
    Umgebung u("XDG_RUNTIME_DIR", laufzeit.path().toUtf8());
    const QString a = LinuxSystem::sperrdatei(QStringLiteral("/opt/wexa"), QStringLiteral("Wexa"));
    EXPECT_NE(a, LinuxSystem::sperrdatei(QStringLiteral("/home/x/wexa"), QStringLiteral("Wexa")));
    // The updater copy beside it is another program.
    EXPECT_NE(a, LinuxSystem::sperrdatei(QStringLiteral("/opt/wexa"), QStringLiteral("WexaBeta")));
    EXPECT_TRUE(a.startsWith(laufzeit.path()));
    EXPECT_TRUE(a.contains(QString::number(geteuid())));

    LinuxSystem zweite;
    {
        LinuxSystem erste;
        EXPECT_FALSE(erste.PrevInstance()); // takes the lock
        EXPECT_FALSE(erste.PrevInstance()); // asking again does not find itself
        EXPECT_TRUE(zweite.PrevInstance());

        // The newcomer calls the running one over the channel beside the lock.
        int rufe = 0;
        erste.beiInstanzRuf([&rufe] { ++rufe; });
        EXPECT_TRUE(zweite.ErsteInstanzRufen());
        for (int i = 0; i < 200 && rufe == 0; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        EXPECT_EQ(rufe, 1);
    }
    // Nobody holds the lock or answers any more.
    EXPECT_FALSE(zweite.ErsteInstanzRufen());
    EXPECT_FALSE(zweite.PrevInstance());
}

// The lock must sit where no other user can put a file first: a lock in the
// shared /tmp under a guessable name let anyone keep Wexa from starting.
TEST(LinuxSystem, sperreNurInEinemPrivatenOrdner) {
    QTemporaryDir wurzel;
    const QString laufzeit = wurzel.path() + QStringLiteral("/laufzeit");
    const QString cache = wurzel.path() + QStringLiteral("/cache");
    const QString verweis = wurzel.path() + QStringLiteral("/verweis");
    QDir().mkpath(laufzeit);
    QDir().mkpath(cache + QStringLiteral("/Wexa"));
    ::chmod(QFile::encodeName(cache + QStringLiteral("/Wexa")).constData(), 0777);
    QFile::link(laufzeit, verweis);
    Umgebung c("XDG_CACHE_HOME", cache.toUtf8());
    const QString imCache = cache + QStringLiteral("/Wexa");

    struct Fall {
        const char* name;
        QByteArray laufzeit;
        int modus;
        QString erwartet;
    } fälle[] = {
        {"eigener privater Laufzeitordner", laufzeit.toUtf8(), 0700, laufzeit},
        {"für alle beschreibbar", laufzeit.toUtf8(), 01777, imCache},
        {"für die Gruppe lesbar", laufzeit.toUtf8(), 0750, imCache},
        {"Verweis auf einen privaten Ordner", verweis.toUtf8(), 0700, imCache},
        {"nicht gesetzt", QByteArray(), 0700, imCache},
        {"relativ", QByteArray("laufzeit"), 0700, imCache},
    };
    for (const Fall& f : fälle) {
        SCOPED_TRACE(f.name);
        ::chmod(QFile::encodeName(laufzeit).constData(), static_cast<mode_t>(f.modus));
        Umgebung u("XDG_RUNTIME_DIR", f.laufzeit);
        EXPECT_EQ(LinuxSystem::sperrordner(), f.erwartet);
        EXPECT_TRUE(LinuxSystem::sperrdatei(QStringLiteral("/opt/wexa"), QStringLiteral("Wexa"))
                        .startsWith(f.erwartet + QLatin1Char('/')));
    }
    // The cache folder was opened to everyone: it is closed again before use.
    EXPECT_EQ(QFileInfo(imCache).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                                  QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
              QFileDevice::Permissions());

    // Neither private: no lock file, and the program starts rather than refuse.
    QDir(imCache).removeRecursively();
    QFile::link(laufzeit, imCache);
    Umgebung u("XDG_RUNTIME_DIR", QByteArray());
    EXPECT_EQ(LinuxSystem::sperrordner(), QString());
    LinuxSystem s;
    EXPECT_FALSE(s.PrevInstance());
    EXPECT_FALSE(s.ErsteInstanzRufen());
}

TEST(LinuxStarter, startetMitArgumentlisteOhneShell) {
    QTemporaryDir dir;
    const QString ziel = dir.path() + QStringLiteral("/a b;$(touch x)");
    LinuxStarter starter;
    // The argument reaches the program as one word, shell characters and all.
    ASSERT_TRUE(starter.Shell(QStringLiteral("/usr/bin/touch"), {ziel}));
    for (int i = 0; i < 200 && !QFile::exists(ziel); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(ziel));
    EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/x")));
    EXPECT_FALSE(starter.Shell(QStringLiteral("/gibt/es/nicht"), {}));
}

TEST(LinuxUhr, zählerLaufenVorwärts) {
    LinuxUhr uhr;
    const qint64 t0 = uhr.GetTickCount(), q0 = uhr.QueryPerformanceCounter();
    uhr.Sleep(20);
    EXPECT_GE(uhr.GetTickCount() - t0, 19);
    EXPECT_GE((uhr.QueryPerformanceCounter() - q0) * 1000 / uhr.QueryPerformanceFrequency(), 19);
    const float t = uhr.Timer();
    EXPECT_GE(t, 0.0f);
    EXPECT_LT(t, 86400.0f);
}

TEST(Intervallkompensation, bleibtImRasterUndFängtÜberläufeAb) {
    const struct {
        quint16 basis;
        qint64 dauer;
        int erwartet;
    } fälle[] = {{500, 0, 500},   {500, 20, 480},  {500, 120, 380}, {500, 499, 1},
                 {500, 500, 500}, {500, 900, 500}, {500, -30, 500}, {0, 5, 1}};
    for (const auto& f : fälle)
        EXPECT_EQ(kompensiertesIntervall(f.basis, f.dauer), f.erwartet) << f.basis << " " << f.dauer;
}

// A risky question that pops up while the user types: the keyboard focus is
// on "Nein", so a Space typed on answers No; Enter still gives the default.
TEST(QtDialoge, fokusAufNeinEnterBleibtBeiJa) {
    struct Fall {
        int stil;
        Qt::Key taste;
        int antwort;
    };
    const Fall fälle[] = {
        {vbYesNo | fokusAufLetztemKnopf, Qt::Key_Space, vbNo},
        {vbYesNo | fokusAufLetztemKnopf, Qt::Key_Return, vbYes},
        {vbYesNo, Qt::Key_Space, vbYes},
    };
    QtDialoge dialoge;
    for (const Fall& f : fälle) {
        bool fokusAufNein = false;
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            QWidget* ziel = box->focusWidget();
            ASSERT_NE(ziel, nullptr);
            fokusAufNein = ziel == box->button(QMessageBox::No);
            QKeyEvent drücken(QEvent::KeyPress, f.taste, Qt::NoModifier,
                              f.taste == Qt::Key_Space ? " " : "\r");
            QKeyEvent loslassen(QEvent::KeyRelease, f.taste, Qt::NoModifier,
                                f.taste == Qt::Key_Space ? " " : "\r");
            QApplication::sendEvent(ziel, &drücken);
            QApplication::sendEvent(ziel, &loslassen);
            // A key that answered nothing must not leave the test hanging.
            QTimer::singleShot(0, box, [box] { box->done(-1); });
        });
        EXPECT_EQ(dialoge.MsgBox(QStringLiteral("Wirklich?"), f.stil, QStringLiteral("Frage")), f.antwort)
            << f.stil << " " << f.taste;
        EXPECT_EQ(fokusAufNein, (f.stil & fokusAufLetztemKnopf) != 0) << f.stil;
    }
}
