// A stand-in for NetworkManager on a private system bus: it owns the service
// name and answers the property reads the program makes with the overall
// state and the primary connection's type given on the command line. Each
// property asked for is written as a line to PROTOKOLL; with "stumm" no
// question is answered, as by a NetworkManager that hangs.
//
//   networkmanager_attrappe ZUSTAND TYP [PROTOKOLL [stumm]]
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <cstdio>

namespace {

class NetworkManager final : public QDBusVirtualObject {
public:
    NetworkManager(uint zustand, QString typ, QString protokoll, bool stumm)
        : m_zustand(zustand), m_typ(std::move(typ)), m_protokoll(std::move(protokoll)), m_stumm(stumm) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        const QVariantList a = m.arguments();
        const QString name = a.size() == 2 ? a[1].toString() : QString();
        if (!m_protokoll.isEmpty()) {
            QFile f(m_protokoll);
            if (f.open(QIODevice::Append | QIODevice::Text)) f.write(name.toUtf8() + '\n');
        }
        if (m_stumm) return true;
        if (m.member() == QLatin1String("Get") && name == QLatin1String("State"))
            bus.send(m.createReply(QVariant::fromValue(QDBusVariant(m_zustand))));
        else if (m.member() == QLatin1String("Get") && name == QLatin1String("PrimaryConnectionType"))
            bus.send(m.createReply(QVariant::fromValue(QDBusVariant(m_typ))));
        else
            bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"), name));
        return true;
    }

private:
    uint m_zustand;
    QString m_typ;
    QString m_protokoll;
    bool m_stumm;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: networkmanager_attrappe ZUSTAND TYP [PROTOKOLL [stumm]]\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    NetworkManager nm(QByteArray(argv[1]).toUInt(), QString::fromUtf8(argv[2]),
                      argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString(),
                      argc > 4 && qstrcmp(argv[4], "stumm") == 0);
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/NetworkManager"), &nm) ||
        !bus.registerService(QStringLiteral("org.freedesktop.NetworkManager"))) {
        std::fprintf(stderr, "networkmanager_attrappe: Systembus nicht erreichbar\n");
        return 1;
    }
    return QCoreApplication::exec();
}
