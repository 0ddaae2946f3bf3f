#include "LinuxTraydienste.h"

#include <QCollator>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace wexa::plattform {

QStringList LinuxLaufwerke::laufwerkeAusInfo(const QByteArray& info) {
    QStringList geräte;
    for (const QByteArray& zeile : info.split('\n')) {
        if (!zeile.startsWith("drive name:")) continue;
        const QList<QByteArray> namen = zeile.mid(int(qstrlen("drive name:"))).simplified().split(' ');
        for (const QByteArray& name : namen)
            if (!name.isEmpty() && !name.contains('/'))
                geräte << QStringLiteral("/dev/") + QString::fromLatin1(name);
        break;
    }
    // The kernel lists the newest drive first; sr0 before sr1 before sr10.
    QCollator natürlich;
    natürlich.setNumericMode(true);
    std::sort(geräte.begin(), geräte.end(), natürlich);
    return geräte;
}

QStringList LinuxLaufwerke::optischeLaufwerke() {
    QFile f(QStringLiteral("/proc/sys/dev/cdrom/info"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return laufwerkeAusInfo(f.readAll());
}

bool LinuxLaufwerke::auswerfen(const QString& gerät, QString* fehler) {
    // Non-blocking, so an empty drive or one without a disc can still be opened.
    const int fd = ::open(QFile::encodeName(gerät).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (fehler) *fehler = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int ergebnis = ::ioctl(fd, CDROMEJECT, 0);
    const int fehlernummer = errno;
    ::close(fd);
    if (ergebnis != 0) {
        if (fehler) *fehler = QString::fromLocal8Bit(std::strerror(fehlernummer));
        return false;
    }
    return true;
}

} // namespace wexa::plattform
