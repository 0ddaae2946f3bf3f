#include "LinuxTraydienste.h"

#include <QFile>
#include <QNetworkInformation>

namespace wexa::plattform {

namespace {
QByteArray lies(const char* pfad) {
    QFile f(QString::fromLatin1(pfad));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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
    for (const char* name :
         {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"})
        if (!qEnvironmentVariable(name).trimmed().isEmpty()) return true;
    return false;
}

int LinuxNetzwerk::InternetGetConnectedState() {
    if (!m_geladen) {
        m_geladen = true;
        // NetworkManager's back end knows the medium; GLib's knows at least whether we are online.
        if (!QNetworkInformation::loadDefaultBackend())
            QNetworkInformation::loadBackendByName(QStringLiteral("glib"));
    }
    int flags = 0;
    const QNetworkInformation* info = QNetworkInformation::instance();
    const auto erreichbar = info ? info->reachability() : QNetworkInformation::Reachability::Unknown;
    if (erreichbar != QNetworkInformation::Reachability::Unknown) {
        if (erreichbar != QNetworkInformation::Reachability::Disconnected)
            flags |= info->transportMedium() == QNetworkInformation::TransportMedium::Cellular
                         ? VerbindungModem
                         : VerbindungLan;
    } else {
        const QString s = standardSchnittstelle(lies("/proc/net/route"), lies("/proc/net/ipv6_route"));
        if (!s.isEmpty()) flags |= istModem(s) ? VerbindungModem : VerbindungLan;
    }
    if (proxyEingestellt()) flags |= VerbindungProxy;
    return flags;
}

} // namespace wexa::plattform
