/*
 * Turns one chat line into a reply plus the flags the window acts on. antworten trims the line,
 * splits it into words and tests keyword groups in a fixed order; the first branch that matches
 * wins. WortSuchen and enthält do the matching, ignoring letter case, either as whole words or as
 * substrings. The affection is a field in the program's settings, read and changed in place, so a
 * change carries over to later lines; farbe turns it into the transcript colour. Tools are
 * switched through the program's action table or the platform starter, and each exchange is
 * appended to the program's chatbot transcript.
 */
#include "DazaraModul.h"

#include "core/Programm.h"

namespace wexa::extras {

namespace {
// Lines this long are not read, only scolded.
constexpr int längsteEingabe = 60;
} // namespace

// Both sides are lowered on each call, so keyword lists may be written in any case. With genau
// false a short keyword matches inside longer words. Example: words {"Hallo","Welt"} and keyword
// "WELT" with genau true gives 1.
int DazaraModul::WortSuchen(const QStringList& wörter, const QString& wort, bool genau) {
    const QString gesucht = wort.toLower();
    for (int i = 0; i < wörter.size(); ++i) {
        const QString w = wörter[i].toLower();
        if (genau ? w == gesucht : w.contains(gesucht)) return i;
    }
    return -1;
}

std::optional<QColor> DazaraModul::farbe(int zuneigung) {
    // The bands are 0–1 red, 2–4 yellow, 5–8 light blue and 9–10 green. Example: 4 gives yellow
    // and 5 gives light blue.
    if (zuneigung < 0 || zuneigung > 10) return std::nullopt;
    if (zuneigung <= 1) return QColor(255, 0, 0);
    if (zuneigung <= 4) return QColor(255, 255, 0);
    if (zuneigung <= 8) return QColor(192, 192, 255);
    return QColor(0, 255, 0);
}

// Returns true as soon as any listed keyword is a substring of any word. An empty list gives
// false.
bool DazaraModul::enthält(const QStringList& wörter, std::initializer_list<const char*> liste) const {
    for (const char* w : liste)
        if (WortSuchen(wörter, QString::fromUtf8(w), false) >= 0) return true;
    return false;
}

DazaraAntwort DazaraModul::antworten(const QString& roh) {
    const QString eingabe = roh.trimmed();
    // The split keeps empty parts, so an empty line still yields one empty word and the list is
    // never empty. An empty word contains no non-empty keyword.
    const QStringList wörter = eingabe.split(QLatin1Char(' '));
    const QString& name = m_p.aktuellerBenutzer;
    // This is a reference into the settings: every increment or decrement below changes the stored
    // value directly.
    quint8& zuneigung = m_p.einstellungen.zuneigung;
    DazaraAntwort a;
    const auto genau = [&](const char* w) { return WortSuchen(wörter, QString::fromUtf8(w), true) >= 0; };
    const auto wie = [&](std::initializer_list<const char*> liste) { return enthält(wörter, liste); };

    // Over-long lines are checked first, so no keyword in them has any effect. The scolding grows
    // milder as affection rises.
    if (eingabe.size() > längsteEingabe) {
        if (zuneigung < 2)
            a.antwort = QStringLiteral("Dazara! Schwätz nicht so viel!\"");
        else if (zuneigung <= 5)
            a.antwort = QStringLiteral("Laber mich nicht zu!");
        else if (zuneigung <= 8)
            a.antwort = QStringLiteral("Bitte nicht so viel Text.");
        else
            a.antwort = QStringLiteral("Fassen Sie sich bitte etwas kürzer. Danke.");
    } else if (wie({"taach", "moin", "hallo"}) || genau("tag") || genau("morgen") || genau("hi")) {
        // Short greetings such as "tag" and "hi" must be whole words, while the longer ones may
        // sit inside a word. The user's name appears only from affection 3 up.
        if (zuneigung < 3)
            a.antwort = QStringLiteral("Jaja, selber Moin...");
        else if (zuneigung <= 7)
            a.antwort = QStringLiteral("Moin ") + name + QLatin1Char('!');
        else
            a.antwort = QStringLiteral("Oh, schönen guten Tag ") + name + QLatin1Char('!');
    } else if (genau("dazara")) {
        a.antwort =
            zuneigung < 5 ? QStringLiteral("Selber Dazara!") : QStringLiteral("Ja, das ist mein Name.");
    } else if (wie({"bye", "tschü", "tschö", "wiederseh"})) {
        // The reply stays empty, so the window only hides.
        a.verstecken = true;
    } else if (wie({"böse", "schlecht"})) {
        a.antwort = QStringLiteral("Warum denn?!");
    } else if (wie({"editor", "notepad"})) {
        // The starter runs only when a start word is also present; the reply line is set either
        // way.
        if (wie({"öffne", "starte", "an"})) m_p.plattform.starter.starteRolle(plattform::Rolle::Editor, {});
        a.antwort = QStringLiteral("Hab den Editor geöffnet.");
    } else if (wie({"saver", "bildschirmschoner", "screensaver"})) {
        if (wie({"starte", "zeige", "an"})) m_p.aktionen.ausführen(QStringLiteral("Screensvr"));
        a.antwort = QStringLiteral("Hab den Bildschirmschoner falls vorhanden gestartet.");
    } else if (wie({"umrechn", "einheit"})) {
        // If the line has neither an open word nor a close word, the reply stays empty and the
        // window adds no reply line.
        if (wie({"öffne", "starte", "an", "auf", "zeige"})) {
            m_p.aktionen.setzen(QStringLiteral("EUmrechner"), true);
            a.antwort = QStringLiteral("Hab den Umrechner angeschaltet.");
        } else if (wie({"schließ", "zu", "weg"})) {
            m_p.aktionen.setzen(QStringLiteral("EUmrechner"), false);
            a.antwort = QStringLiteral("Umrechner zugemacht.");
        }
    } else if (wie({"countdown"})) {
        if (wie({"öffne", "starte", "an", "auf", "zeige"})) {
            m_p.aktionen.setzen(QStringLiteral("Countdown"), true);
            a.antwort = QStringLiteral("So, Countdown gestartet.");
        } else if (wie({"schließ", "zu", "aus", "weg"})) {
            m_p.aktionen.setzen(QStringLiteral("Countdown"), false);
            a.antwort = QStringLiteral("Countdown weggemacht.");
        }
    } else if (wie({"sack", "arsch", "trottel", "sau", "schwein"})) {
        // Insults lower affection, but never below 1, and at 1 the window is told to minimise.
        // Example: 2 becomes 1 and sulks, and a later insult at 1 sulks again. Starting from 0
        // nothing changes and no reply is given.
        if (zuneigung > 1) --zuneigung;
        if (zuneigung == 1) {
            a.antwort = QStringLiteral("Ich geh gleich Heim, du bist so böös!");
            a.verkleinern = true;
        } else if (zuneigung > 1) {
            a.antwort = QStringLiteral("Reiß dich zusammen!");
        }
    } else if ((wie({"schlau"}) && !wie({"nicht"})) || wie({"gut", "nett"})) {
        // Praise raises affection to at most 10, and reaching 10 gives the special reply. "schlau"
        // counts only if the line has no "nicht"; "gut" and "nett" count in any case.
        if (zuneigung < 10) ++zuneigung;
        a.antwort = zuneigung == 10 ? QStringLiteral("Du bist die netteste Person überhaupt!")
                                    : QStringLiteral("Danke.");
    } else if (wie({"sorry", "schuldigung"})) {
        // Apologies raise affection only up to 7. Example: 3 becomes 4 and gets "accepted"; 6
        // becomes 7 and gets the puzzled reply.
        if (zuneigung < 7) ++zuneigung;
        if (zuneigung < 4)
            a.antwort = QStringLiteral("Wird ja auch mal Zeit!");
        else if (zuneigung <= 6)
            a.antwort = QStringLiteral("Entschuldigung angenommen.");
        else
            a.antwort = QStringLiteral("Wofür entschuldigst du dich? :-)");
    } else if ((genau("cls") && wörter.size() == 1) || (wie({"verlauf"}) && wie({"löschen"}))) {
        // "cls" must be the whole line, while "verlauf" and "löschen" may appear anywhere in it.
        a.verlaufLöschen = true;
        a.antwort = QStringLiteral("Verlauf gelöscht.");
    } else {
        // Anything that matches no group gets a question mark, and so does an empty line.
        a.antwort = QStringLiteral("?");
    }
    // Every exchange is logged with CR LF separators, even when the reply is empty. The input is
    // logged trimmed.
    m_p.chatbotProtokoll += QStringLiteral("\r\n") + eingabe + QStringLiteral("\r\n> ") + a.antwort;
    return a;
}

} // namespace wexa::extras
