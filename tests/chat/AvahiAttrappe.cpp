// A stand-in for avahi-daemon on a private system bus: it owns the service
// name, hands out one entry group and writes every call with its arguments
// as a line to PROTOKOLL ("AddService -1|-1|0|name|type|||port|txt,txt");
// a service browser reports the peers bert@pc9 (port 5300) and anna@pc1.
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

// Registered at "/" with SubPath, so calls on every path below it, including the entry group and
// browser paths it hands out, arrive here.
class Avahi final : public QDBusVirtualObject {
public:
    explicit Avahi(QString protokoll) : m_protokoll(std::move(protokoll)) {}
    QString introspect(const QString&) const override { return {}; }

    // Logs the call first, then answers by method name; returning true marks every message as
    // handled.
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        QStringList teile;
        for (const QVariant& a : m.arguments()) {
            // Structured arguments are read as lists of byte arrays (TXT records) and joined with
            // commas; each argument becomes one '|'-separated part.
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
        // The log is reopened in append mode for each call, so lines accumulate; if it cannot be
        // opened, the call is still answered.
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write((m.member() + QLatin1Char(' ') + teile.join(QLatin1Char('|'))).trimmed().toUtf8() + '\n');
        if (m.member() == QLatin1String("EntryGroupNew")) {
            bus.send(
                m.createReply(QVariant::fromValue(QDBusObjectPath(QStringLiteral("/Client1/EntryGroup1")))));
        } else if (m.member() == QLatin1String("ServiceBrowserNew")) {
            // The browser reports two peers at once: another one and this
            // program's own announcement.
            const QString pfad = QStringLiteral("/Client1/ServiceBrowser1");
            // The reply with the browser path goes out before the two ItemNew signals.
            bus.send(m.createReply(QVariant::fromValue(QDBusObjectPath(pfad))));
            for (const char* name : {"bert@pc9", "anna@pc1"}) {
                QDBusMessage neu = QDBusMessage::createSignal(
                    pfad, QStringLiteral("org.freedesktop.Avahi.ServiceBrowser"), QStringLiteral("ItemNew"));
                neu << qint32(2) << qint32(0) << QString::fromLatin1(name) << QStringLiteral("_presence._tcp")
                    << QStringLiteral("local") << quint32(0);
                bus.send(neu);
            }
        } else if (m.member() == QLatin1String("ResolveService")) {
            // Echoes the first five arguments and builds the host name from the part after '@'
            // plus ".local"; the port depends on the name's prefix.
            const QVariantList a = m.arguments();
            const QString name = a.value(2).toString();
            QDBusMessage r = m.createReply();
            r << a.value(0) << a.value(1) << name << a.value(3) << a.value(4)
              << QString(name.section(QLatin1Char('@'), 1) + QStringLiteral(".local")) << qint32(0)
              << QStringLiteral("127.0.0.1") << quint16(name.startsWith(QLatin1String("bert")) ? 5300 : 5298)
              << QVariant::fromValue(QList<QByteArray>{"txtvers=1"}) << quint32(0);
            bus.send(r);
        } else {
            // Any other method gets an empty reply.
            bus.send(m.createReply());
        }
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
    // Needed so qdbus_cast and QVariant can handle QList<QByteArray> in both directions.
    qDBusRegisterMetaType<QList<QByteArray>>();
    QDBusConnection bus = QDBusConnection::systemBus();
    Avahi avahi(QString::fromLocal8Bit(argv[1]));
    // Exit code 1 if the object or the service name cannot be registered, and 2 when the log path
    // is missing.
    if (!bus.registerVirtualObject(QStringLiteral("/"), &avahi, QDBusConnection::SubPath)) return 1;
    if (!bus.registerService(QStringLiteral("org.freedesktop.Avahi"))) return 1;
    // Serves calls until the process is ended.
    return QCoreApplication::exec();
}
