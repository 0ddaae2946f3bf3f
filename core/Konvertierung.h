#pragma once
#include <QLocale>
#include <QString>
#include <QStringView>
#include <stdexcept>

namespace wexa {

// Sizes and positions kept in twips (the notification's geometry, the
// countdown's stored places), 15 to a device-independent pixel, so settings
// of older installations keep their meaning.
inline constexpr int twipsProPixel = 15;
// Rounded to the nearest pixel, at least 1.
int twipsZuPixel(int twips);

// A run-time error with the classic error numbers, so handlers and the event
// log can report what went wrong the way the rest of the program expects.
class LaufzeitFehler : public std::runtime_error {
public:
    LaufzeitFehler(int nummer, const QString& beschreibung);
    int nummer() const { return m_nummer; }
    QString beschreibung() const { return m_beschreibung; }

    static LaufzeitFehler überlauf();         // 6
    static LaufzeitFehler typUnverträglich(); // 13

private:
    int m_nummer;
    QString m_beschreibung;
};

// Leading-number conversion: blanks are skipped, a point is the decimal
// separator, and the longest leading number is taken ("5000 -x" gives 5000,
// "abc" gives 0). Raises an overflow for numbers beyond double range.
double Val(QStringView text);

// Locale-aware conversion of a whole text to a number; raises a type
// mismatch when the text is not a number.
double CDbl(const QString& text, const QLocale& gebietsschema);

// Rounds to the nearest integer, halves to the even neighbour.
double rundeGerade(double wert);

// Narrowing like typed fields: rounds half to even, raises an overflow
// outside the field's range.
float CSng(double wert);
qint16 CInt(double wert);
qint32 CLng(double wert);
quint8 CByte(double wert);

// Fixed-point currency with four decimals.
class Währung {
public:
    constexpr Währung() = default;
    static Währung aus(double wert); // rounds half to even at the fourth decimal
    static constexpr Währung roh(qint64 zehntausendstel) {
        Währung w;
        w.m_wert = zehntausendstel;
        return w;
    }
    qint64 zehntausendstel() const { return m_wert; }
    double alsDouble() const { return static_cast<double>(m_wert) / 10000.0; }
    Währung operator+(Währung w) const;
    bool operator==(const Währung&) const = default;

private:
    qint64 m_wert = 0;
};

// The boolean words of a locale: "Wahr"/"Falsch" in German, else "True"/"False".
QString wahrWort(const QLocale& gebietsschema);
QString falschWort(const QLocale& gebietsschema);
QString boolWort(bool wert, const QLocale& gebietsschema);
// Exactly "Wahr" or "True" / "Falsch" or "False", in this letter case.
bool istWahrWort(const QString& text);
bool istFalschWort(const QString& text);

} // namespace wexa
