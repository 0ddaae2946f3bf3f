// A stand-in for avahi-daemon on a private system bus: it owns the service
// name, hands out one entry group and writes every call with its arguments
// as a line to PROTOKOLL ("AddService -1|-1|0|name|type|||port|txt,txt").
//
//   avahi_attrappe PROTOKOLL
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <cstdio>

namespace {

class Avahi final : public QDBusVirtualObject {
public:
    explicit Avahi(QString protokoll) : m_protokoll(std::move(protokoll)) {}
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        QStringList teile;
        for (const QVariant& a : m.arguments()) {
            if (a.canConvert<QDBusArgument>()) {
                QStringList txt;
                for (const QByteArray& t : qdbus_cast<QList<QByteArray>>(a.value<QDBusArgument>()))
                    txt << QString::fromUtf8(t);
                teile << txt.join(QLatin1Char(','));
            } else {
                teile << a.toString();
            }
        }
        QFile f(m_protokoll);
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((m.member() + QLatin1Char(' ') + teile.join(QLatin1Char('|'))).trimmed().toUtf8() + '\n');
        if (m.member() == QLatin1String("EntryGroupNew"))
            bus.send(
                m.createReply(QVariant::fromValue(QDBusObjectPath(QStringLiteral("/Client1/EntryGroup1")))));
        else
            bus.send(m.createReply());
        return true;
    }

private:
    QString m_protokoll;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: avahi_attrappe PROTOKOLL\n");
        return 2;
    }
    qDBusRegisterMetaType<QList<QByteArray>>();
    QDBusConnection bus = QDBusConnection::systemBus();
    Avahi avahi(QString::fromLocal8Bit(argv[1]));
    if (!bus.registerVirtualObject(QStringLiteral("/"), &avahi, QDBusConnection::SubPath)) return 1;
    if (!bus.registerService(QStringLiteral("org.freedesktop.Avahi"))) return 1;
    return QCoreApplication::exec();
}
