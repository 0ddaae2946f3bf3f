/*
 * Copies files for the update so that the target is replaced in one step. atomarKopieren checks
 * both ends for links and the source for existence, then streams the source into a hidden
 * temporary file beside the target. It verifies the byte count and, for programs, the ELF start,
 * syncs the file, sets mode and modification time, renames it over the target and syncs the
 * folder. Every failure returns false through melden with a classic error number from nummerZu,
 * and the temporary file removes itself unless the rename succeeded.
 */
#include "Dateikopie.h"

#include "platform/Dateiersatz.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wexa::update {

namespace {

// Always returns false, so each failure path is a single return; the report is skipped when no
// Kopierfehler is passed.
bool melden(Kopierfehler* fehler, int nummer, const QString& text) {
    if (fehler) *fehler = {nummer, text};
    return false;
}

// Maps errno to the numbers that Kopierfehler documents: a missing file gives 53, refused access
// gives 70, anything else gives 75.
int nummerZu(int systemfehler) {
    switch (systemfehler) {
    case ENOENT:
        return 53;
    case EACCES:
    case EPERM:
    case EROFS:
        return 70;
    default:
        return 75;
    }
}

QString systemtext(int nummer) {
    return QString::fromLocal8Bit(std::strerror(nummer));
}

constexpr char elfKennung[] = {'\x7f', 'E', 'L', 'F'};

} // namespace

bool istProgramm(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // A file shorter than four bytes reads fewer bytes and never matches.
    return f.read(4) == QByteArray(elfKennung, 4);
}

bool atomarKopieren(const QString& quelle, const QString& ziel, bool programm, qint64 größe,
                    Kopierfehler* fehler) {
    const QFileInfo q(quelle);
    if (q.isSymLink()) return melden(fehler, 75, quelle + QStringLiteral(" ist eine Verknüpfung"));
    if (plattform::istVerknüpfung(ziel))
        return melden(fehler, 75, ziel + QStringLiteral(" ist eine Verknüpfung"));
    if (!q.exists()) return melden(fehler, 53, quelle + QStringLiteral(" nicht gefunden"));
    if (!q.isFile()) return melden(fehler, 75, quelle + QStringLiteral(" ist keine Datei"));
    // The size is taken before reading, together with the time, so a change during the copy is
    // caught by the byte-count check.
    if (größe < 0) größe = q.size();
    const QDateTime geändert = q.lastModified();

    QFile ein(quelle);
    if (!ein.open(QIODevice::ReadOnly)) {
        const int e = errno;
        return melden(fehler, nummerZu(e), quelle + QStringLiteral(": ") + ein.errorString());
    }
    const QFileInfo z(ziel);
    // The temporary file sits in the target's folder, so the final rename never crosses a file
    // system; the leading dot hides it and XXXXXX makes the name unique.
    QTemporaryFile aus(z.absolutePath() + QStringLiteral("/.") + z.fileName() +
                       QStringLiteral(".XXXXXX.neu"));
    if (!aus.open()) {
        const int e = errno;
        return melden(fehler, nummerZu(e), z.absolutePath() + QStringLiteral(": ") + aus.errorString());
    }
    QByteArray puffer(256 * 1024, Qt::Uninitialized);
    qint64 kopiert = 0;
    bool anfangGeprüft = !programm;
    for (;;) {
        const qint64 n = ein.read(puffer.data(), puffer.size());
        if (n < 0) return melden(fehler, 75, quelle + QStringLiteral(": ") + ein.errorString());
        if (n == 0) break;
        if (!anfangGeprüft) {
            // Only the first chunk is checked, and only its first four bytes.
            if (n < 4 || std::memcmp(puffer.constData(), elfKennung, 4) != 0)
                return melden(fehler, 75, quelle + QStringLiteral(" ist kein Linux-Programm"));
            anfangGeprüft = true;
        }
        if (aus.write(puffer.constData(), n) != n) {
            const int e = errno;
            return melden(fehler, nummerZu(e), ziel + QStringLiteral(": ") + systemtext(e));
        }
        kopiert += n;
    }
    // A share that went away or a file that changed under the copy shows
    // up here: the copy is not the file the caller looked at.
    if (kopiert != größe)
        return melden(fehler, 75,
                      QStringLiteral("%1: %2 von %3 Bytes gelesen").arg(quelle).arg(kopiert).arg(größe));
    // An empty program source never reaches the check in the loop and is refused here.
    if (!anfangGeprüft) return melden(fehler, 75, quelle + QStringLiteral(" ist kein Linux-Programm"));
    if (!aus.flush() || ::fsync(aus.handle()) != 0) {
        const int e = errno;
        return melden(fehler, nummerZu(e), ziel + QStringLiteral(": ") + systemtext(e));
    }
    const QFileDevice::Permissions rechte =
        programm ? (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                    QFileDevice::ExeOther)
                 : (q.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    aus.close();
    // The time is set on the closed file: nothing written later can move it.
    const QByteArray temp = QFile::encodeName(aus.fileName());
    const qint64 ms = geändert.toMSecsSinceEpoch();
    // The access time is left as it is; the modification time is split into seconds and
    // nanoseconds, so 1234 ms gives {1, 234000000}.
    const timespec zeiten[2] = {{0, UTIME_OMIT}, {ms / 1000, (ms % 1000) * 1'000'000}};
    if (!aus.setPermissions(rechte) || ::utimensat(AT_FDCWD, temp.constData(), zeiten, 0) != 0)
        return melden(fehler, 75, ziel + QStringLiteral(": Rechte oder Zeit nicht setzbar"));
    if (QFileInfo(aus.fileName()).size() != größe)
        return melden(fehler, 75, ziel + QStringLiteral(": Größe stimmt nicht"));
    // Checked again right before the rename, because the target may have become a link in the
    // meantime.
    if (plattform::istVerknüpfung(ziel))
        return melden(fehler, 75, ziel + QStringLiteral(" ist eine Verknüpfung"));
    if (std::rename(temp.constData(), QFile::encodeName(ziel).constData()) != 0) {
        const int e = errno;
        return melden(fehler, nummerZu(e), ziel + QStringLiteral(": ") + systemtext(e));
    }
    // The file now lives under the target's name, and this stops the destructor from removing the
    // temporary name.
    aus.setAutoRemove(false);
    // The rename itself reaches the disk with the folder.
    const int ordner = ::open(QFile::encodeName(z.absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (ordner >= 0) {
        ::fsync(ordner);
        ::close(ordner);
    }
    return true;
}

} // namespace wexa::update
