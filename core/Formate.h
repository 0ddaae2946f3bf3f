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

// The caption of the connection item for a connection kind ("LAN", "Modem" …; empty: none).
QString verbindungsText(const QString& art);

// At least two digits, a leading zero below ten ("07", "12", "123").
QString zweistellig(qint64 n);

// Splits a number of seconds into days, hours, minutes and seconds the way the
// run-time captions show them: "0 Tage, 0:00:07", "1 Tag, 2:03:04".
struct Laufzeit {
    qint64 tage = 0, stunden = 0, minuten = 0, sekunden = 0;
    static Laufzeit aus(double sekunden);
    QString tagText() const;
    QString text() const; // day text + h:mm:ss
};

// Week number with weeks starting on Sunday and week 1 holding 1 January.
int kalenderwoche(const QDate& datum);
// Internet time in beats from the local time of day, 0 … 1000.
int beats(int sekundenSeitMitternacht);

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
