/*
 * Formats dates, times, numbers and durations for display and the log, and reads typed dates. A
 * German locale gets fixed formats, and other locales get their own short date and long time with
 * small changes. Numbers never carry group separators. Currency is printed from whole
 * ten-thousandths, so no floating point is involved.
 */
#include "Formate.h"

#include "Konvertierung.h"

#include <QStringList>
#include <cmath>

namespace wexa {

QString verbindungsText(const QString& art) {
    return art.isEmpty() ? QStringLiteral("Keine Verbindung zum Internet!")
                         : QStringLiteral("Internetverbindung über ") + art;
}

QString zweistellig(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Negative input counts as zero and fractions of a second are dropped. Example: 93784 s gives 26 h
// and 184 s left, then 3 min 4 s, and 26 h splits into 1 day 2 h, so the text is "1 Tag, 2:03:04".
Laufzeit Laufzeit::aus(double sekunden) {
    Laufzeit l;
    double s = std::max(sekunden, 0.0);
    l.stunden = static_cast<qint64>(std::floor(s / 3600));
    s -= static_cast<double>(l.stunden) * 3600;
    l.minuten = static_cast<qint64>(std::floor(s / 60));
    l.sekunden = static_cast<qint64>(std::floor(s - static_cast<double>(l.minuten) * 60));
    l.tage = l.stunden / 24;
    l.stunden -= l.tage * 24;
    return l;
}

QString Laufzeit::tagText() const {
    return tage == 1 ? QStringLiteral("1 Tag, ") : QString::number(tage) + QStringLiteral(" Tage, ");
}

QString Laufzeit::text() const {
    return tagText() + QString::number(stunden) + QLatin1Char(':') + zweistellig(minuten) + QLatin1Char(':') +
           zweistellig(sekunden);
}

// dayOfWeek runs from Monday = 1 to Sunday = 7, and % 7 turns Sunday into 0. Example: if 1 January
// is a Wednesday (3), then 4 January gives (3+3)/7+1 = 1 and Sunday 5 January gives (4+3)/7+1 = 2.
int kalenderwoche(const QDate& datum) {
    const int ersterWochentag = QDate(datum.year(), 1, 1).dayOfWeek() % 7; // Sunday = 0
    return (datum.dayOfYear() - 1 + ersterWochentag) / 7 + 1;
}

// Noon, 43200 s, gives exactly 500 before rounding.
int beats(int sekunden) {
    return static_cast<int>(rundeGerade(sekunden / 86400.0 * 1000.0));
}

namespace {

QLocale ohneGruppen(QLocale g) {
    g.setNumberOptions(QLocale::OmitGroupSeparator);
    return g;
}

QString allgemein(double wert, int stellen, const QLocale& g) {
    QString s = ohneGruppen(g).toString(wert, 'g', stellen);
    // Exponents are shown upper-case: 1E+15, 1E-05.
    const QString e = ohneGruppen(g).exponential();
    if (!e.isEmpty()) s.replace(e, e.toUpper());
    return s;
}

} // namespace

// The year is widened only when the format has no "yyyy", so "M/d/yy" becomes "M/d/yyyy" and a
// format that already has "yyyy" is left alone.
QString kurzesDatum(const QDate& datum, const QLocale& g) {
    if (g.language() == QLocale::German) return datum.toString(QStringLiteral("dd.MM.yyyy"));
    QString format = g.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return g.toString(datum, format);
}

// Removing 't' drops the time-zone field, and trimmed() then removes the blank it leaves, so
// "h:mm:ss AP t" becomes "h:mm:ss AP".
QString langeZeit(const QTime& zeit, const QLocale& g) {
    if (g.language() == QLocale::German) return zeit.toString(QStringLiteral("HH:mm:ss"));
    QString format = g.timeFormat(QLocale::LongFormat);
    format.remove(QLatin1Char('t'));
    return g.toString(zeit, format.trimmed());
}

QString zahlText(double wert, const QLocale& g) {
    return allgemein(wert, 15, g);
}
QString zahlText(float wert, const QLocale& g) {
    return allgemein(static_cast<double>(wert), 7, g);
}
QString zahlText(qint64 wert, const QLocale& g) {
    return ohneGruppen(g).toString(wert);
}

// The magnitude is taken in unsigned arithmetic, so even the most negative raw value has one.
// Example: raw −123400 gives "12" and the fraction "3400", trimmed to "34", so the German text is
// "-12,34". A whole amount has no decimal point.
QString zahlText(const Währung& wert, const QLocale& g) {
    const qint64 roh = wert.zehntausendstel();
    const bool negativ = roh < 0;
    const quint64 betrag = negativ ? 0ULL - static_cast<quint64>(roh) : static_cast<quint64>(roh);
    QString text = QString::number(betrag / 10000);
    QString bruch = QStringLiteral("%1").arg(betrag % 10000, 4, 10, QLatin1Char('0'));
    while (bruch.endsWith(QLatin1Char('0')))
        bruch.chop(1);
    if (!bruch.isEmpty()) text += g.decimalPoint() + bruch;
    return negativ ? g.negativeSign() + text : text;
}

// Example: " 5.3.24 " splits into 5, 3 and 24, and the two-digit year becomes 2024. A three-digit
// year, year 0, non-ASCII digits and "31.2.2024" all give an invalid date, the last one because
// QDate rejects it.
QDate datumLesen(const QString& text) {
    const QStringList teile = text.trimmed().split(QLatin1Char('.'));
    if (teile.size() != 3) return {};
    int zahlen[3] = {};
    for (int i = 0; i < 3; ++i) {
        const QString& t = teile[i];
        const qsizetype längste = i == 2 ? 4 : 2;
        if (t.isEmpty() || t.size() > längste) return {};
        for (const QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return {};
        zahlen[i] = t.toInt();
    }
    int jahr = zahlen[2];
    const qsizetype stellen = teile[2].size();
    if (stellen == 3) return {};
    if (stellen <= 2) jahr += jahr < 30 ? 2000 : 1900;
    if (jahr < 1) return {};
    return QDate(jahr, zahlen[1], zahlen[0]);
}

} // namespace wexa
