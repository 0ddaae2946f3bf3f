// A stand-in for the StatusNotifierWatcher of KDE or of GNOME's AppIndicator
// extension on a private session bus: it owns the watcher's name, says that a
// host is there, and writes each registered item's bus name as one line
// "Item NAME" to the file given as first argument.
//
//   sni_waechter_attrappe PROTOKOLL
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <cstdio>

namespace {

class Waechter final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostDa)
    Q_PROPERTY(int ProtocolVersion READ protokollversion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ eintraege)

public:
    explicit Waechter(QString protokoll) : m_protokoll(std::move(protokoll)) {}

    bool hostDa() const { return true; }
    int protokollversion() const { return 0; }
    QStringList eintraege() const { return m_eintraege; }

public Q_SLOTS:
    // An item names its bus name, or only its object path (then the sender is the name).
    void RegisterStatusNotifierItem(const QString& dienst, const QDBusMessage& nachricht) {
        const QString name = dienst.startsWith(QLatin1Char('/')) ? nachricht.service() : dienst;
        m_eintraege << name;
        notieren(QStringLiteral("Item ") + name);
        Q_EMIT StatusNotifierItemRegistered(name);
    }
    void RegisterStatusNotifierHost(const QString& dienst) { notieren(QStringLiteral("Host ") + dienst); }

Q_SIGNALS:
    void StatusNotifierItemRegistered(const QString& dienst);
    void StatusNotifierItemUnregistered(const QString& dienst);
    void StatusNotifierHostRegistered();

private:
    void notieren(const QString& zeile) const {
        QFile f(m_protokoll);
        if (f.open(QIODevice::Append | QIODevice::Text)) f.write(zeile.toUtf8() + '\n');
    }

    QString m_protokoll;
    QStringList m_eintraege;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: sni_waechter_attrappe PROTOKOLL\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    Waechter waechter(QString::fromLocal8Bit(argv[1]));
    if (!bus.isConnected() ||
        !bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &waechter,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
        std::fprintf(stderr, "sni_waechter_attrappe: Session-Bus nicht erreichbar\n");
        return 1;
    }
    return QCoreApplication::exec();
}

#include "SniWaechterAttrappe.moc"
