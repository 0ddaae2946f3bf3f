// The media player over MPRIS against stand-in players on a session bus of
// the test's own, and the volume through libpulse against a private sound
// server with a null sink: nothing here reaches the machine's own player,
// bus or speakers.
#include "platform/linux/LinuxMediendienste.h"

#include "support/PrivaterBus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using namespace wexa::plattform;
using wexa::test::Attrappe;
using wexa::test::PrivaterBus;

namespace {

class Mpris : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_bus = new PrivaterBus(PrivaterBus::Art::Sitzung); }
    static void TearDownTestSuite() {
        delete s_bus;
        s_bus = nullptr;
    }
    void SetUp() override {
        if (!s_bus->läuft()) GTEST_SKIP() << "kein dbus-daemon";
    }
    // A stand-in player; its calls go to its own record.
    Attrappe& spieler(const QString& name, const QString& status,
                      const QString& titel = QStringLiteral("Lied"), const QString& url = {},
                      bool kannBeenden = true, bool stumm = false) {
        m_spieler.push_back(std::make_unique<Attrappe>(*s_bus, QStringLiteral(MPRIS_ATTRAPPE),
                                                       QStringLiteral("org.mpris.MediaPlayer2.") + name));
        QStringList a{
            name,           status, titel, url, kannBeenden ? QStringLiteral("ja") : QStringLiteral("nein"),
            protokoll(name)};
        if (stumm) a << QStringLiteral("stumm");
        // A failed start only marks the test failed; the reference is still returned.
        EXPECT_TRUE(m_spieler.back()->starten(a));
        return *m_spieler.back();
    }
    QString protokoll(const QString& name) const { return s_bus->datei(name + QStringLiteral(".txt")); }
    QStringList aufrufe(const QString& name) const {
        QFile f(protokoll(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QStringList z = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Property reads made while searching are dropped, so only the commands sent to the player
        // remain.
        z.removeIf([](const QString& s) { return s.startsWith(QLatin1String("GetAll")); });
        return z;
    }
    // The bus and its folder outlive single tests, so ending the players and removing the records
    // of a, b and c gives the next test a clean start.
    void TearDown() override {
        m_spieler.clear();
        for (const char* n : {"a", "b", "c"})
            QFile::remove(protokoll(QString::fromLatin1(n)));
    }

    static inline PrivaterBus* s_bus = nullptr;
    std::vector<std::unique_ptr<Attrappe>> m_spieler;
    MprisSpieler mpris;
};

// With no player on the bus, finden fails and so does any command.
TEST_F(Mpris, OhneSpielerWirdKeinerGefunden) {
    EXPECT_FALSE(mpris.finden());
    EXPECT_FALSE(mpris.senden(Medienspieler::Befehl::Abspielen));
}

// b plays while a is paused, so b is chosen. All five commands arrive at b in order as the MPRIS
// method names, and a receives none.
TEST_F(Mpris, DerSpielendeVorDemPausiertenUndBefehleErreichenIhn) {
    spieler(QStringLiteral("a"), QStringLiteral("Paused"));
    spieler(QStringLiteral("b"), QStringLiteral("Playing"), QStringLiteral("Zweites Lied"));
    ASSERT_TRUE(mpris.finden());
    EXPECT_EQ(mpris.dienst(), QStringLiteral("org.mpris.MediaPlayer2.b"));
    EXPECT_TRUE(mpris.spielt());
    EXPECT_EQ(mpris.titel(), QStringLiteral("Zweites Lied"));
    for (auto b : {Medienspieler::Befehl::Pause, Medienspieler::Befehl::Weiter, Medienspieler::Befehl::Zurück,
                   Medienspieler::Befehl::Stopp, Medienspieler::Befehl::Abspielen})
        EXPECT_TRUE(mpris.senden(b));
    EXPECT_EQ(aufrufe(QStringLiteral("b")), (QStringList{"Pause", "Next", "Previous", "Stop", "Play"}));
    EXPECT_TRUE(aufrufe(QStringLiteral("a")).isEmpty());
}

// Without a title, the last part of the URL is used with its percent escapes decoded. With neither
// title nor URL, the name of player c is used. Beenden arrives as Quit.
TEST_F(Mpris, TitelAusDerAdresseOderDemNamenUndBeenden) {
    spieler(QStringLiteral("a"), QStringLiteral("Stopped"), {},
            QStringLiteral("file:///musik/Lied%20eins.ogg"), false);
    ASSERT_TRUE(mpris.finden());
    EXPECT_FALSE(mpris.spielt());
    EXPECT_EQ(mpris.titel(), QStringLiteral("Lied eins.ogg"));
    EXPECT_FALSE(mpris.kannBeenden());
    m_spieler.clear();
    spieler(QStringLiteral("c"), QStringLiteral("Stopped"), {}, {}, true);
    ASSERT_TRUE(mpris.finden());
    EXPECT_EQ(mpris.titel(), QStringLiteral("Attrappe c"));
    EXPECT_TRUE(mpris.kannBeenden());
    EXPECT_TRUE(mpris.senden(Medienspieler::Befehl::Beenden));
    EXPECT_EQ(aufrufe(QStringLiteral("c")), QStringList{"Quit"});
}

// Player a hangs although started as Playing. The search must give up on it within the frist limit
// and still pick b, bounded here by three times frist.
TEST_F(Mpris, EinHaengenderSpielerHaeltHoechstensEineFristAuf) {
    spieler(QStringLiteral("a"), QStringLiteral("Playing"), {}, {}, true, true);
    spieler(QStringLiteral("b"), QStringLiteral("Stopped"));
    QElapsedTimer uhr;
    uhr.start();
    ASSERT_TRUE(mpris.finden());
    EXPECT_LT(uhr.elapsed(), 3 * MprisSpieler::frist);
    EXPECT_EQ(mpris.dienst(), QStringLiteral("org.mpris.MediaPlayer2.b"));
}

// A sound server of the test's own with a null sink.
class Pulse : public ::testing::Test {
protected:
    // Skipped where pulseaudio is not installed.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty())
            GTEST_SKIP() << "kein pulseaudio";
        const QString sockel = m_ordner.filePath(QStringLiteral("native"));
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        // HOME and XDG_RUNTIME_DIR point at the temporary folder, so the server's state and socket
        // stay out of the user's own.
        umgebung.insert(QStringLiteral("HOME"), m_ordner.path());
        umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_ordner.path());
        m_server.setProcessEnvironment(umgebung);
        // -n skips the default configuration. The server stays in the foreground so QProcess can
        // kill it, never exits when idle, and loads only a null sink plus the native protocol on
        // the private socket with anonymous access.
        m_server.start(QStringLiteral("pulseaudio"),
                       {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
                        QStringLiteral("--exit-idle-time=-1"), QStringLiteral("-L"),
                        QStringLiteral("module-null-sink"), QStringLiteral("-L"),
                        QStringLiteral("module-native-protocol-unix socket=") + sockel +
                            QStringLiteral(" auth-anonymous=1")});
        ASSERT_TRUE(m_server.waitForStarted());
        // PULSE_SERVER steers libpulse in this process to the private server, and pactl started
        // later inherits it.
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + sockel).toUtf8());
        QElapsedTimer uhr;
        uhr.start();
        // The server needs time to open its socket, so reading is polled every 50 ms for up to 10
        // s until it answers.
        while (!laut.lesen() && uhr.elapsed() < 10000)
            QThread::msleep(50);
    }
    void TearDown() override {
        qunsetenv("PULSE_SERVER");
        // Killing and waiting frees the socket folder before the next test starts its own server.
        m_server.kill();
        m_server.waitForFinished();
    }
    // The volume as the server's own tool reads it back.
    QString pactl() {
        QProcess p;
        p.start(QStringLiteral("pactl"),
                {QStringLiteral("get-sink-volume"), QStringLiteral("@DEFAULT_SINK@")});
        p.waitForFinished();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    QTemporaryDir m_ordner;
    QProcess m_server;
    PulseLautstaerke laut;
};

