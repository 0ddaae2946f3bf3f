#include "Systembus.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>

namespace wexa::plattform {

QDBusMessage systembusAufrufen(const QDBusMessage& anfrage, int fristMs) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
                                         QStringLiteral("kein Systembus"));
    QDBusPendingCallWatcher wächter(bus.asyncCall(anfrage, fristMs));
    if (!wächter.isFinished()) {
        QEventLoop schleife;
        QObject::connect(&wächter, &QDBusPendingCallWatcher::finished, &schleife, &QEventLoop::quit);
        schleife.exec();
    }
    return wächter.reply();
}

} // namespace wexa::plattform
