/*
 * Maps the register reads and writes of a port-style interface (a base address plus an offset for
 * data, status and control) onto ppdev ioctls on an opened device. PpdevQuelle finds the device
 * whose kernel-reported base address equals the asked one, opens and claims it, and hands the
 * descriptor to a PpdevPort, which releases and closes it on destruction. The source and every
 * port it opens make their system calls through one shared PpdevZugriff reference, so a port must
 * not outlive its PpdevQuelle when that reference is the source's own m_echt. Each port call
 * clears, and then may set, the text that fehler() returns.
 */
#include "PpdevPort.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <linux/parport.h>
#include <linux/ppdev.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace wexa::plattform {

int PpdevZugriff::öffnen(const QByteArray& pfad, int& fehler) {
    // O_CLOEXEC keeps the descriptor, and with it the claim, from passing into programs this
    // process starts.
    const int fd = ::open(pfad.constData(), O_RDWR | O_CLOEXEC);
    fehler = fd < 0 ? errno : 0;
    return fd;
}
int PpdevZugriff::steuern(int fd, unsigned long anfrage, void* wert, int& fehler) {
    const int r = ::ioctl(fd, anfrage, wert);
    fehler = r < 0 ? errno : 0;
    return r;
}
void PpdevZugriff::schließen(int fd) {
    ::close(fd);
}

PpdevPort::PpdevPort(qint16 basis, int fd, PpdevZugriff& zugriff)
    : m_basis(basis), m_fd(fd), m_zugriff(zugriff) {}

// Releasing before closing gives the port back to other ppdev users; a failed release is ignored
// because a destructor cannot report it.
PpdevPort::~PpdevPort() {
    int f = 0;
    m_zugriff.steuern(m_fd, PPRELEASE, nullptr, f);
    m_zugriff.schließen(m_fd);
}

// The ioctl gets the byte's address, so a read brings the kernel's value into wert and a write
// sends wert; on failure the errno text becomes the port's error.
bool PpdevPort::ioctlByte(unsigned long anfrage, unsigned char& wert) {
    int f = 0;
    if (m_zugriff.steuern(m_fd, anfrage, &wert, f) == 0) return true;
    m_fehler = QStringLiteral("Portzugriff fehlgeschlagen: %1").arg(QString::fromLocal8Bit(strerror(f)));
    return false;
}

qint16 PpdevPort::Inp32(qint16 adresse) {
    unsigned char wert = 0;
    // Offsets outside the three registers fall to the default branch, including addresses below
    // the base, which give a negative offset.
    const int abstand = int(adresse) - int(m_basis);
    m_fehler.clear();
    switch (abstand) {
    case portDaten:
        if (!ioctlByte(PPRDATA, wert)) return 0;
        return wert;
    case portStatus:
        if (!ioctlByte(PPRSTATUS, wert)) return 0;
        return wert;
    case portSteuerung:
        if (!ioctlByte(PPRCONTROL, wert)) return 0;
        // ppdev cannot report the direction bit, so only the low four control bits come from the
        // kernel and the direction bit comes from m_rückwärts as last set through Out32.
        return static_cast<qint16>((wert & 0x0F) | (m_rückwärts ? steuerRichtung : 0));
    default:
        m_fehler = QStringLiteral("Adresse %1 gehört nicht zum Port bei %2").arg(adresse).arg(m_basis);
        return 0;
    }
}

