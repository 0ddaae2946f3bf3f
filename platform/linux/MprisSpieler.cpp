#include "LinuxMediendienste.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QUrl>
#include <QVariantMap>
#include <vector>

namespace wexa::plattform {

namespace {

const QString mprisPräfix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString mprisPfad = QStringLiteral("/org/mpris/MediaPlayer2");
const QString wurzel = QStringLiteral("org.mpris.MediaPlayer2");
const QString spielerSchnittstelle = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString eigenschaften = QStringLiteral("org.freedesktop.DBus.Properties");

QDBusMessage aufruf(const QString& dienst, const QString& schnittstelle, const QString& methode) {
    return QDBusMessage::createMethodCall(dienst, mprisPfad, schnittstelle, methode);
}

QDBusMessage alleEigenschaften(const QString& dienst, const QString& schnittstelle) {
    QDBusMessage m = aufruf(dienst, eigenschaften, QStringLiteral("GetAll"));
    m << schnittstelle;
    return m;
}

// The properties of one interface of the player, empty when it does not answer in time.
QVariantMap eigenschaftenVon(const QString& dienst, const QString& schnittstelle) {
    if (dienst.isEmpty()) return {};
    const QDBusMessage antwort = QDBusConnection::sessionBus().call(alleEigenschaften(dienst, schnittstelle),
                                                                    QDBus::Block, MprisSpieler::frist);
    if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty()) return {};
    return qdbus_cast<QVariantMap>(antwort.arguments().constFirst());
}

} // namespace

bool MprisSpieler::finden() {
    m_dienst.clear();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    const QDBusMessage liste =
        bus.call(QDBusMessage::createMethodCall(
                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")),
                 QDBus::Block, frist);
    if (liste.type() != QDBusMessage::ReplyMessage || liste.arguments().isEmpty()) return false;
    QStringList namen;
    for (const QString& name : liste.arguments().constFirst().toStringList())
        if (name.startsWith(mprisPräfix)) namen << name;
    if (namen.isEmpty()) return false;
    // All asked at once, so many players cost one bound, not one each.
    std::vector<QDBusPendingCall> fragen;
    fragen.reserve(static_cast<std::size_t>(namen.size()));
    for (const QString& name : namen)
        fragen.push_back(bus.asyncCall(alleEigenschaften(name, spielerSchnittstelle), frist));
    QString pausiert, erster;
    for (std::size_t i = 0; i < fragen.size(); ++i) {
        QDBusPendingReply<QVariantMap> antwort = fragen[i];
        antwort.waitForFinished();
        if (antwort.isError()) continue;
        const QString status = antwort.value().value(QStringLiteral("PlaybackStatus")).toString();
        const QString& name = namen[static_cast<qsizetype>(i)];
        if (status == QLatin1String("Playing")) {
            m_dienst = name;
            return true;
        }
        if (status == QLatin1String("Paused") && pausiert.isEmpty()) pausiert = name;
        if (erster.isEmpty()) erster = name;
    }
    m_dienst = !pausiert.isEmpty() ? pausiert : erster;
    return !m_dienst.isEmpty();
}

bool MprisSpieler::spielt() {
    return eigenschaftenVon(m_dienst, spielerSchnittstelle)
               .value(QStringLiteral("PlaybackStatus"))
               .toString() == QLatin1String("Playing");
}

QString MprisSpieler::titel() {
    const QVariantMap metadaten = qdbus_cast<QVariantMap>(
        eigenschaftenVon(m_dienst, spielerSchnittstelle).value(QStringLiteral("Metadata")));
    QString t = metadaten.value(QStringLiteral("xesam:title")).toString().trimmed();
    if (t.isEmpty()) {
        const QUrl url(metadaten.value(QStringLiteral("xesam:url")).toString());
        t = QFileInfo(url.path()).fileName();
    }
    if (t.isEmpty()) t = eigenschaftenVon(m_dienst, wurzel).value(QStringLiteral("Identity")).toString();
    return t;
}

bool MprisSpieler::kannBeenden() {
    return eigenschaftenVon(m_dienst, wurzel).value(QStringLiteral("CanQuit")).toBool();
}

bool MprisSpieler::senden(Befehl befehl) {
    if (m_dienst.isEmpty()) return false;
    QString methode, schnittstelle = spielerSchnittstelle;
    switch (befehl) {
    case Befehl::Abspielen:
        methode = QStringLiteral("Play");
        break;
    case Befehl::Pause:
        methode = QStringLiteral("Pause");
        break;
    case Befehl::Weiter:
        methode = QStringLiteral("Next");
        break;
    case Befehl::Zurück:
        methode = QStringLiteral("Previous");
        break;
    case Befehl::Stopp:
        methode = QStringLiteral("Stop");
        break;
    case Befehl::Beenden:
        methode = QStringLiteral("Quit");
        schnittstelle = wurzel;
        break;
    }
    return QDBusConnection::sessionBus()
               .call(aufruf(m_dienst, schnittstelle, methode), QDBus::Block, frist)
               .type() == QDBusMessage::ReplyMessage;
}

} // namespace wexa::plattform
