#include "LinuxTraydienste.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <optional>

namespace wexa::plattform {

namespace {
QByteArray lies(const char* pfad) {
    QFile f(QString::fromLatin1(pfad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Asked every few seconds from a timer: a short wait, and a machine without
// NetworkManager must not have it started on our behalf.
constexpr int nmFrist = 300;

enum class Antwort { Wert, Fehler, Stumm };

Antwort nmEigenschaft(QDBusConnection& bus, const QString& name, QVariant& wert) {
    QDBusMessage frage = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("/org/freedesktop/NetworkManager"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    frage << QStringLiteral("org.freedesktop.NetworkManager") << name;
    frage.setAutoStartService(false);
    const QDBusMessage antwort = bus.call(frage, QDBus::Block, nmFrist);
    if (antwort.type() == QDBusMessage::ReplyMessage && !antwort.arguments().isEmpty()) {
        wert = antwort.arguments().constFirst().value<QDBusVariant>().variant();
        return Antwort::Wert;
    }
    const QString fehler = antwort.errorName();
    return fehler == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
                   fehler == QLatin1String("org.freedesktop.DBus.Error.Timeout")
               ? Antwort::Stumm
               : Antwort::Fehler;
}

// The flags for NetworkManager's overall state and the type of its primary
// connection; -1 when the state is unknown and the routing table must decide.
int flagsVonNetworkManager(uint zustand, const QString& verbindungstyp) {
    // NM_STATE_UNKNOWN, and from NM_STATE_CONNECTED_LOCAL on a connection exists.
    constexpr uint unbekannt = 0, verbundenLokal = 50;
    if (zustand == unbekannt) return -1;
    if (zustand < verbundenLokal) return 0;
    // Mobile broadband and dial-up over DSL, like the ppp and wwan interfaces below.
    for (const char* modem : {"gsm", "cdma", "pppoe"})
        if (verbindungstyp == QLatin1String(modem)) return VerbindungModem;
    return VerbindungLan;
}

} // namespace

QString LinuxNetzwerk::standardSchnittstelle(const QByteArray& route, const QByteArray& route6) {
    // IPv4: Iface Destination Gateway Flags ...; a default route has destination 0 and is up.
    const QList<QByteArray> zeilen = route.split('\n');
    for (qsizetype i = 1; i < zeilen.size(); ++i) {
        const QList<QByteArray> f = zeilen[i].simplified().split(' ');
        if (f.size() < 4) continue;
        bool ok = false;
        const uint flags = f[3].toUInt(&ok, 16);
        if (f[1] == "00000000" && ok && (flags & 0x1) && f[0] != "lo") return QString::fromLatin1(f[0]);
    }
    // IPv6: destination prefix-length source source-length next-hop metric refs use flags iface.
    for (const QByteArray& zeile : route6.split('\n')) {
        const QList<QByteArray> f = zeile.simplified().split(' ');
        if (f.size() < 10) continue;
        bool ok = false;
        const uint flags = f[8].toUInt(&ok, 16);
        if (f[0] == QByteArray(32, '0') && f[1] == "00" && ok && (flags & 0x1) && f[9] != "lo")
            return QString::fromLatin1(f[9]);
    }
    return {};
}

bool LinuxNetzwerk::istModem(const QString& schnittstelle) {
    for (const char* vorsilbe : {"ppp", "wwan", "wwp", "rmnet"})
        if (schnittstelle.startsWith(QLatin1String(vorsilbe))) return true;
    return false;
}

bool LinuxNetzwerk::proxyEingestellt() {
    for (const char* name : proxyVariablen)
        if (!qEnvironmentVariable(name).trimmed().isEmpty()) return true;
    return false;
}

std::optional<int> LinuxNetzwerk::networkManagerFragen() {
    // A NetworkManager that let a question time out is left alone for a
    // while: each time-out would hold up the whole program.
    if (m_nmStumm.isValid() && !m_nmStumm.hasExpired(nmPauseMs)) return std::nullopt;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return std::nullopt;
    QVariant zustand, typ;
    Antwort a = nmEigenschaft(bus, QStringLiteral("State"), zustand);
    if (a == Antwort::Wert) a = nmEigenschaft(bus, QStringLiteral("PrimaryConnectionType"), typ);
    if (a == Antwort::Stumm) m_nmStumm.start();
    if (a != Antwort::Wert) return std::nullopt;
    const int flags = flagsVonNetworkManager(zustand.toUInt(), typ.toString());
    if (flags < 0) return std::nullopt;
    return flags;
}

int LinuxNetzwerk::nachRoutingTabelle() {
    const QString s = standardSchnittstelle(lies("/proc/net/route"), lies("/proc/net/ipv6_route"));
    if (s.isEmpty()) return 0;
    return istModem(s) ? VerbindungModem : VerbindungLan;
}

int LinuxNetzwerk::InternetGetConnectedState() {
    int flags = 0;
    if (const auto nm = networkManagerFragen())
        flags = *nm;
    else
        flags = nachRoutingTabelle();
    // A configured proxy is how the machine reaches the internet only while
    // it is connected at all: offline stays offline.
    if (flags != 0 && proxyEingestellt()) flags |= VerbindungProxy;
    return flags;
}

} // namespace wexa::plattform
