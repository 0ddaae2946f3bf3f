#include "Dateiersatz.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace wexa::plattform {

namespace {

void melden(QString* fehler, const QString& text) {
    if (fehler) *fehler = text;
}

QString systemfehler(int nummer) {
    switch (nummer) {
    case ENOSPC:
        return QStringLiteral("Datenträger voll");
    case EDQUOT:
        return QStringLiteral("Speicherkontingent erschöpft");
    case EFBIG:
        return QStringLiteral("Datei zu groß für die erlaubte Dateigröße");
    case EACCES:
    case EPERM:
        return QStringLiteral("keine Zugriffsrechte");
    case EROFS:
        return QStringLiteral("Datenträger schreibgeschützt");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler");
    default:
        return QString::fromLocal8Bit(std::strerror(nummer));
    }
}

} // namespace

bool istVerknüpfung(const QString& pfad) {
    return QFileInfo(pfad).isSymLink();
}

bool dateiErsetzen(const QString& pfad, const QByteArray& inhalt, QString* fehler) {
    const QString verknüpft =
        QStringLiteral("%1 ist eine symbolische Verknüpfung; Wexa schreibt nicht durch Verknüpfungen.")
            .arg(QFileInfo(pfad).fileName());
    if (istVerknüpfung(pfad)) {
        melden(fehler, verknüpft);
        return false;
    }
    QSaveFile f(pfad);
    // Unbuffered: a buffered write only fills memory and reports success,
    // and a failed flush would surface nowhere before the rename.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        melden(fehler, f.errorString());
        return false;
    }
    // Checked again once the temporary file exists: a link placed meanwhile
    // may have been followed by the open.
    if (istVerknüpfung(pfad)) {
        f.cancelWriting();
        melden(fehler, verknüpft);
        return false;
    }
    qint64 geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        errno = 0;
        const qint64 n = f.write(inhalt.constData() + geschrieben, inhalt.size() - geschrieben);
        if (n <= 0) {
            const int nummer = errno;
            f.cancelWriting();
            melden(fehler, nummer ? systemfehler(nummer) : f.errorString());
            return false;
        }
        geschrieben += n;
    }
    if (!f.flush()) {
        const int nummer = errno;
        f.cancelWriting();
        melden(fehler, nummer ? systemfehler(nummer) : f.errorString());
        return false;
    }
    // Network and quota file systems may report a full disk only now.
    if (::fsync(f.handle()) != 0 && errno != EINVAL && errno != EROFS) {
        const int nummer = errno;
        f.cancelWriting();
        melden(fehler, systemfehler(nummer));
        return false;
    }
    if (!f.commit()) {
        melden(fehler, f.errorString());
        return false;
    }
    return true;
}

} // namespace wexa::plattform
