/*
 * Keeps a list of the chat peers that avahi-daemon announces on the LAN, using the system D-Bus.
 * The constructor subscribes to ItemNew and ItemRemove, then asks the server for a
 * `_presence._tcp` browser and keeps its object path when the reply comes. Until then, signals
 * from any browser are accepted. Each ItemNew records the name in order and starts an asynchronous
 * ResolveService, whose reply fills m_ziele. ziele() combines the two.
 */
#include "AvahiNachbarn.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace wexa::plattform {

namespace {
const QString Avahi = QStringLiteral("org.freedesktop.Avahi");
const QString Browser = QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
} // namespace

AvahiNachbarn::AvahiNachbarn(QString eigenerName, QObject* parent)
    : QObject(parent), m_eigenerName(std::move(eigenerName)) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    // Subscribed before the browser exists: it reports the peers it knows
    // right after it was made.
    bus.connect(Avahi, QString(), Browser, QStringLiteral("ItemNew"), this,
                SLOT(itemNew(int, int, QString, QString, QString, uint)));
    bus.connect(Avahi, QString(), Browser, QStringLiteral("ItemRemove"), this,
                SLOT(itemRemove(int, int, QString, QString, QString, uint)));
    QDBusMessage neu = QDBusMessage::createMethodCall(
        Avahi, QStringLiteral("/"), Avahi + QStringLiteral(".Server"), QStringLiteral("ServiceBrowserNew"));
    // Interface and protocol -1 ask for every interface and protocol. The empty domain is the
    // default one, and flags are 0.
    neu << qint32(-1) << qint32(-1) << QStringLiteral("_presence._tcp") << QString() << quint32(0);
    auto* w = new QDBusPendingCallWatcher(bus.asyncCall(neu, 3000), this);
    QObject::connect(w, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* antwort) {
        const QDBusPendingReply<QDBusObjectPath> r = *antwort;
        // If the call fails, m_browser stays empty, and the slots keep accepting signals from
        // every browser.
        if (!r.isError()) m_browser = r.value().path();
        antwort->deleteLater();
    });
}

QStringList AvahiNachbarn::ziele() const {
    QStringList l;
    for (const QString& n : m_reihenfolge)
        if (const QString z = m_ziele.value(n); !z.isEmpty() && !l.contains(z)) l << z;
    return l;
}

void AvahiNachbarn::itemNew(int iface, int protocol, const QString& name, const QString& type,
                            const QString& domain, uint) {
    // Skips this program's own announcement and signals from other programs' browsers.
    if ((!m_browser.isEmpty() && message().path() != m_browser) || name == m_eigenerName) return;
    if (!m_reihenfolge.contains(name)) m_reihenfolge << name;
    // Where it listens: its host name and port.
    QDBusMessage frage = QDBusMessage::createMethodCall(
        Avahi, QStringLiteral("/"), Avahi + QStringLiteral(".Server"), QStringLiteral("ResolveService"));
    frage << qint32(iface) << qint32(protocol) << name << type << domain << qint32(-1) << quint32(0);
    auto* w = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(frage, 5000), this);
    QObject::connect(
        w, &QDBusPendingCallWatcher::finished, this, [this, name](QDBusPendingCallWatcher* antwort) {
            const QDBusMessage r = antwort->reply();
            antwort->deleteLater();
            // (interface, protocol, name, type, domain, host, aprotocol, address, port, txt, flags)
            if (r.type() != QDBusMessage::ReplyMessage || r.arguments().size() < 9) return;
            // A peer removed while its resolve was pending is not added back.
            if (!m_reihenfolge.contains(name)) return;
            const QString host = r.arguments().at(5).toString();
            const uint port = r.arguments().at(8).toUInt();
            if (host.isEmpty()) return;
            // For example host pc.local with port 6000 gives "pc.local:6000", while port 5298 or 0
            // gives "pc.local".
            m_ziele[name] =
                port == 5298 || port == 0 ? host : host + QLatin1Char(':') + QString::number(port);
        });
}

void AvahiNachbarn::itemRemove(int, int, const QString& name, const QString&, const QString&, uint) {
    if (!m_browser.isEmpty() && message().path() != m_browser) return;
    m_reihenfolge.removeAll(name);
    m_ziele.remove(name);
}

} // namespace wexa::plattform
