#include "LinuxPlattform.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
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

QString LinuxSystem::sperrdatei(const QString& programmordner) {
    QString ordner = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (ordner.isEmpty()) ordner = QDir::tempPath();
    const QByteArray kennung =
        QCryptographicHash::hash(programmordner.toUtf8(), QCryptographicHash::Sha1).toHex();
    return ordner +
           QStringLiteral("/wexa-%1-%2.lock").arg(geteuid()).arg(QString::fromLatin1(kennung.left(16)));
}

bool LinuxSystem::PrevInstance() {
    if (m_sperre) return false; // we hold the lock ourselves
    auto sperre = std::make_unique<QLockFile>(sperrdatei(Programmordner()));
    sperre->setStaleLockTime(0); // a dead holder is detected by its PID, never by age
    if (sperre->tryLock(0)) {
        m_sperre = std::move(sperre);
        return false;
    }
    return sperre->error() == QLockFile::LockFailedError;
}

} // namespace wexa::plattform
