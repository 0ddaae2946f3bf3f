// A stand-in for the desktop's screen saver service on a private session bus:
// it owns org.freedesktop.ScreenSaver, hands out a cookie for every Inhibit,
// takes it back with UnInhibit and writes each call as one line to the file
// given as first argument.
//
//   bildschirmschoner_attrappe PROTOKOLL [ablehnen]
//
// With "ablehnen" every call is answered with an access error.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QFile>
#include <QSet>
#include <cstdio>

namespace {

class Schoner final : public QDBusVirtualObject {
public:
    Schoner(QString protokoll, bool ablehnen) : m_protokoll(std::move(protokoll)), m_ablehnen(ablehnen) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        QStringList teile{m.member()};
        for (const QVariant& a : m.arguments())
            teile << a.toString();
        notieren(teile.join(QLatin1Char(' ')));
        if (m_ablehnen) {
            bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                        QStringLiteral("abgelehnt")));
        } else if (m.member() == QLatin1String("Inhibit")) {
            m_offen.insert(++m_nächster);
            bus.send(m.createReply(QVariant::fromValue(m_nächster)));
        } else if (m.member() == QLatin1String("UnInhibit") && !m.arguments().isEmpty() &&
                   m_offen.remove(m.arguments().constFirst().toUInt())) {
            bus.send(m.createReply());
        } else {
            bus.send(
                m.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"), m.member()));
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
    quint32 m_nächster = 40;
    QSet<quint32> m_offen;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList argumente = app.arguments();
    if (argumente.size() < 2) {
        std::fprintf(stderr, "Aufruf: bildschirmschoner_attrappe PROTOKOLL [ablehnen]\n");
        return 2;
    }
    Schoner schoner(argumente.at(1), argumente.size() > 2 && argumente.at(2) == QLatin1String("ablehnen"));
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &schoner) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
        std::fprintf(stderr, "Bus: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    return QCoreApplication::exec();
}
