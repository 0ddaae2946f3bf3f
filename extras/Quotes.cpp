/*
 * Chooses the daily quote window's caption and text. DatumsCheck maps fixed calendar days to a
 * holiday title and greeting, and every other day to "08/15". Tagesquote::öffnen shows the
 * greeting on a holiday; on any other day it shows entry nr through ShowQuote, which also advances
 * the number with quotenummer::nächste and marks it as used. QText reads one entry from the quote
 * table and wraps the number at the table's end.
 */
#include "Quotes.h"

#include "core/Quotenummer.h"

namespace wexa::extras {

Feiertag DatumsCheck(const QDate& heute) {
    const QString jahr = QString::number(heute.year());
    const QString vorbehalt = QStringLiteral("\r(falls er nicht schon abgeschafft wurde)");
    // Month times 100 plus day gives one key per calendar day; 24 December, for example, is 1224.
    switch (heute.month() * 100 + heute.day()) {
    case 101:
        return {QStringLiteral("Neujahr"),
                QStringLiteral("Alles Gute im neuen Jahr ") + jahr + QLatin1Char('!')};
    case 1206:
        return {QStringLiteral("Nikolaus"), QStringLiteral("Heute ist Nikolaus!")};
    case 1224:
        return {QStringLiteral("Heiligabend"), QStringLiteral("Frohe Weihnachten, Heute ist Heiligabend!")};
    case 1225:
        return {QStringLiteral("Weihnachten"), QStringLiteral("Frohes Fest am 1. Weihnachtsfeiertag!")};
    case 1226:
        return {QStringLiteral("Weihnachten"), QStringLiteral("Frohes Fest am 2. Weihnachtsfeiertag!")};
    case 1231:
        // heute.year() + 1 names the coming year in the New Year's Eve greeting.
        return {QStringLiteral("Silvester"), QStringLiteral("Guten Rutsch heute Abend ins Jahr ") +
                                                 QString::number(heute.year() + 1) + QLatin1Char('!')};
    case 501:
        return {QStringLiteral("1. Mai"), QStringLiteral("Heute ist der Tag der Arbeit!") + vorbehalt};
    case 1003:
        return {QStringLiteral("3. Oktober"),
                QStringLiteral("Heute ist der Tag der Deutschen Einheit!") + vorbehalt};
    default:
        return {QStringLiteral("08/15"), QStringLiteral("Kein Feiertag.")};
    }
}

QString QText(qint16& nr) {
    // An out-of-range number gives an empty text and leaves nr unchanged.
    if (nr < 0 || nr >= quoteAnzahl) return {};
    const QString text = QString::fromUtf8(quoteTexte[nr]);
    if (nr == quoteAnzahl - 1) nr = 0;
    return text;
}

void Tagesquote::öffnen(const QDate& heute, qint16 nr) {
    const Feiertag tag = DatumsCheck(heute);
    // Both checks must pass. A holiday leaves m_nr and m_benutzt untouched, so the stored number
    // is not overwritten.
    if (tag.titel != QLatin1String("08/15") && !tag.text.isEmpty()) {
        m_titel = QStringLiteral("Daily Quotes - ") + tag.titel + QLatin1Char('!');
        m_text = tag.text;
        return;
    }
    m_nr = nr;
    ShowQuote();
}

void Tagesquote::ShowQuote() {
    // The caption shows the number before it advances. Example: with m_nr 5 it shows "Nr.5" and
    // entry 5, then m_nr becomes nächste(5).
    m_titel = QStringLiteral("Daily Quotes - *Heute: Nr.") + QString::number(m_nr) + QLatin1Char('*');
    // On the last entry QText resets m_nr to 0 before nächste is applied to it.
    m_text = QText(m_nr);
    m_nr = quotenummer::nächste(m_nr);
    m_benutzt = true;
}

} // namespace wexa::extras
