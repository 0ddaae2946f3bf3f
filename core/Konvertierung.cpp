/*
 * Converts between text and numbers the way typed fields do: Val takes the longest leading number,
 * CDbl a whole locale-formatted text, and CSng, CInt, CLng and CByte narrow a double after
 * half-to-even rounding by rundeGerade. Every failure is thrown as a LaufzeitFehler from its two
 * factories, so callers catch one type and read its number. Währung holds ten-thousandths in a
 * 64-bit integer and checks both creation and addition for overflow.
 */
#include "Konvertierung.h"

#include <algorithm>

#include <cmath>
#include <limits>

namespace wexa {

int twipsZuPixel(int twips) {
    // Adding half of 15 rounds to nearest: 22 twips give 29/15 = 1, 23 give 30/15 = 2; zero or
    // negative input ends at 1.
    return std::max(1, (twips + twipsProPixel / 2) / twipsProPixel);
}

LaufzeitFehler::LaufzeitFehler(int nummer, const QString& beschreibung)
    : std::runtime_error(beschreibung.toStdString()), m_nummer(nummer), m_beschreibung(beschreibung) {}

LaufzeitFehler LaufzeitFehler::überlauf() {
    return {6, QStringLiteral("Überlauf")};
}
LaufzeitFehler LaufzeitFehler::typUnverträglich() {
    return {13, QStringLiteral("Typen unverträglich")};
}

namespace {
// "&H" and "&O" literals: hexadecimal or octal digits up to the first other
// character. Up to 16 bits they read as a signed 16-bit value ("&HFFFF" is
// -1), up to 32 bits as a signed 32-bit value; more raises an overflow.
double basisZahl(QStringView text, int basis) {
    quint64 wert = 0;
    for (const QChar c : text) {
        const int ziffer =
            c.isDigit() ? c.unicode() - '0'
            : (basis == 16 && c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F'))
                ? c.toUpper().unicode() - 'A' + 10
                : -1;
        if (ziffer < 0 || ziffer >= basis) break;
        wert = wert * basis + ziffer;
        // Checked after each digit, so the 64-bit value never wraps: at most 32 bits times 16 plus
        // 15 still fits.
        if (wert > 0xFFFFFFFFull) throw LaufzeitFehler::überlauf();
    }
    // "&HFFFF" is 65535, fits 16 bits and reads as -1; "&H10000" is 65536 and stays positive as a
    // 32-bit value.
    if (wert <= 0xFFFF) return static_cast<qint16>(static_cast<quint16>(wert));
    return static_cast<qint32>(static_cast<quint32>(wert));
}
} // namespace

double Val(QStringView text) {
    qsizetype anfang = 0;
    while (anfang < text.size() && text[anfang].isSpace())
        ++anfang;
    if (text.size() - anfang >= 2 && text[anfang] == QLatin1Char('&')) {
        const QChar art = text[anfang + 1].toUpper();
        if (art == QLatin1Char('H')) return basisZahl(text.mid(anfang + 2), 16);
        if (art == QLatin1Char('O')) return basisZahl(text.mid(anfang + 2), 8);
    }
    QString zahl;
    bool ziffern = false, punkt = false, exponent = false, exponentZiffern = false;
    // Starts at 0 rather than at anfang and skips blanks anywhere, so "1 2 3" reads as 123.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
            c == QLatin1Char('\r'))
            continue;
        const ushort u = c.unicode();
        if (u >= '0' && u <= '9') {
            (exponent ? exponentZiffern : ziffern) = true;
            zahl += c;
        } else if ((u == '+' || u == '-') && (zahl.isEmpty() || (exponent && zahl.back().toUpper() == 'E'))) {
            zahl += c;
        } else if (u == '.' && !punkt && !exponent) {
            punkt = true;
            zahl += c;
        } else if ((u == 'e' || u == 'E' || u == 'd' || u == 'D') && !exponent && ziffern) {
            exponent = true;
            zahl += QLatin1Char('E');
        } else {
            break;
        }
    }
    if (!ziffern) return 0.0;
    // An exponent mark without digits is not part of the number.
    if (exponent && !exponentZiffern) {
        // "5E+" loses "+" and "E" and reads as 5.
        while (!zahl.isEmpty() && !zahl.back().isDigit())
            zahl.chop(1);
    }
    bool ok = false;
    const double wert = zahl.toDouble(&ok);
    if (!ok || !std::isfinite(wert)) {
        // toDouble refuses out-of-range values; anything else left is a bare sign or point.
        if (exponent || zahl.size() > 300) throw LaufzeitFehler::überlauf();
        return 0.0;
    }
    return wert;
}

