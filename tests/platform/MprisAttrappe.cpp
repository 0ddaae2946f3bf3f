// A stand-in media player on a private session bus, answering as an MPRIS
// player does: the properties PlaybackStatus and Metadata of
// org.mpris.MediaPlayer2.Player, Identity and CanQuit of
// org.mpris.MediaPlayer2, and the calls Play, Pause, Next, Previous, Stop and
// Quit, each written as a line to PROTOKOLL. Play and Pause change the status
// as a player would; Quit ends the stand-in.
//
//   mpris_attrappe NAME STATUS TITEL URL KANNBEENDEN PROTOKOLL [stumm]
//
// "stumm" owns the name but never answers (a hung player).
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTimer>

namespace {

class Spieler final : public QDBusVirtualObject {
public:
    Spieler(QStringList a) : m_a(std::move(a)), m_status(m_a[1]) {}
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        if (m_a.size() > 6 && m_a[6] == QLatin1String("stumm")) return true;
        const QString was = m.member();
        protokollieren(
            was + (m.arguments().isEmpty() ? QString() : QLatin1Char(' ') + m.arguments()[0].toString()));
        if (was == QLatin1String("GetAll")) {
            const QString schnittstelle = m.arguments().value(0).toString();
            QVariantMap werte;
            if (schnittstelle == QLatin1String("org.mpris.MediaPlayer2.Player")) {
                QVariantMap metadaten;
                if (!m_a[2].isEmpty()) metadaten.insert(QStringLiteral("xesam:title"), m_a[2]);
                if (!m_a[3].isEmpty()) metadaten.insert(QStringLiteral("xesam:url"), m_a[3]);
                werte.insert(QStringLiteral("PlaybackStatus"), m_status);
                werte.insert(QStringLiteral("Metadata"), metadaten);
            } else {
                werte.insert(QStringLiteral("Identity"), QStringLiteral("Attrappe ") + m_a[0]);
                werte.insert(QStringLiteral("CanQuit"), m_a[4] == QLatin1String("ja"));
            }
            bus.send(m.createReply(QVariant::fromValue(werte)));
            return true;
        }
        if (was == QLatin1String("Play")) m_status = QStringLiteral("Playing");
        if (was == QLatin1String("Pause")) m_status = QStringLiteral("Paused");
        if (was == QLatin1String("Stop")) m_status = QStringLiteral("Stopped");
        bus.send(m.createReply());
        if (was == QLatin1String("Quit")) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return true;
    }

private:
    void protokollieren(const QString& zeile) {
        QFile f(m_a[5]);
        if (f.open(QIODevice::Append)) f.write(zeile.toUtf8() + '\n');
    }
    QStringList m_a;
    QString m_status;
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 6) return 2;
    Spieler spieler(a);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), &spieler)) return 1;
    if (!bus.registerService(QStringLiteral("org.mpris.MediaPlayer2.") + a[0])) return 1;
    return app.exec();
}
