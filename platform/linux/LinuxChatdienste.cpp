#include "LinuxChatdienste.h"

#include "Systembus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QFileDialog>
#include <QLoggingCategory>
#include <QStandardPaths>

namespace wexa::plattform {

namespace {
Q_LOGGING_CATEGORY(lcPräsenz, "wexa.chat", QtInfoMsg)

const QString Avahi = QStringLiteral("org.freedesktop.Avahi");

QDBusMessage avahiAufruf(const QString& pfad, const QString& schnittstelle, const QString& methode,
                         const QList<QVariant>& argumente = {}) {
    QDBusMessage m = QDBusMessage::createMethodCall(Avahi, pfad, schnittstelle, methode);
    m.setArguments(argumente);
    return systembusAufrufen(m, 2000);
}
} // namespace

AvahiPraesenz::AvahiPraesenz(QString benutzer, QString rechner)
    : m_benutzer(std::move(benutzer)), m_rechner(std::move(rechner)) {
    qDBusRegisterMetaType<QList<QByteArray>>();
}

AvahiPraesenz::~AvahiPraesenz() {
    if (!m_gruppe.isEmpty()) {
        // Leaving: the daemon also drops the group with the bus connection.
        QDBusMessage m = QDBusMessage::createMethodCall(
            Avahi, m_gruppe, Avahi + QStringLiteral(".EntryGroup"), QStringLiteral("Free"));
        QDBusConnection::systemBus().call(m, QDBus::NoBlock);
    }
}

void AvahiPraesenz::setzen(bool an, quint16 port) {
    if (!an) {
        if (!m_gruppe.isEmpty())
            avahiAufruf(m_gruppe, Avahi + QStringLiteral(".EntryGroup"), QStringLiteral("Free"));
        m_gruppe.clear();
        return;
    }
    if (!m_gruppe.isEmpty()) return;
    auto* bus = QDBusConnection::systemBus().interface();
    if (!bus || !bus->isServiceRegistered(Avahi).value()) {
        if (!m_fehltGemeldet)
            qCInfo(lcPräsenz) << "kein avahi-daemon: der Nachrichtendienst wird im LAN nicht angekündigt";
        m_fehltGemeldet = true;
        return;
    }
    const QDBusMessage neu =
        avahiAufruf(QStringLiteral("/"), Avahi + QStringLiteral(".Server"), QStringLiteral("EntryGroupNew"));
    if (neu.type() != QDBusMessage::ReplyMessage || neu.arguments().isEmpty()) {
        qCInfo(lcPräsenz) << "Avahi: keine Eintragsgruppe:" << neu.errorMessage();
        return;
    }
    const QString gruppe = qvariant_cast<QDBusObjectPath>(neu.arguments().at(0)).path();
    const QString name = m_benutzer + QLatin1Char('@') + m_rechner;
    const QList<QByteArray> txt{"txtvers=1", "port.p2pj=" + QByteArray::number(port), "status=avail",
                                "1st=" + m_benutzer.toUtf8()};
    const QList<QVariant> args{QVariant::fromValue(qint32(-1)),
                               QVariant::fromValue(qint32(-1)),
                               QVariant::fromValue(quint32(0)),
                               name,
                               QStringLiteral("_presence._tcp"),
                               QString(),
                               QString(),
                               QVariant::fromValue(port),
                               QVariant::fromValue(txt)};
    const QString schnittstelle = Avahi + QStringLiteral(".EntryGroup");
    const QDBusMessage dazu = avahiAufruf(gruppe, schnittstelle, QStringLiteral("AddService"), args);
    const QDBusMessage fest = dazu.type() == QDBusMessage::ReplyMessage
                                  ? avahiAufruf(gruppe, schnittstelle, QStringLiteral("Commit"))
                                  : dazu;
    if (fest.type() != QDBusMessage::ReplyMessage) {
        qCInfo(lcPräsenz) << "Avahi: Ankündigung abgelehnt:" << fest.errorMessage();
        avahiAufruf(gruppe, schnittstelle, QStringLiteral("Free"));
        return;
    }
    m_gruppe = gruppe;
}

QString QtDateiwahl::speichernUnter(const QString& titel, const QString& ordner, const QString& filter) {
    return QFileDialog::getSaveFileName(nullptr, titel, ordner, filter);
}

LinuxChatdienste::LinuxChatdienste(const QString& benutzer, const QString& rechner)
    : m_praesenz(benutzer, rechner), m_nachbarn(benutzer + QLatin1Char('@') + rechner) {
    xmpp::Einstellung e;
    e.eigenerName = benutzer + QLatin1Char('@') + rechner;
    e.rechnername = rechner;
    const QString ordner =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Wexa");
    e.zustandsdatei = ordner + QStringLiteral("/Nachrichtendienst");
    m_dienst = std::make_unique<xmpp::Dienst>(e);
    m_dienst->beiStatuswechsel = [this](bool an) { m_praesenz.setzen(an, m_dienst->port()); };
}

LinuxChatdienste::~LinuxChatdienste() {
    m_dienst->beiStatuswechsel = nullptr;
}

} // namespace wexa::plattform
