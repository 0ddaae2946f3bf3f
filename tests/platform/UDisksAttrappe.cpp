// A stand-in for UDisks2 on a private system bus with one optical drive,
// block device "srwexa0" (a name no real machine has). It answers the
// property reads and the Unmount and Eject calls the program makes, in the
// state given on the command line, and writes each call as a line to
// PROTOKOLL:
//
//   leer        no disc: no file system, the tray opens
//   eingehängt  a mounted disc: Unmount works, Eject only after it
//   belegt      a mounted disc in use: Unmount is refused as busy
//   verweigert  no disc, and Eject is refused (authentication dismissed)
//
//   udisks_attrappe ZUSTAND PROTOKOLL
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <cstdio>

namespace {

const QString blockPfad = QStringLiteral("/org/freedesktop/UDisks2/block_devices/srwexa0");
const QString drivePfad = QStringLiteral("/org/freedesktop/UDisks2/drives/Wexa_Testlaufwerk");

class UDisks final : public QDBusVirtualObject {
public:
    UDisks(QString zustand, QString protokoll)
        : m_zustand(std::move(zustand)), m_protokoll(std::move(protokoll)),
          m_eingehängt(m_zustand == QStringLiteral("eingehängt") || m_zustand == QLatin1String("belegt")) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        const QVariantList a = m.arguments();
        QString zeile = m.member() + QLatin1Char(' ') + m.path();
        if (m.member() == QLatin1String("Get") && a.size() == 2)
            zeile += QLatin1Char(' ') + a[0].toString() + QLatin1Char('.') + a[1].toString();
        protokollieren(zeile);
        bus.send(antwort(m, a));
        return true;
    }

private:
    QDBusMessage antwort(const QDBusMessage& m, const QVariantList& a) {
        const auto fehler = [&m](const char* name, const char* text) {
            return m.createErrorReply(QString::fromLatin1(name), QString::fromLatin1(text));
        };
        const bool fürBlock = m.path() == blockPfad;
        if (m.member() == QLatin1String("Get") && a.size() == 2) {
            const QString schnittstelle = a[0].toString(), name = a[1].toString();
            if (fürBlock && schnittstelle == QLatin1String("org.freedesktop.UDisks2.Block") &&
                name == QLatin1String("Drive"))
                return m.createReply(
                    QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusObjectPath(drivePfad)))));
            if (fürBlock && schnittstelle == QLatin1String("org.freedesktop.UDisks2.Filesystem") &&
                name == QLatin1String("MountPoints") && m_zustand != QLatin1String("leer") &&
                m_zustand != QLatin1String("verweigert")) {
                QList<QByteArray> punkte;
                if (m_eingehängt) punkte << QByteArray("/media/anna/WEXA", 17); // with its closing zero
                return m.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(punkte))));
            }
            if (!fürBlock && m.path() != drivePfad)
                return fehler("org.freedesktop.DBus.Error.UnknownObject", "no such object");
            return fehler("org.freedesktop.DBus.Error.InvalidArgs", "No such interface");
        }
        if (fürBlock && m.member() == QLatin1String("Unmount")) {
            if (m_zustand == QLatin1String("belegt"))
                return fehler("org.freedesktop.UDisks2.Error.DeviceBusy",
                              "Error unmounting /dev/srwexa0: target is busy");
            m_eingehängt = false;
            return m.createReply();
        }
        if (m.path() == drivePfad && m.member() == QLatin1String("Eject")) {
            if (m_zustand == QLatin1String("verweigert"))
                return fehler("org.freedesktop.UDisks2.Error.NotAuthorizedDismissed",
                              "The authentication dialog was dismissed");
            if (m_eingehängt)
                return fehler("org.freedesktop.UDisks2.Error.Failed",
                              "Error ejecting /dev/srwexa0: Device or resource busy");
            return m.createReply();
        }
        return fehler("org.freedesktop.DBus.Error.UnknownObject", "no such object");
    }

    void protokollieren(const QString& zeile) const {
        QFile f(m_protokoll);
        if (f.open(QIODevice::Append | QIODevice::Text)) f.write(zeile.toUtf8() + '\n');
    }

    QString m_zustand;
    QString m_protokoll;
    bool m_eingehängt;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "Aufruf: udisks_attrappe ZUSTAND PROTOKOLL\n");
        return 2;
    }
    qDBusRegisterMetaType<QList<QByteArray>>();
    QDBusConnection bus = QDBusConnection::systemBus();
    UDisks udisks(QString::fromUtf8(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/UDisks2"), &udisks,
                                   QDBusConnection::SubPath) ||
        !bus.registerService(QStringLiteral("org.freedesktop.UDisks2"))) {
        std::fprintf(stderr, "udisks_attrappe: Systembus nicht erreichbar\n");
        return 1;
    }
    return QCoreApplication::exec();
}
