#pragma once
#include <QDate>
#include <QString>
#include <QtGlobal>

namespace wexa::extras {

constexpr int quoteAnzahl = 87;
extern const char* const quoteTexte[quoteAnzahl];

// A holiday's title and greeting; the title "08/15" means an ordinary day.
struct Feiertag {
    QString titel, text;
};
Feiertag DatumsCheck(const QDate& heute);

// The entry for a number (empty outside 0..86). After the last entry the
// number is set to 0, so the next one is 1 again.
QString QText(qint16& nr);

// The daily quote without its window: what the caption and text show, and
// the number to store afterwards.
class Tagesquote {
public:
    // A holiday shows its greeting and leaves the number alone; any other day
    // shows entry `nr` and advances.
    void öffnen(const QDate& heute, qint16 nr);
    // The following entry (the window's "tomorrow" button).
    void ShowQuote();

    QString titel() const { return m_titel; }
    QString text() const { return m_text; }
    // Whether the number was used; only then it is stored.
    bool nummerBenutzt() const { return m_benutzt; }
    qint16 nummer() const { return m_nr; }

private:
    QString m_titel, m_text;
    qint16 m_nr = 0;
    bool m_benutzt = false;
};

} // namespace wexa::extras