double CDbl(const QString& text, const QLocale& gebietsschema) {
    const QString t = text.trimmed();
    if (t.isEmpty()) throw LaufzeitFehler::typUnverträglich();
    bool ok = false;
    double wert = gebietsschema.toDouble(t, &ok);
    // A value written with a point on another machine still reads correctly.
    if (!ok) wert = QLocale::c().toDouble(t, &ok);
    if (!ok) throw LaufzeitFehler::typUnverträglich();
    if (!std::isfinite(wert)) throw LaufzeitFehler::überlauf();
    return wert;
}

double rundeGerade(double wert) {
    if (!std::isfinite(wert)) return wert;
    return std::nearbyint(wert); // default rounding mode: to nearest, ties to even
}

namespace {
template <typename T> T ganzzahl(double wert) {
    // The rounded value is range-checked: CInt(32767.5) rounds to 32768 and overflows, while
    // CByte(-0.5) rounds to -0.0, passes the check and gives 0.
    const double r = rundeGerade(wert);
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<T>::min()) ||
        r > static_cast<double>(std::numeric_limits<T>::max()))
        throw LaufzeitFehler::überlauf();
    return static_cast<T>(r);
}
} // namespace

float CSng(double wert) {
    // No rounding here; a finite value within float range is cast and may lose precision, larger
    // ones overflow.
    if (!std::isfinite(wert) || std::fabs(wert) > static_cast<double>(std::numeric_limits<float>::max()))
        throw LaufzeitFehler::überlauf();
    return static_cast<float>(wert);
}
qint16 CInt(double wert) {
    return ganzzahl<qint16>(wert);
}
qint32 CLng(double wert) {
    return ganzzahl<qint32>(wert);
}
quint8 CByte(double wert) {
    return ganzzahl<quint8>(wert);
}

Währung Währung::aus(double wert) {
    // The currency range is ±922337203685477.5807.
    const double skaliert = rundeGerade(wert * 10000.0);
    // 2^63 as a double is one past the qint64 maximum, hence >=; the cast below would be undefined
    // at that value.
    if (!std::isfinite(skaliert) || std::fabs(skaliert) >= 9.2233720368547758e18)
        throw LaufzeitFehler::überlauf();
    return roh(static_cast<qint64>(skaliert));
}

Währung Währung::operator+(Währung w) const {
    qint64 summe = 0;
    // The compiler builtin reports signed wrap-around instead of letting the sum wrap.
    if (__builtin_add_overflow(m_wert, w.m_wert, &summe)) throw LaufzeitFehler::überlauf();
    return roh(summe);
}

QString wahrWort(const QLocale& g) {
    // Any locale whose language is German, whatever its country, gives the German words.
    return g.language() == QLocale::German ? QStringLiteral("Wahr") : QStringLiteral("True");
}
QString falschWort(const QLocale& g) {
    return g.language() == QLocale::German ? QStringLiteral("Falsch") : QStringLiteral("False");
}
QString boolWort(bool wert, const QLocale& g) {
    return wert ? wahrWort(g) : falschWort(g);
}
bool istWahrWort(const QString& t) {
    // No trimming or case folding: "true" and " True" are neither word.
    return t == QLatin1String("Wahr") || t == QLatin1String("True");
}
bool istFalschWort(const QString& t) {
    return t == QLatin1String("Falsch") || t == QLatin1String("False");
}

} // namespace wexa
