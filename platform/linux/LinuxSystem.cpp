#include "LinuxPlattform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wexa::plattform {

QString LinuxSystem::GetUserName() const {
    const passwd* pw = getpwuid(geteuid());
    if (!pw || !pw->pw_name) return {};
    return QString::fromLocal8Bit(pw->pw_name);
}

QString LinuxSystem::ComputerName() const {
    const QString ausUmgebung = qEnvironmentVariable("COMPUTERNAME");
    if (!ausUmgebung.isEmpty()) return ausUmgebung;
    return QSysInfo::machineHostName();
}

// /proc/self/exe names the real file even when started through a link.
QString LinuxSystem::Programmdatei() const {
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return QDir::cleanPath(exe.isEmpty() ? QCoreApplication::applicationFilePath() : exe);
}

QString LinuxSystem::Programmordner() const {
    if (m_programmordner.isEmpty()) {
        const QString exeOrdner = QFileInfo(Programmdatei()).absolutePath();
        m_programmordner = dateiordner(exeOrdner, QFileInfo(exeOrdner).isWritable(),
                                       QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    }
    return m_programmordner;
}

QString LinuxSystem::dateiordner(const QString& exeOrdner, bool beschreibbar, const QString& datenordner) {
    // The package puts the program into <prefix>/bin and its desktop entry
    // into <prefix>/share/applications; such a copy never keeps files beside
    // itself, not even when run by root.
    const bool installiert =
        QFileInfo::exists(exeOrdner + QStringLiteral("/../share/applications/" WEXA_APP_ID ".desktop"));
    if (beschreibbar && !installiert) return QDir::cleanPath(exeOrdner);
    const QString ordner = QDir::cleanPath(datenordner + QStringLiteral("/Wexa"));
    QDir().mkpath(ordner);
    return ordner;
}

QString LinuxSystem::Programmname() const {
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return exe.fileName().isEmpty() ? QCoreApplication::applicationName() : exe.completeBaseName();
}

QString LinuxSystem::Befehlszeile() const {
    return QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
}

namespace {

// A folder only this user can enter and write, and no link to one.
bool privat(const QString& ordner) {
    struct stat info {};
    if (lstat(QFile::encodeName(ordner).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

} // namespace

QString LinuxSystem::sperrordner() {
    const QString laufzeit = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(laufzeit) && privat(laufzeit)) return QDir::cleanPath(laufzeit);
    // Never the shared /tmp: a lock there has a name anyone can guess, and
    // another user holding it would keep Wexa from starting. The user's own
    // cache folder instead; it may be a network home shared by several
    // computers, so the lock's name carries the host.
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cache)) cache = QDir::homePath() + QStringLiteral("/.cache");
    const QString ordner = QDir::cleanPath(cache + QStringLiteral("/Wexa"));
    QDir().mkpath(ordner);
    ::chmod(QFile::encodeName(ordner).constData(), 0700);
    return privat(ordner) ? ordner : QString();
}

QString LinuxSystem::sperrdatei(const QString& programmordner, const QString& programmname) {
    const QString ordner = sperrordner();
    if (ordner.isEmpty()) return {};
    // Folder and name: the updater copy runs from the same folder under
    // another name, and the two must not take each other for a second start.
    const QByteArray kennung =
        QCryptographicHash::hash(QSysInfo::machineHostName().toUtf8() + '\0' + programmordner.toUtf8() +
                                     '\0' + programmname.toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex();
    return ordner +
           QStringLiteral("/wexa-%1-%2.lock").arg(geteuid()).arg(QString::fromLatin1(kennung.left(16)));
}

QString LinuxSystem::kanal(const QString& sperrdatei) {
    QString pfad = sperrdatei;
    pfad.chop(QStringLiteral(".lock").size());
    return pfad + QStringLiteral(".kanal");
}

bool LinuxSystem::PrevInstance() {
    if (m_sperre) return false; // we hold the lock ourselves
    const QString datei = sperrdatei(Programmordner(), Programmname());
    if (datei.isEmpty()) {
        // Without a private folder there is no safe lock: run rather than refuse.
        qWarning("Wexa: kein privater Ordner für die Instanzsperre, Start ohne Sperre");
        return false;
    }
    auto sperre = std::make_unique<QLockFile>(datei);
    sperre->setStaleLockTime(0); // a dead holder is detected by its PID, never by age
    if (!sperre->tryLock(0)) return sperre->error() == QLockFile::LockFailedError;
    m_sperre = std::move(sperre);

    // Only the lock holder listens, so a socket file left by a holder that
    // died can go.
    const QString pfad = kanal(datei);
    QLocalServer::removeServer(pfad);
    m_kanal = std::make_unique<QLocalServer>();
    m_kanal->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_kanal->listen(pfad)) {
        m_kanal.reset();
        return false;
    }
    QObject::connect(m_kanal.get(), &QLocalServer::newConnection, m_kanal.get(), [this] {
        while (QLocalSocket* anrufer = m_kanal->nextPendingConnection()) {
            anrufer->disconnectFromServer();
            anrufer->deleteLater();
            if (m_ruf) m_ruf();
        }
    });
    return false;
}

bool LinuxSystem::instanzLäuft(const QString& programmname) const {
    if (programmname == Programmname() && m_sperre) return true;
    const QString datei = sperrdatei(Programmordner(), programmname);
    if (datei.isEmpty()) return false; // without a lock nobody waits for anybody
    QLockFile sperre(datei);
    sperre.setStaleLockTime(0);
    if (sperre.tryLock(0)) {
        sperre.unlock();
        return false;
    }
    return sperre.error() == QLockFile::LockFailedError;
}

bool LinuxSystem::ErsteInstanzRufen() {
    const QString datei = sperrdatei(Programmordner(), Programmname());
    if (datei.isEmpty()) return false;
    QLocalSocket verbindung;
    verbindung.connectToServer(kanal(datei));
    if (!verbindung.waitForConnected(2000)) return false;
    verbindung.disconnectFromServer();
    return true;
}

void LinuxSystem::beiInstanzRuf(std::function<void()> ruf) {
    m_ruf = std::move(ruf);
}

} // namespace wexa::plattform
