/*
 * Text helpers for the chat window's list, pop-ups and saved file, plus a send-rate limiter whose
 * only state is the times of its recent sends.
 */
#include "Chatregeln.h"

#include "core/Formate.h"

namespace wexa::chat {

const QStringList& festeEinträge() {
    static const QStringList e{QStringLiteral("PCs suchen..."), QStringLiteral("PC eingeben..."),
                               QStringLiteral("     ------------")};
    return e;
}

QString eintrag(const plattform::Nachricht& n) {
    return n.absender + QStringLiteral(":  ") + n.text;
}

QString angehängt(const QString& liste, const QString& neu) {
    // An empty list gets the entry alone, with no leading blank lines; otherwise CR LF CR LF
    // separates the entries.
    return liste.isEmpty() ? neu : liste + QStringLiteral("\r\n\r\n") + neu;
}

QString popupText(const plattform::Nachricht& n, const QLocale& g) {
    return QStringLiteral("Nachricht von ") + n.absender + QStringLiteral(" an ") + n.empfänger +
           QStringLiteral(" am ") + kurzesDatum(n.zeit.date(), g) + QLatin1Char(' ') +
           langeZeit(n.zeit.time(), g) + QStringLiteral("\r\n\r\n") + n.text;
}

QString listenBlock(const QDateTime& jetzt, const QLocale& g, const QString& liste) {
    return QStringLiteral("--------------------------\r\n\r\nvom ") + kurzesDatum(jetzt.date(), g) +
           QLatin1Char(' ') + langeZeit(jetzt.time(), g) + QStringLiteral(":\r\n") + liste +
           QStringLiteral("\r\n");
}

// Sliding five-second window: times at least 5000 ms old are dropped first. With sends at 0 and
// 1000, a third at 3000 is refused and is not recorded; at 5000 the entry from 0 expires, so that
// send is allowed.
bool Senderate::erlaubt(qint64 jetzt) {
    while (!m_zeiten.isEmpty() && jetzt - m_zeiten.front() >= 5000)
        m_zeiten.removeFirst();
    if (m_zeiten.size() >= 2) return false;
    m_zeiten.append(jetzt);
    return true;
}

} // namespace wexa::chat
