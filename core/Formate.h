#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

namespace wexa {

class Währung;

// The locale's short date with a four-digit year (German: dd.MM.yyyy).
QString kurzesDatum(const QDate& datum, const QLocale& g);
// The locale's long time without the time zone (German: HH:mm:ss).
QString langeZeit(const QTime& zeit, const QLocale& g);

// The locale's general number format: no thousands separators, the locale's
// decimal separator, no trailing zeros; 15 significant digits for doubles,
// 7 for single-precision values (so 0.1f prints as 0,1).
QString zahlText(double wert, const QLocale& g);
QString zahlText(float wert, const QLocale& g);
QString zahlText(qint64 wert, const QLocale& g);
// Currency: up to four decimals, trailing zeros dropped.
QString zahlText(const Währung& wert, const QLocale& g);

// Reads a typed date "d.M.yyyy" or "d.M.yy" (blanks around it allowed).
// Years of one or two digits are taken as 2000–2029 (00–29) or 1930–1999
// (30–99). Gives an invalid date for anything else, impossible days included.
QDate datumLesen(const QString& text);

} // namespace wexa