void PpdevPort::Out32(qint16 adresse, qint16 wert) {
    // Only the low byte of wert reaches the port.
    unsigned char byte = static_cast<unsigned char>(wert & 0xFF);
    const int abstand = int(adresse) - int(m_basis);
    m_fehler.clear();
    if (abstand == portDaten) {
        ioctlByte(PPWDATA, byte);
    } else if (abstand == portStatus) {
        m_fehler = QStringLiteral("Das Statusregister kann nur gelesen werden");
    } else if (abstand == portSteuerung) {
        // Only bits 0 to 3 go into PPWCONTROL; the direction bit is switched separately through
        // PPDATADIR.
        unsigned char unten = byte & 0x0F;
        if (!ioctlByte(PPWCONTROL, unten)) return;
        const bool rückwärts = (byte & steuerRichtung) != 0;
        // PPDATADIR is called only when the requested direction differs from the shadow, and the
        // shadow changes only after the kernel accepted the switch, so a failed switch leaves both
        // in agreement.
        if (rückwärts != m_rückwärts) {
            int richtung = rückwärts ? 1 : 0;
            int f = 0;
            if (m_zugriff.steuern(m_fd, PPDATADIR, &richtung, f) != 0) {
                m_fehler = QStringLiteral("Datenrichtung nicht umschaltbar: %1")
                               .arg(QString::fromLocal8Bit(strerror(f)));
                return;
            }
            m_rückwärts = rückwärts;
        }
        // 0xD0 covers bits 4, 6 and 7; the other bits have already been written, so this error
        // only reports that these three were not applied.
        if (byte & 0xD0) m_fehler = QStringLiteral("Steuerbits 4, 6 und 7 setzt unter Linux nur der Kernel");
    } else {
        m_fehler = QStringLiteral("Adresse %1 gehört nicht zum Port bei %2").arg(adresse).arg(m_basis);
    }
}

PpdevQuelle::PpdevQuelle(QString procOrdner, QString devOrdner, PpdevZugriff* zugriff)
    : m_proc(std::move(procOrdner)), m_dev(std::move(devOrdner)), m_zugriff(zugriff ? *zugriff : m_echt) {}

QString PpdevQuelle::geräteName(qint16 basis) const {
    // Takes the first decimal number after any leading whitespace, so a file reading "123 456"
    // gives 123.
    static const QRegularExpression ersteZahl(QStringLiteral("^\\s*(\\d+)"));
    const QStringList namen =
        QDir(m_proc).entryList({QStringLiteral("parport*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : namen) {
        QFile f(m_proc + QLatin1Char('/') + name + QStringLiteral("/base-addr"));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const auto m = ersteZahl.match(QString::fromLatin1(f.read(256)));
        bool ok = false;
        // ok rejects a number that toLongLong cannot hold, and basis > 0 means a zero or negative
        // base never finds a device.
        if (m.hasMatch() && m.captured(1).toLongLong(&ok) == basis && ok && basis > 0) return name;
    }
    return {};
}

std::unique_ptr<Parallelport> PpdevQuelle::öffnen(qint16 basis, QString& grund) {
    const QString name = geräteName(basis);
    if (name.isEmpty()) {
        grund = QStringLiteral("kein Port bei %1").arg(basis);
        return nullptr;
    }
    const QString pfad = m_dev + QLatin1Char('/') + name;
    int f = 0;
    // encodeName turns the path into the local 8-bit file-name encoding that open expects.
    const int fd = m_zugriff.öffnen(QFile::encodeName(pfad), f);
    if (fd < 0) {
        grund = f == EACCES || f == EPERM
                    ? QStringLiteral("kein Zugriff auf %1 (Gruppe lp)").arg(pfad)
                    : QStringLiteral("%1 nicht nutzbar: %2").arg(pfad, QString::fromLocal8Bit(strerror(f)));
        return nullptr;
    }
    // On a failed claim the descriptor is closed here, because no PpdevPort exists yet to own it.
    if (m_zugriff.steuern(fd, PPCLAIM, nullptr, f) != 0) {
        grund = QStringLiteral("%1 belegt: %2").arg(pfad, QString::fromLocal8Bit(strerror(f)));
        m_zugriff.schließen(fd);
        return nullptr;
    }
    grund.clear();
    // From here the port owns fd and keeps using the same m_zugriff.
    return std::make_unique<PpdevPort>(basis, fd, m_zugriff);
}

} // namespace wexa::plattform
