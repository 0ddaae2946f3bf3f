/*
 * Turns the desktop screen saver off and on through Inhibit and UnInhibit of
 * org.freedesktop.ScreenSaver on the session bus. Each call blocks for at most three seconds. The
 * cookie from Inhibit is kept for UnInhibit, and m_gehemmt records whether this object holds the
 * inhibition, which the destructor releases. A failed call keeps the state and leaves its text in
 * m_fehler.
 */
#include "LinuxZeitdienste.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace wexa::plattform {

namespace {

const QString dienst = QStringLiteral("org.freedesktop.ScreenSaver");
const QString pfad = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString schnittstelle = QStringLiteral("org.freedesktop.ScreenSaver");
// The desktop answers at once or not at all; the interface must not hang.
constexpr int antwortFrist = 3000;

QDBusMessage aufrufen(const QString& methode, const QVariantList& argumente) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QDBusMessage::createError(QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
                                         QStringLiteral("kein Sitzungsbus"));
    QDBusMessage anfrage = QDBusMessage::createMethodCall(dienst, pfad, schnittstelle, methode);
    anfrage.setArguments(argumente);
    return bus.call(anfrage, QDBus::Block, antwortFrist);
}

QString fehlertext(const QDBusMessage& antwort) {
    return antwort.errorName() + QStringLiteral(": ") + antwort.errorMessage();
}

} // namespace

DBusBildschirmschoner::~DBusBildschirmschoner() {
    if (m_gehemmt) SetScreenSaveActive(true);
}

// Reports only this object's own inhibition; the desktop itself is not asked.
bool DBusBildschirmschoner::GetScreenSaveActive(bool& aktiv) {
    // Without a session bus there is no desktop to ask.
    if (!QDBusConnection::sessionBus().isConnected()) {
        m_fehler = QStringLiteral("kein Sitzungsbus");
        return false;
    }
    aktiv = !m_gehemmt;
    return true;
}

bool DBusBildschirmschoner::SetScreenSaveActive(bool aktiv) {
    // Equal values mean the state already matches: active and not inhibited, or inactive and
    // inhibited.
    if (aktiv != m_gehemmt) return true; // already as asked
    if (!aktiv) {
        const QDBusMessage antwort =
            aufrufen(QStringLiteral("Inhibit"), {QStringLiteral("Wexa"), QStringLiteral("Countdown läuft")});
        if (antwort.type() != QDBusMessage::ReplyMessage || antwort.arguments().isEmpty()) {
            m_fehler = fehlertext(antwort);
            return false;
        }
        // The first reply argument is the cookie that UnInhibit needs later.
        m_cookie = antwort.arguments().constFirst().toUInt();
        m_gehemmt = true;
        return true;
    }
    const QDBusMessage antwort = aufrufen(QStringLiteral("UnInhibit"), {QVariant::fromValue(m_cookie)});
    if (antwort.type() != QDBusMessage::ReplyMessage) {
        m_fehler = fehlertext(antwort);
        return false;
    }
    m_gehemmt = false;
    m_cookie = 0;
    return true;
}

} // namespace wexa::plattform
