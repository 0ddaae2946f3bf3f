/*
 * Finds the optical drives the kernel lists in /proc/sys/dev/cdrom/info and ejects one of them.
 * Ejecting goes through UDisks2 on the system bus first: it reads the block object's Drive
 * property, unmounts a mounted file system, then ejects the drive, and each call may wait up to
 * two minutes. Only when the service or the drive's object cannot be reached does auswerfen open
 * the device node itself and send CDROMEJECT, turning errno into a message with systemGrund. A
 * refusal from UDisks2 ends the attempt without that fallback.
 */
#include "LinuxTraydienste.h"
#include "Systembus.h"

#include <QCollator>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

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
        // For a line such as "drive name:\t\tsr1\tsr0", simplified() leaves "sr1 sr0", giving
        // /dev/sr1 and /dev/sr0; a name with a '/' is skipped so every result stays directly under
        // /dev.
        const QList<QByteArray> namen = zeile.mid(int(qstrlen("drive name:"))).simplified().split(' ');
        for (const QByteArray& name : namen)
            if (!name.isEmpty() && !name.contains('/'))
                geräte << QStringLiteral("/dev/") + QString::fromLatin1(name);
        // Only the first "drive name:" line is used.
        break;
    }
    // The kernel lists the newest drive first; sr0 before sr1 before sr10.
    QCollator natürlich;
    // Without numeric mode the collator compares character by character and would put sr10 before
    // sr2.
    natürlich.setNumericMode(true);
    std::sort(geräte.begin(), geräte.end(), natürlich);
    return geräte;
}

QStringList LinuxLaufwerke::optischeLaufwerke() {
    QFile f(QStringLiteral("/proc/sys/dev/cdrom/info"));
    // A missing or unreadable file gives an empty list, not an error.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return laufwerkeAusInfo(f.readAll());
}

namespace {

const QString udisks = QStringLiteral("org.freedesktop.UDisks2");
const QString eigenschaften = QStringLiteral("org.freedesktop.DBus.Properties");

// Unmounting and ejecting may wait for the user to authenticate.
constexpr int antwortFrist = 120000;

// Builds a Properties.Get call for one property; the reply wraps the value in a variant, which
// wert unwraps.
QDBusMessage eigenschaft(const QString& objekt, const QString& schnittstelle, const QString& name) {
    QDBusMessage m = QDBusMessage::createMethodCall(udisks, objekt, eigenschaften, QStringLiteral("Get"));
    m << schnittstelle << name;
    return m;
}

QVariant wert(const QDBusMessage& antwort) {
    // An error reply or an empty reply gives an invalid QVariant, which callers then see as an
    // empty path or as no mount points.
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty()) return {};
    return antwort.arguments().constFirst().value<QDBusVariant>().variant();
}

// The service, or the drive in it, is not there: nothing was done yet.
bool dienstFehlt(const QDBusMessage& antwort) {
    static const QStringList namen = {
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.Spawn.ServiceNotFound"),
    };
    // Only these error names mean "no UDisks2"; any other error is a refusal, and the eject stops
    // without trying the device directly.
    return antwort.type() == QDBusMessage::ErrorMessage && namen.contains(antwort.errorName());
}

// A refusal of UDisks2 in the user's words; its own text names the cause otherwise.
QString udisksGrund(const QDBusMessage& antwort) {
    const QString name = antwort.errorName();
    // Only the last dotted part is compared: "org.freedesktop.UDisks2.Error.DeviceBusy" becomes
    // "DeviceBusy".
    const QString art = name.section(QLatin1Char('.'), -1);
    if (art == QLatin1String("DeviceBusy")) return QStringLiteral("Das Laufwerk wird noch benutzt.");
    if (art == QLatin1String("NotAuthorizedDismissed"))
        return QStringLiteral("Die Anmeldung wurde abgebrochen.");
    // NotAuthorizedDismissed is tested first because this prefix test would otherwise also match
    // it and report "Keine Berechtigung.".
    if (art.startsWith(QLatin1String("NotAuthorized")) || art == QLatin1String("AccessDenied"))
        return QStringLiteral("Keine Berechtigung.");
    if (art == QLatin1String("Cancelled")) return QStringLiteral("Der Vorgang wurde abgebrochen.");
    if (art == QLatin1String("NotSupported")) return QStringLiteral("Das Laufwerk unterstützt das nicht.");
    if (art == QLatin1String("NoReply") || art == QLatin1String("Timeout") ||
        art == QLatin1String("TimedOut"))
        return QStringLiteral("Der Datenträgerdienst antwortet nicht.");
    return QStringLiteral("Fehler des Datenträgerdienstes: ") + antwort.errorMessage();
}

enum class Ausgang { Erledigt, Abgelehnt, OhneDienst };

