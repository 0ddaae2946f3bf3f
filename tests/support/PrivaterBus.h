#pragma once
// A dbus-daemon of the test's own for the back ends that talk to desktop or
// system services, and a stand-in service process on it: a test never
// reaches the buses of the machine it runs on.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace wexa::test {

class PrivaterBus {
public:
    enum class Art { Sitzung, System };

    // Starts the daemon (with the session policy, so a stand-in may own any
    // name) and points the program's session or system bus at it. Must come
    // before the program's first use of that bus, which reads the address once.
    explicit PrivaterBus(Art art) : m_art(art) {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty()) return;
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1"),
                        QStringLiteral("--address=unix:path=") + m_ordner.filePath(QStringLiteral("bus"))});
        if (!m_daemon.waitForReadyRead(10000)) return;
        qputenv(art == Art::System ? "DBUS_SYSTEM_BUS_ADDRESS" : "DBUS_SESSION_BUS_ADDRESS",
                m_daemon.readLine().trimmed());
    }
    ~PrivaterBus() {
        m_daemon.kill();
        m_daemon.waitForFinished();
    }
    PrivaterBus(const PrivaterBus&) = delete;
    PrivaterBus& operator=(const PrivaterBus&) = delete;

    QDBusConnection verbindung() const {
        return m_art == Art::System ? QDBusConnection::systemBus() : QDBusConnection::sessionBus();
    }
    // False where the machine has no dbus-daemon: the test is then skipped.
    bool läuft() const { return m_daemon.state() == QProcess::Running && verbindung().isConnected(); }
    // A path in the bus's temporary folder, for the stand-ins' call records.
    QString datei(const QString& name) const { return m_ordner.filePath(name); }
    bool angemeldet(const QString& dienst) const {
        return verbindung().interface()->isServiceRegistered(dienst);
    }

private:
    Art m_art;
    QTemporaryDir m_ordner;
    QProcess m_daemon;
};

// A stand-in service: started with its arguments, ready once it owns its name
// on the bus; ended (and its name gone) on `beenden` or destruction.
class Attrappe {
public:
    Attrappe(const PrivaterBus& bus, QString programm, QString dienst)
        : m_bus(bus), m_programm(std::move(programm)), m_dienst(std::move(dienst)) {}
    ~Attrappe() { beenden(); }

    // False when it did not own its name within ten seconds.
    bool starten(const QStringList& argumente) {
        m_prozess.start(m_programm, argumente);
        if (!m_prozess.waitForStarted()) return false;
        return warten([this] { return m_bus.angemeldet(m_dienst); });
    }
    void beenden() {
        if (m_prozess.state() == QProcess::NotRunning) return;
        m_prozess.kill();
        m_prozess.waitForFinished();
        warten([this] { return !m_bus.angemeldet(m_dienst); });
    }

private:
    template <typename Bedingung> static bool warten(Bedingung bedingung) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bedingung()) {
            if (uhr.elapsed() > 10000) return false;
            QThread::msleep(20);
        }
        return true;
    }

    const PrivaterBus& m_bus;
    QString m_programm, m_dienst;
    QProcess m_prozess;
};

} // namespace wexa::test
