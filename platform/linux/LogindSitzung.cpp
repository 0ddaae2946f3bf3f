#include "LinuxTraydienste.h"
#include "Systembus.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace wexa::plattform {

namespace {

const QString dienst = QStringLiteral("org.freedesktop.login1");
const QString managerPfad = QStringLiteral("/org/freedesktop/login1");
const QString manager = QStringLiteral("org.freedesktop.login1.Manager");

// An interactive request may wait for the user to authenticate.
constexpr int antwortFrist = 120000;

QDBusMessage aufrufen(const QDBusMessage& anfrage) {
    return systembusAufrufen(anfrage, antwortFrist);
}

bool erfolg(const QDBusMessage& antwort, QString* grund) {
    if (antwort.type() == QDBusMessage::ErrorMessage) {
        if (grund) *grund = antwort.errorName() + QStringLiteral(": ") + antwort.errorMessage();
        return false;
    }
    return true;
}

// The id of the session this process belongs to.
QString eigeneSitzung(QString* grund) {
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty()) return id;
    QDBusMessage frage =
        QDBusMessage::createMethodCall(dienst, managerPfad, manager, QStringLiteral("GetSessionByPID"));
    frage << quint32(QCoreApplication::applicationPid());
    const QDBusMessage pfad = aufrufen(frage);
    if (!erfolg(pfad, grund) || pfad.arguments().isEmpty()) return {};
    const QString objekt = pfad.arguments().constFirst().value<QDBusObjectPath>().path();
    QDBusMessage eigenschaft = QDBusMessage::createMethodCall(
        dienst, objekt, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    eigenschaft << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("Id");
    const QDBusMessage wert = aufrufen(eigenschaft);
    if (!erfolg(wert, grund) || wert.arguments().isEmpty()) return {};
    return wert.arguments().constFirst().value<QDBusVariant>().variant().toString();
}

} // namespace

bool LogindSitzung::Ausschalten(QString* grund) {
    QDBusMessage anfrage =
        QDBusMessage::createMethodCall(dienst, managerPfad, manager, QStringLiteral("PowerOff"));
    anfrage << true; // interactive: the system may ask the user to authenticate
    return erfolg(aufrufen(anfrage), grund);
}

bool LogindSitzung::Abmelden(QString* grund) {
    const QString id = eigeneSitzung(grund);
    if (id.isEmpty()) {
        if (grund && grund->isEmpty()) *grund = QStringLiteral("keine eigene Sitzung gefunden");
        return false;
    }
    QDBusMessage anfrage =
        QDBusMessage::createMethodCall(dienst, managerPfad, manager, QStringLiteral("TerminateSession"));
    anfrage << id;
    return erfolg(aufrufen(anfrage), grund);
}

} // namespace wexa::plattform