// What file managers do: unmount the disc's file system, then eject the drive.
Ausgang überUDisks(const QString& gerät, QString* fehler) {
    // UDisks2 names its block objects after the kernel's device names.
    const QString name = QFileInfo(gerät).fileName();
    // D-Bus object path elements allow only these characters; any other device name skips UDisks2
    // and is ejected directly.
    static const QRegularExpression einfach(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!einfach.match(name).hasMatch()) return Ausgang::OhneDienst;
    const QString block = QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + name;

    const QDBusMessage laufwerk = systembusAufrufen(
        eigenschaft(block, QStringLiteral("org.freedesktop.UDisks2.Block"), QStringLiteral("Drive")),
        antwortFrist);
    if (laufwerk.type() == QDBusMessage::ErrorMessage) {
        if (dienstFehlt(laufwerk)) return Ausgang::OhneDienst;
        if (fehler) *fehler = udisksGrund(laufwerk);
        return Ausgang::Abgelehnt;
    }
    const QString drive = wert(laufwerk).value<QDBusObjectPath>().path();
    // "/" is how D-Bus says there is no object, so a block without a drive is handled like a
    // missing service and the direct eject is tried.
    if (drive.isEmpty() || drive == QLatin1String("/")) return Ausgang::OhneDienst;

    // A drive without a disc, or with an audio CD, has no file system: nothing to unmount.
    const QString dateisystem = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
    const QVariant punkte =
        wert(systembusAufrufen(eigenschaft(block, dateisystem, QStringLiteral("MountPoints")), antwortFrist));
    bool eingehängt = false;
    // If the MountPoints query fails, the variant is invalid, eingehängt stays false and the eject
    // is tried without unmounting. The property is an array of byte arrays, which needs the
    // metatype that auswerfen registers.
    if (punkte.canConvert<QDBusArgument>())
        eingehängt = !qdbus_cast<QList<QByteArray>>(punkte.value<QDBusArgument>()).isEmpty();
    if (eingehängt) {
        QDBusMessage aushängen =
            QDBusMessage::createMethodCall(udisks, block, dateisystem, QStringLiteral("Unmount"));
        // UDisks2 methods take an options map as their last argument; an empty one asks for the
        // defaults.
        aushängen << QVariantMap();
        const QDBusMessage antwort = systembusAufrufen(aushängen, antwortFrist);
        if (antwort.type() == QDBusMessage::ErrorMessage) {
            if (fehler) *fehler = QStringLiteral("Aushängen nicht möglich: ") + udisksGrund(antwort);
            return Ausgang::Abgelehnt;
        }
    }
    // Eject goes to the drive object named by the Drive property, not to the block object.
    QDBusMessage auswerfen = QDBusMessage::createMethodCall(
        udisks, drive, QStringLiteral("org.freedesktop.UDisks2.Drive"), QStringLiteral("Eject"));
    auswerfen << QVariantMap();
    const QDBusMessage antwort = systembusAufrufen(auswerfen, antwortFrist);
    if (antwort.type() == QDBusMessage::ErrorMessage) {
        if (fehler) *fehler = QStringLiteral("Auswerfen nicht möglich: ") + udisksGrund(antwort);
        return Ausgang::Abgelehnt;
    }
    return Ausgang::Erledigt;
}

} // namespace

// For example, EBUSY comes from a direct eject while the disc is still mounted.
QString LinuxLaufwerke::systemGrund(int fehlernummer) {
    switch (fehlernummer) {
    case EBUSY:
        return QStringLiteral("Das Laufwerk wird noch benutzt.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Berechtigung.");
    case ENOENT:
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Das Laufwerk wurde nicht gefunden.");
    default:
        return QStringLiteral("Systemfehler %1 (%2)")
            .arg(fehlernummer)
            .arg(QString::fromLocal8Bit(std::strerror(fehlernummer)));
    }
}

bool LinuxLaufwerke::auswerfen(const QString& gerät, QString* fehler) {
    // Must happen before überUDisks runs its qdbus_cast on MountPoints.
    qDBusRegisterMetaType<QList<QByteArray>>();
    switch (überUDisks(gerät, fehler)) {
    case Ausgang::Erledigt:
        return true;
    case Ausgang::Abgelehnt:
        return false;
    case Ausgang::OhneDienst:
        break;
    }
    // Without UDisks2 the drive is opened directly; a mounted disc then stays in.
    // Non-blocking, so an empty drive or one without a disc can still be opened.
    const int fd = ::open(QFile::encodeName(gerät).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // An open failure reports errno from open, for example ENOENT for a missing node.
    if (fd < 0) {
        if (fehler) *fehler = systemGrund(errno);
        return false;
    }
    const int ergebnis = ::ioctl(fd, CDROMEJECT, 0);
    // errno is saved before close(), which may overwrite it.
    const int fehlernummer = errno;
    ::close(fd);
    if (ergebnis != 0) {
        if (fehler) *fehler = systemGrund(fehlernummer);
        return false;
    }
    return true;
}

} // namespace wexa::plattform
