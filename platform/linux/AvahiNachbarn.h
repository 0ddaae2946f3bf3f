#pragma once
#include <QDBusContext>
#include <QMap>
#include <QObject>
#include <QStringList>

namespace wexa::plattform {

// The link-local chat peers that avahi-daemon sees on the LAN
// (`_presence._tcp`), each as a target the messenger can reach: its host
// name, with ":port" when it is not the usual 5298. Browsing runs on the
// event loop from construction on; without avahi-daemon the list stays empty.
class AvahiNachbarn final : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    // `eigenerName` is this program's own announcement, which is left out.
    explicit AvahiNachbarn(QString eigenerName, QObject* parent = nullptr);
    // In the order they were found.
    QStringList ziele() const;

private Q_SLOTS:
    void itemNew(int iface, int protocol, const QString& name, const QString& type, const QString& domain,
                 uint flags);
    void itemRemove(int iface, int protocol, const QString& name, const QString& type, const QString& domain,
                    uint flags);

private:
    QString m_eigenerName;
    QString m_browser;
    QStringList m_reihenfolge;      // instance names as found
    QMap<QString, QString> m_ziele; // instance name -> target
};

} // namespace wexa::plattform
