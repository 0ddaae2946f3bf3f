#include "EmpfaengerDBus.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace wexa::plattform {

EmpfaengerDBus::~EmpfaengerDBus() {
    if (!m_angemeldet) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QString::fromLatin1(dienst));
    bus.unregisterObject(QString::fromLatin1(pfad));
}

bool EmpfaengerDBus::anmelden() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerVirtualObject(QString::fromLatin1(pfad), this)) return false;
    if (!bus.registerService(QString::fromLatin1(dienst))) {
        bus.unregisterObject(QString::fromLatin1(pfad));
        return false;
    }
    m_angemeldet = true;
    return true;
}

QString EmpfaengerDBus::introspect(const QString&) const {
    return QStringLiteral("<interface name=\"de.fenko.wexa.Empfaenger\"><method name=\"Taste\">"
                          "<arg name=\"code\" type=\"q\" direction=\"in\"/>"
                          "<arg name=\"haltenMs\" type=\"i\" direction=\"in\"/></method></interface>");
}

bool EmpfaengerDBus::handleMessage(const QDBusMessage& m, const QDBusConnection& bus) {
    if (m.interface() != QLatin1String(dienst) || m.member() != QLatin1String("Taste")) return false;
    const QVariantList a = m.arguments();
    bool codeOk = false, haltenOk = false;
    const uint code = a.value(0).toUInt(&codeOk);
    const int halten = a.value(1).toInt(&haltenOk);
    // A key is held for a minute at most.
    if (a.size() != 2 || !codeOk || !haltenOk || code > 0xFFFF || halten < 0 || halten > 60000) {
        bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"),
                                    QStringLiteral("Taste(q code, i haltenMs), 0 ≤ haltenMs ≤ 60000")));
        return true;
    }
    m_empfänger.drücken(static_cast<quint16>(code), halten);
    bus.send(m.createReply());
    return true;
}

} // namespace wexa::plattform
