// A stand-in for logind on a private system bus: it owns the service name,
// answers the calls the program makes and writes each call as one line to
// the file given as first argument. Nothing is powered off or logged off.
//
//   logind_attrappe PROTOKOLL [ablehnen]
//
// With "ablehnen" PowerOff and TerminateSession answer with an access error.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <cstdio>

namespace {

const QString dienst = QStringLiteral("org.freedesktop.login1");
const QString wurzel = QStringLiteral("/org/freedesktop/login1");
const QString sitzungPfad = QStringLiteral("/org/freedesktop/login1/session/_31");

class Logind final : public QDBusVirtualObject {
public:
    Logind(QString protokoll, bool ablehnen) : m_protokoll(std::move(protokoll)), m_ablehnen(ablehnen) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        const QString name = m.member();
        QStringList teile{name};
        for (const QVariant& a : m.arguments())
            teile << (a.typeId() == QMetaType::Bool
                          ? (a.toBool() ? QStringLiteral("true") : QStringLiteral("false"))
                          : a.toString());
        notieren(teile.join(QLatin1Char(' ')));

        if (name == QLatin1String("GetSessionByPID")) {
            bus.send(m.createReply(QVariant::fromValue(QDBusObjectPath(sitzungPfad))));
        } else if (name == QLatin1String("Get") && m.path() == sitzungPfad) {
            bus.send(m.createReply(QVariant::fromValue(QDBusVariant(QStringLiteral("1")))));
        } else if (name == QLatin1String("PowerOff") || name == QLatin1String("TerminateSession")) {
            if (m_ablehnen)
                bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                            QStringLiteral("abgelehnt")));
            else
                bus.send(m.createReply());
        } else {
            bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"), name));
        }
        return true;
    }

private:
    void notieren(const QString& zeile) const {
        QFile f(m_protokoll);
        if (f.open(QIODevice::Append | QIODevice::Text)) f.write(zeile.toUtf8() + '\n');
    }

    QString m_protokoll;
    bool m_ablehnen;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: logind_attrappe PROTOKOLL [ablehnen]\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    Logind logind(QString::fromLocal8Bit(argv[1]), argc > 2 && qstrcmp(argv[2], "ablehnen") == 0);
    if (!bus.isConnected() || !bus.registerVirtualObject(wurzel, &logind, QDBusConnection::SubPath) ||
        !bus.registerService(dienst)) {
        std::fprintf(stderr, "logind_attrappe: Systembus nicht erreichbar\n");
        return 1;
    }
    return QCoreApplication::exec();
}