// A fresh null sink reads 100. Setting 52 reads back 52 through libpulse and, where pactl exists,
// in its output. Setting 0 reads back exactly 0.
TEST_F(Pulse, LautstaerkeDerStandardausgabeLesenUndSetzen) {
    ASSERT_TRUE(laut.lesen());
    EXPECT_NEAR(*laut.lesen(), 100.0, 0.01);
    ASSERT_TRUE(laut.setzen(52));
    EXPECT_NEAR(*laut.lesen(), 52.0, 0.01);
    if (!QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty()) {
        EXPECT_TRUE(pactl().contains(QStringLiteral(" 52%"))) << pactl().toStdString();
    }
    ASSERT_TRUE(laut.setzen(0));
    EXPECT_EQ(*laut.lesen(), 0.0);
}

// The socket path does not exist, so reading and setting both fail. Both must return within three
// times frist, so a missing server cannot block.
TEST(PulseOhneServer, OhneServerKeinWertUndKeinHaengen) {
    qputenv("PULSE_SERVER", "unix:/nonexistent/wexa-native");
    PulseLautstaerke laut;
    QElapsedTimer uhr;
    uhr.start();
    EXPECT_FALSE(laut.lesen());
    EXPECT_FALSE(laut.setzen(10));
    EXPECT_LT(uhr.elapsed(), 3 * PulseLautstaerke::frist);
    // Unsetting the variable keeps the bogus server from reaching later tests.
    qunsetenv("PULSE_SERVER");
}

} // namespace
