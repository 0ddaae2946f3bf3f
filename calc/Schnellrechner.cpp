/*
 * Implements the quick calculators as loops of input and message boxes, backed by free helpers
 * that do the arithmetic and pick the result text. Most calculators ask through eingabe, parse
 * with CDbl against the program's locale, and reject zero, negative or out-of-range values with a
 * warning before asking again. They then show a result through ergebnis, where Yes starts another
 * round, and No or a cancelled input ends the method. A LaufzeitFehler from parsing or overflow is
 * caught per round, so the loop continues with a format hint. The Farbrahmen guard keeps the tray
 * icon green during a run and blue afterwards.
 */
#include "Schnellrechner.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"

#include <cmath>
#include <limits>

namespace wexa::rechner {

using namespace plattform;

namespace {

// Title for every box shown through warnung, whatever symbol the warning carries.
const QString warnTitel = QStringLiteral("Wexa - Fatal Error");
const QString fehlerTitel = QStringLiteral("Fatal Error");
// Shared format hint for the calculators that parse plain numbers; the date calculator uses
// prüfHinweis instead.
const QString zahlHinweis = QStringLiteral("Bitte eine Zahl eingeben, z.B. 985 oder 10,5.");
const QString prüfHinweis = QStringLiteral("Bitte Eingabe überprüfen.");

// Green while a calculator asks, blue once it is over, however it ends.
class Farbrahmen {
public:
    // RAII guard: holding it by value at the top of a calculator makes every return, and any
    // exception that escapes the loop, restore blue through the destructor.
    explicit Farbrahmen(Hauptform& f) : m_f(f) { m_f.IconFarbe(QStringLiteral("Grün")); }
    ~Farbrahmen() { m_f.IconFarbe(QStringLiteral("Blau")); }
    Farbrahmen(const Farbrahmen&) = delete;
    Farbrahmen& operator=(const Farbrahmen&) = delete;

private:
    Hauptform& m_f;
};

// Windows-1252 codes 128–159 and the characters they stand for (0 = undefined).
constexpr char16_t obereCodes[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// Splits with floor and subtraction rather than fmod, then corrects a negative remainder, so each
// part stays non-negative. Example: 3725.5 gives 1 hour, rest 125.5, 2 minutes and 5.5 seconds.
Zeitteile sekundenZerlegen(double sekunden) {
    Zeitteile z;
    double stunden = std::floor(sekunden / 3600.0);
    double rest = sekunden - stunden * 3600.0;
    // The quotient may round up across a whole hour.
    if (rest < 0) {
        stunden -= 1;
        rest += 3600.0;
    }
    // Checked before the cast to qint64, because converting a non-finite or huge double to an
    // integer is undefined. Infinite input reaches this test as an infinite stunden.
    if (!std::isfinite(stunden) || stunden > std::numeric_limits<qint32>::max())
        throw LaufzeitFehler::überlauf();
    // Same split again, one level down; rest is below 3600 here, so minuten ends within 0..59
    // after the correction.
    double minuten = std::floor(rest / 60.0);
    double sek = rest - minuten * 60.0;
    if (sek < 0) {
        minuten -= 1;
        sek += 60.0;
    }
    // Minutes fit in int because rest was bounded above; hours were range-checked against qint32
    // just before.
    z.stunden = static_cast<qint64>(stunden);
    z.minuten = static_cast<int>(minuten);
    z.sekunden = sek;
    return z;
}

int wocheAbSonntag(const QDate& datum) {
    // dayOfWeek is 1 (Monday) to 7 (Sunday), so % 7 maps Sunday to 0 and gives how many days of
    // week 1 lie before 1 January. Example: a year beginning on Wednesday gives versatz 3, and day
    // 5 becomes (4+3)/7+1 = week 2.
    const int versatz = QDate(datum.year(), 1, 1).dayOfWeek() % 7; // Sunday = 0
    return (datum.dayOfYear() - 1 + versatz) / 7 + 1;
}

std::optional<std::pair<QDate, QDate>> wochenZeitraum(int woche, int jahr) {
    const QDate neujahr(jahr, 1, 1);
    if (!neujahr.isValid() || woche < 1) return std::nullopt;
    // Steps back from 1 January to the Sunday that starts week 1, which may fall in the previous
    // year, then forward whole weeks. Example: with 1 January a Wednesday, week 2 starts at offset
    // -3+7 = 4, so 5 January.
    const QDate erster = neujahr.addDays(-(neujahr.dayOfWeek() % 7) + 7 * (woche - 1));
    // Week 1 always contains 1 January, so only later weeks are tested by their own Sunday; a week
    // whose Sunday lies past the year's end does not exist.
    const QDate imJahr = woche == 1 ? neujahr : erster;
    // Rejects weeks past the year's end, e.g. a week 53 whose Sunday already falls in January of
    // the next year.
    if (imJahr.year() != jahr) return std::nullopt;
    return std::pair{erster, erster.addDays(6)};
}

std::optional<int> windows1252Code(char32_t zeichen) {
    // ASCII and the range 0xA0–0xFF have the same values in Windows-1252 and Unicode, so those
    // characters are their own code.
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF)) return static_cast<int>(zeichen);
    // Reverse lookup through the table: the index of a match plus 0x80 is the code. Unicode
    // characters outside the table and the C1 range itself yield nothing.
    for (int i = 0; i < 32; ++i)
        if (obereCodes[i] != 0 && obereCodes[i] == zeichen) return 0x80 + i;
    return std::nullopt;
}

std::optional<QString> windows1252Zeichen(int code) {
    // Code 0, negative values and anything past one byte have no character here.
    if (code <= 0 || code > 0xFF) return std::nullopt;
    // Only 0x80–0x9F differ from Unicode and are looked up by offset; table entries of 0 mark
    // codes without a character.
    if (code >= 0x80 && code < 0xA0) {
        const char16_t z = obereCodes[code - 0x80];
        if (z == 0) return std::nullopt;
        return QString(QChar(z));
    }
    // The remaining codes, 1–0x7F and 0xA0–0xFF, are taken as the Unicode character with the same
    // value.
    return QString(QChar(static_cast<char16_t>(code)));
}

// Picks one comment by comparing v against ascending thresholds, and the first match wins.
// Example: 100 km in 60 min gives v = 100, which lands in the "< 120" branch. The two highest
// bands use the tss or standalone wording instead of basis.
QString geschwindigkeitText(double km, double minuten, double v, const QLocale& g) {
    const auto z = [&g](double w) { return zahlText(w, g); };
    // Reference speeds in km/h for the Mach value and the light-speed ratio. mach is v / schall
    // and is only inserted by the branches from 400 upwards.
    const double schall = 1269, licht = 1080000000;
    const QString mach = z(v / schall);
    const QString basis = QStringLiteral("Also, ") + z(km) + QStringLiteral("km in ") + z(minuten) +
                          QStringLiteral("min ergibt eine Durchschnittsgeschwindigkeit (AvgSpeed) von ") +
                          z(v) + QStringLiteral("km/h.\r");
    const QString tss = QStringLiteral("Tss, um ") + z(km) + QStringLiteral(" km in ") + z(minuten) +
                        QStringLiteral("min zurückzulegen ergäbe (für dich) unmögliche ") + z(v) +
                        QStringLiteral("km/h!\r");
    if (v < 6) return basis + QStringLiteral("Willst du laufen? Oder fährst du einen Rollstuhl?");
    if (v < 35) return basis + QStringLiteral("Schaffst du locker.");
    if (v < 120) return basis + QStringLiteral("Könnte je nach Strecke machbar sein.");
    if (v < 250) return basis + QStringLiteral("Das schaffst du sowieso nicht!! Höchstens auf der Autobahn.");
    if (v < 400)
        return basis + QStringLiteral("Mit einem Rennwagen vielleicht machbar, aber nicht für dich.");
    if (v < 2539)
        return basis + QStringLiteral("Mach ") + mach +
               QStringLiteral(" kannst du höchstens in einer Concord erleben!");
    // From here on the text starts with the speed itself and no longer repeats km and minutes.
    if (v < 12691)
        return z(v) + QStringLiteral(" km/h, also Mach ") + mach +
               QStringLiteral(" schaffst du nur in einem Jet.\rEinem gewaltig lautem Jet!");
    if (v < 1080000)
        return z(v) + QStringLiteral(" km/h, also Mach ") + mach +
               QStringLiteral(" schaffst du niemals!\rDu müsstest ") + z(std::floor(v / schall)) +
               QStringLiteral(" mal die Schallmauer durchbrechen!");
    // A NaN v would fail every comparison, including the equality test below, and end in the final
    // branch. SpeedoMeter throws on non-finite values first.
    if (v < licht)
        return tss + QStringLiteral("Das ist das ") + z(v / licht) +
               QStringLiteral(
                   "fache der Lichtgeschwindigkeit!\rDas schafft niemand, außer Orvandel vielleicht.");
    if (v == licht) return tss + QStringLiteral("Das wäre Lichtgeschwindigkeit!");
    return QStringLiteral("Ha! ") + z(v) + QStringLiteral(" km/h sind das ") + z(v / licht) +
           QStringLiteral(
               "fache der Lichtgeschwindigkeit!!!\rDamit begibst du dich auf unerforschtes Gebiet, "
               "welches viel Raum für Spekulationen lässt.");
}

// Picks a title and text from the consumption c in litres per 100 km. The tests are not in
// ascending order, so c from 8 to 11 inclusive, and any negative c, fall through to the closing
// "Realistischer" text.
Bewertung verbrauchText(float liter, float km, const Währung& verbrauch, const QLocale& g) {
    const QString normal = QStringLiteral("Berechnungsergebnis");
    const QString unnormal = QStringLiteral("Berechnungsergebnis: unnormal");
    const double c = verbrauch.alsDouble();
    const QString ct = zahlText(verbrauch, g);
    // The integer part used by some branches. Example: c = 6.2 gives "6", so the 5–8 branch says
    // "6l Verbrauch hab ich auch".
    const QString ganz = zahlText(static_cast<qint64>(std::floor(c)), g);
    const QString a = QStringLiteral("Also, mit ") + zahlText(liter, g) + QStringLiteral(" Litern ") +
                      zahlText(km, g) + QStringLiteral("km zu fahren, macht ") + ct +
                      QStringLiteral(" Liter Verbrauch pro 100km.\r");
    // This branch and the 0–1 branch quote the formatted value ct, unlike the later ones, which
    // quote the floored ganz.
    if (c >= 1 && c < 5)
        return {normal, a + QStringLiteral("Unter ") + ct + QStringLiteral(" Litern, günstig!!")};
    if (c > 0 && c < 1)
        return {normal, a + QStringLiteral("Gibts doch garnicht!!! Ein ") + ct + QStringLiteral("l-Auto...")};
    // Zero litres gets its own text without the summary line a.
    if (c == 0)
        return {normal, QStringLiteral("[Reusper], schieben zählt nicht! 0 Liter Verbrauch ist außerdem "
                                       "unwirtschaftlich.\rMit dem Fahrrad kann ich das auch!")};
    if (c > 11 && c < 30) return {normal, a + ganz + QStringLiteral("l sind eindeutig zu viel!!")};
    if (c >= 5 && c < 8) return {normal, a + ganz + QStringLiteral("l Verbrauch hab ich auch!!\rfetzt!")};
    // From 30 upwards the title switches to the "unnormal" variant.
    if (c >= 30 && c < 100)
        return {unnormal, a + QStringLiteral("Hast du einen Panzer oder ein Raumschiff?")};
    if (c >= 100) return {unnormal, a + QStringLiteral("Dein Motto: Keep the pedal to the metal!!!!")};
    return {normal, a + QStringLiteral("Realistischer, aber hoher Verbrauch.")};
}

// Classifies the BMI by half-open bands from 0 upwards; negative values and NaN reach the closing
// text. Example: 81 kg at 1.80 m gives 81 / 3.24 = 25, which lands in the 25–30 band.
QString bmiText(const Währung& bmi, const QLocale& g) {
    const double b = bmi.alsDouble();
    const QString t = zahlText(bmi, g);
    if (b > 0 && b < 10)
        return QStringLiteral("Also, das entspräche einem lächerlichen BMI von ") + t +
               QStringLiteral(".\rMit dem Wert ist man vermutlich eine Ameise oder ein Gartenzwerg.");
    // Reachable from BMI_Errechnen, because a weight of 0 passes its checks.
    if (b == 0)
        return QStringLiteral("[Reusper], 0 geht nicht! Das hier dürfte überhaupt nicht angezeigt werden, "
                              "mathematisch unmöglich!");
    if (b >= 10 && b < 16)
        return QStringLiteral("Also, das macht einen winzigen BMI von ") + t +
               QStringLiteral(". Geringfügig magersüchtig oder?");
    if (b >= 16 && b < 19)
        return QStringLiteral("Also, das ergibt einen BMI von ") + t +
               QStringLiteral(
                   ". Etwas zu dünn, aber in Ordnung. Mit der Diät kann man nun getrost aufhören...");
    if (b >= 19 && b < 23)
        return QStringLiteral("Also, das macht einen Standard-BMI von ") + t +
               QStringLiteral(". Normalproportioniert. Ein Standardmensch eben. Wie öde!");
    if (b >= 23 && b < 25)
        return QStringLiteral("Also, das macht einen erhöhten BMI von ") + t +
               QStringLiteral(". Gelegentlich auf Kalorien achten könnte nicht schaden, ist aber alles im "
                              "Normalbereich.");
    if (b >= 25 && b < 30)
        return QStringLiteral("Also, das ergibt einen zu großen BMI von ") + t +
               QStringLiteral(
                   ". Mittelmäßig übergewichtig. Ne Diät? Also das wo man weniger isst, nicht das wo "
                   "man Geld verdient! ");
    if (b >= 30 && b < 50)
        return QStringLiteral("Also, das ergibt den gigantischen BMI von ") + t +
               QStringLiteral(". Im wahrsten Sinne: schwer übergewichtig!");
    if (b >= 50)
        return QStringLiteral("Also, das würde einen unvorstellbaren BMI von ") + t +
               QStringLiteral(
                   " bedeuten. Uuuur! Ein Fettwannst wie er in keinem Buche steht! Ein so großes Buch "
                   "gibts auch nicht!\rWie kann jemand nur solche Ausmaße haben? Und welche LKW-Waage "
                   "war da im Einsatz?");
    return QStringLiteral("Naja, ") + t +
           QStringLiteral(
               " ist wohl ein negativer BMI. Was soll man dazu sagen? Wunder gibt es immer wieder...");
}

// ---- the dialog chains ----

QString Schnellrechner::eingabe(const QString& frage, const QString& titel, const QString& vorgabe) {
    // All input goes through the platform's dialog service. An empty result is treated by every
    // caller as cancel, and ends the calculator.
    return m_p.plattform.dialoge.InputBox(frage, titel, vorgabe);
}

int Schnellrechner::meldung(const QString& text, int stil, const QString& titel) {
    return m_p.plattform.dialoge.MsgBox(text, stil, titel);
}

// vbOKOnly is combined with the caller's icon flag; callers pass 0 for no icon.
void Schnellrechner::warnung(const QString& text, int symbol) {
    meldung(text, vbOKOnly | symbol, warnTitel);
}

void Schnellrechner::formatHinweis(const QString& hinweis) {
    meldung(hinweis, vbExclamation, fehlerTitel);
}

// Appends the follow-up question, so callers pass only the result. Any answer but Yes, including
// closing the box, counts as No.
bool Schnellrechner::ergebnis(const QString& text, const QString& titel) {
    return meldung(text + QStringLiteral("\r\rNeue Berechnung durchführen?"), vbYesNo | vbInformation,
                   titel) == vbYes;
}

// Both overloads format with the program locale. The float one is used where a value should show
// no more digits than a float holds.
QString Schnellrechner::zahl(double wert) const {
    return zahlText(wert, m_p.gebietsschema);
}
QString Schnellrechner::zahl(float wert) const {
    return zahlText(wert, m_p.gebietsschema);
}
QString Schnellrechner::datum(const QDate& d) const {
    return kurzesDatum(d, m_p.gebietsschema);
}
QString Schnellrechner::wochentag(const QDate& d) const {
    return m_p.gebietsschema.dayName(d.dayOfWeek(), QLocale::LongFormat);
}
// Today comes from the platform clock, not from QDate::currentDate, so it follows whatever that
// clock reports.
QDate Schnellrechner::heute() const {
    return m_p.plattform.uhr.Now().date();
}

// Converts a number of seconds into h:min:sek or min:sek, one round per input, until the user
// cancels or declines another calculation.
void Schnellrechner::Sek2Min() {
    Farbrahmen rahmen(m_f);
    const QLocale& g = m_p.gebietsschema;
    for (;;) {
        // Reset each round, because the previous round turned the icon red while computing.
        m_f.IconFarbe(QStringLiteral("Grün"));
        const QString antwort = eingabe(QStringLiteral("Bitte die Sekunden eingeben, auch mit Kommastellen."),
                                        QStringLiteral("Zeitumrechner Sek2Min"));
        if (antwort.isEmpty()) return;
        try {
            const double s = CDbl(antwort, g);
            // Zero is rejected with a warning and the question is asked again; the input stays in
            // the warning as typed.
            if (s == 0) {
                warnung(QStringLiteral("Die Eingabe ") + antwort + QStringLiteral(" ist ungültig!"), 0);
                continue;
            }
            if (s < 0) {
                warnung(QStringLiteral("Negative Zeit? ") + zahl(s) +
                            QStringLiteral("s wird nicht berechnet!"),
                        vbExclamation);
                continue;
            }
            // Above 100,000,000 seconds the user must confirm. Any answer but Yes leaves the
            // calculator rather than asking again.
            if (s > 100000000 &&
                meldung(zahl(s) +
                            QStringLiteral(" ist eine sehr große Zahl, die Berechnung könnte "
                                           "dementsprechend dauern!\rSoll ich wirklich so hart Arbeiten? "
                                           "(nein)"),
                        vbYesNo, QStringLiteral("Krückenabhängiger Hinweis:")) != vbYes)
                return;
            m_f.IconFarbe(QStringLiteral("Rot"));
            // May throw the overflow error for more hours than qint32 holds; the catch below turns
            // that into the number hint.
            const Zeitteile z = sekundenZerlegen(s);
            // The rest is shown as precisely as it was typed, not with binary noise.
            const QString r = zahl(static_cast<float>(z.sekunden));
            // Minutes and hours are written without padding, so 3725.5 s reads "1:2:" followed by
            // the formatted seconds.
            const QString m = QString::number(z.minuten);
            QString text;
            if (z.stunden > 0) {
                const QString h = QString::number(z.stunden);
                text = QStringLiteral("Also, ") + antwort + QStringLiteral("s sind genau ") + h +
                       QStringLiteral(" Stunde(n), ") + m + QStringLiteral(" Minute(n) und ") + r +
                       QStringLiteral(" Sekunde(n).\rOder: ") + h + QLatin1Char(':') + m + QLatin1Char(':') +
                       r + QStringLiteral("   (h:min:sek)");
            } else {
                text = QStringLiteral("Also, ") + antwort + QStringLiteral("s sind genau ") + m +
                       QStringLiteral(" Minute(n) und ") + r + QStringLiteral(" Sekunde(n).\rOder: ") + m +
                       QLatin1Char(':') + r + QStringLiteral("   (min:sek)");
            }
            // The original input text is echoed in the result instead of a reformatted number.
            if (!ergebnis(text)) return;
        } catch (const LaufzeitFehler&) {
            formatHinweis(zahlHinweis);
        }
    }
}

// Shows a notice and does nothing else, with no icon guard and no input.
void Schnellrechner::Zeit2Min() {
    meldung(QStringLiteral("Noch nicht Fertig! (bzw. noch nich angefangen)"), vbExclamation | vbSystemModal,
            QStringLiteral("Zeitmangel-Mangel"));
}

void Schnellrechner::Tagnummer() {
    datumFragen(Datumsfrage::Tagnummer);
}
void Schnellrechner::Datum2KW() {
    datumFragen(Datumsfrage::Kalenderwoche);
}

// Shared by Tagnummer and Datum2KW. The date is parsed once, and the two modes differ only in the
// number reported: week by wocheAbSonntag, or day of the year. Both choose their tense by
// comparing against today.
void Schnellrechner::datumFragen(Datumsfrage art) {
    Farbrahmen rahmen(m_f);
    const bool kw = art == Datumsfrage::Kalenderwoche;
    const QString titel =
        kw ? QStringLiteral("KW-Rechner Datum2KW") : QStringLiteral("Tagnummernrechner Datum2Tag");
    for (;;) {
        m_f.IconFarbe(QStringLiteral("Grün"));
        // Today's date, formatted like a result date, is offered as the default answer.
        const QString antwort = eingabe(QStringLiteral("Bitte das Datum eingeben."), titel, datum(heute()));
        if (antwort.isEmpty()) return;
        // Text without exactly two dots is not parsed at all, so a lone day or month input counts
        // as invalid.
        const QDate d = antwort.count(QLatin1Char('.')) == 2 ? datumLesen(antwort) : QDate();
        if (!d.isValid()) {
            meldung(QStringLiteral("Bitte ein originales Datum eingeben, z.B. 16.09.1985 oder 4.5.07."),
                    vbExclamation, fehlerTitel);
            // An invalid date ends this calculator after the message, unlike numeric mistakes
            // elsewhere, which ask again.
            return;
        }
        const QString dt = datum(d), w = wochentag(d), y = QString::number(d.year());
        const QDate h = heute();
        QString text;
        if (kw) {
            const QString k = QString::number(wocheAbSonntag(d));
            // Past, today, a later year and later this year each get their own wording. d > h
            // implies d's year is at least today's, so the last branch covers the rest of the
            // current year.
            if (d < h)
                text = QStringLiteral("Also, der ") + dt + QStringLiteral(" lag in der ") + k +
                       QStringLiteral(". Kalenderwoche des Jahres ") + y + QStringLiteral(".\rDas war ein ") +
                       w + QLatin1Char('.');
            else if (d == h)
                text = QStringLiteral("Also, Heute (") + dt + QStringLiteral(") haben wir die ") + k +
                       QStringLiteral(". Kalenderwoche im laufenden Jahr.\rWir haben ") + w +
                       QLatin1Char('.');
            else if (d.year() > h.year())
                text = QStringLiteral("Also, der ") + dt + QStringLiteral(" wird in der ") + k +
                       QStringLiteral(". Kalenderwoche des zukünftigen Jahres ") + y +
                       QStringLiteral(" liegen.\rDas könnte durchaus mal ein ") + w +
                       QStringLiteral(" werden.");
            else
                text = QStringLiteral("Also, der ") + dt + QStringLiteral(" liegt in der ") + k +
                       QStringLiteral(". Kalenderwoche in diesem Jahr.\rDas wird mal ein ") + w +
                       QLatin1Char('.');
        } else {
            const QString n = QString::number(d.dayOfYear());
            if (d < h)
                text = QStringLiteral("Also, der ") + dt + QStringLiteral(" war der ") + n +
                       QStringLiteral(". Tag des Jahres ") + y + QStringLiteral(".\rDas war ein ") + w +
                       QLatin1Char('.');
            else if (d == h)
                text = QStringLiteral("Also, Heute (") + dt + QStringLiteral(") ist der ") + n +
                       QStringLiteral(". Tag des Jahres ") + y + QStringLiteral(".\rWir haben ") + w +
                       QLatin1Char('.');
            else if (d.year() > h.year())
                text = QStringLiteral("Also, der ") + dt + QStringLiteral(" wird der ") + n +
                       QStringLiteral(". Tag des zukünftigen Jahres ") + y +
                       QStringLiteral(".\rDas könnte durchaus mal ein ") + w + QStringLiteral(" sein.");
            else
                text = QStringLiteral("Also, der ") + dt + QStringLiteral(" wird der ") + n +
                       QStringLiteral(". Tag in diesem Jahr (") + y +
                       QStringLiteral(").\rDas wird mal ein ") + w + QLatin1Char('.');
        }
        if (!ergebnis(text)) return;
    }
}

void Schnellrechner::Tag2Datum() {
    zahlUndJahr(Zahlfrage::Tag);
}
void Schnellrechner::KW2Datum() {
    zahlUndJahr(Zahlfrage::Woche);
}

// Shared by Tag2Datum and KW2Datum: asks for a day or week number, then a year, and reports the
// date or the Sunday-to-Saturday range. Invalid numbers ask again, while cancelling either box
// ends the calculator.
void Schnellrechner::zahlUndJahr(Zahlfrage art) {
    Farbrahmen rahmen(m_f);
    const bool woche = art == Zahlfrage::Woche;
    const QString titel =
        woche ? QStringLiteral("Datumsrechner KW2Datum") : QStringLiteral("Tagnummernrechner Tag2Datum");
    const QLocale& g = m_p.gebietsschema;
    for (;;) {
        m_f.IconFarbe(QStringLiteral("Grün"));
        const QDate h = heute();
        // The default is today's week or day number, so accepting it describes the current period.
        const QString antwort =
            woche ? eingabe(QStringLiteral("Bitte die Kalenderwoche eingeben."), titel,
                            QString::number(wocheAbSonntag(h)))
                  : eingabe(QStringLiteral("Bitte den Tag eingeben."), titel, QString::number(h.dayOfYear()));
        if (antwort.isEmpty()) return;
        try {
            // Fractions are floored before any test, so 10.7 counts as 10 and 0.5 as 0.
            const double n = std::floor(CDbl(antwort, g));
            const QString nt = zahl(n);
            if (n == 0) {
                warnung(woche ? QStringLiteral(
                                    "Die nullte KW ist theoretisch der 31.12. des letzten Jahres. 0 ist "
                                    "trotzdem ungültig!")
                              : QStringLiteral(
                                    "Der nullte Tag ist theoretisch der 31.12. des letzten Jahres. 0 ist "
                                    "trotzdem ungültig!"),
                        vbExclamation);
                continue;
            }
            if (n < 0) {
                warnung((woche ? QStringLiteral("Negative Wochen gibts nur mental! ")
                               : QStringLiteral("Negative Tage gibts nur mental! ")) +
                            nt + QStringLiteral(" ist ungültig!"),
                        vbExclamation);
                continue;
            }
            // 53 weeks and 366 days are the upper bounds; whether that last value exists in the
            // chosen year is checked after the year is known.
            if (n > (woche ? 53 : 366)) {
                warnung((woche ? QStringLiteral("So viele Wochen hat kein Jahr. ")
                               : QStringLiteral("So viele Tage hat kein Jahr. ")) +
                            nt + QStringLiteral(" wird nicht berechnet!"),
                        vbExclamation);
                continue;
            }
            const QString jahrText = eingabe(QStringLiteral("Und nun das Jahr (wegen Schaltjahr)."), titel,
                                             QString::number(h.year()));
            if (jahrText.isEmpty()) return;
            // The year is rounded with rundeGerade, then kept within 1..9999 by throwing. The
            // catch shows prüfHinweis and asks again from the number.
            const double y = rundeGerade(CDbl(jahrText, g));
            if (y < 1 || y > 9999) throw LaufzeitFehler::überlauf();
            const int jahr = static_cast<int>(y);
            const int zahlwert = static_cast<int>(n);
            QString text;
            if (woche) {
                const auto zeitraum = wochenZeitraum(zahlwert, jahr);
                // A missing week, or a range spilling outside years 1..9999, is reported the same
                // way as a bad year.
                if (!zeitraum || zeitraum->first.year() < 1 || zeitraum->second.year() > 9999)
                    throw LaufzeitFehler::überlauf();
                const auto& [erster, letzter] = *zeitraum;
                // A week that ended before today is spoken of in the past; the current week or a
                // later one uses the present.
                text = QStringLiteral("Also, die ") + nt +
                       (letzter < h ? QStringLiteral(". Kalenderwoche war vom ")
                                    : QStringLiteral(". Kalenderwoche geht vom ")) +
                       datum(erster) + QStringLiteral(" (") + wochentag(erster) +
                       QStringLiteral(") bis zum ") + datum(letzter) + QStringLiteral(" (") +
                       wochentag(letzter) + QStringLiteral(").");
            } else {
                // Day 366 of a common year would be 1 January of the next one.
                if (zahlwert == 366 && !QDate::isLeapYear(jahr)) {
                    warnung(QStringLiteral("So viele Tage hat kein Jahr. 366 wird nicht berechnet!"),
                            vbExclamation);
                    continue;
                }
                // Day n is n-1 days after 1 January. Example: day 60 is 1 March in a common year
                // and 29 February in a leap year.
                const QDate d = QDate(jahr, 1, 1).addDays(zahlwert - 1);
                text = QStringLiteral("Also, der ") + nt + QStringLiteral(". des Jahres ") +
                       QString::number(jahr) + QStringLiteral(" war der ") + datum(d) +
                       QStringLiteral(".\rDas war ein ") + wochentag(d) + QLatin1Char('.');
            }
            if (!ergebnis(text)) return;
        } catch (const LaufzeitFehler&) {
            formatHinweis(prüfHinweis);
        }
    }
}

// Average speed from kilometres and minutes, with defaults of 100 km and 60 min. Zero or negative
// values ask again, and cancelling either box ends the calculator.
void Schnellrechner::SpeedoMeter() {
    Farbrahmen rahmen(m_f);
    const QLocale& g = m_p.gebietsschema;
    const QString titel = QStringLiteral("km/h-Rechner KmMin2Kmh");
    for (;;) {
        m_f.IconFarbe(QStringLiteral("Grün"));
        const QString kmText =
            eingabe(QStringLiteral("Bitte die zurückgelegten km eingeben, auch mit Kommastellen."), titel,
                    QStringLiteral("100"));
        if (kmText.isEmpty()) return;
        try {
            const double km = CDbl(kmText, g);
            if (km == 0) {
                warnung(QStringLiteral(
                            "Wie soll man die Geschwindigkeit der Ruhe berechnen?\rNull Kilometer gehen "
                            "nicht!"),
                        vbExclamation);
                continue;
            }
            if (km < 0) {
                warnung(QStringLiteral("Rückwärtsfahren zählt nicht! ") + zahl(km) +
                            QStringLiteral(" ist ungültig!\rVorwärts ergibt es bestimmt das Gleiche, oder?"),
                        vbExclamation);
                continue;
            }
            const QString zeitText = eingabe(
                QStringLiteral("Bitte die dafür benötigte Zeit in Minuten eingeben, auch mit Kommastellen."),
                titel, QStringLiteral("60"));
            if (zeitText.isEmpty()) return;
            const double t = CDbl(zeitText, g);
            if (t == 0) {
                warnung(QStringLiteral("Die Eingabe ") + zeitText +
                            QStringLiteral(" ist ungültig! Selbst das Licht schafft das nicht!!!"),
                        vbExclamation);
                continue;
            }
            if (t < 0) {
                warnung(QStringLiteral("Negative Zeit? ") + zahl(t) +
                            QStringLiteral("min wird nicht berechnet!\rZeitreisen in die Vergangenheit bei "
                                           "gleichzeitigem Fortbewegen sind umstritten."),
                        vbExclamation);
                continue;
            }
            // Minutes are turned into hours first. Example: 100 km in 60 min gives 100 / 1 = 100
            // km/h.
            const double v = km / (t / 60.0);
            // A huge distance or a tiny time can give infinity; it is thrown here so
            // geschwindigkeitText never sees it.
            if (!std::isfinite(v)) throw LaufzeitFehler::überlauf();
            if (!ergebnis(geschwindigkeitText(km, t, v, g))) return;
        } catch (const LaufzeitFehler&) {
            formatHinweis(zahlHinweis);
        }
    }
}

// Fuel consumption per 100 km from kilometres and litres, with defaults of 100 km and 7 l.
// Kilometres must be positive and litres non-negative; zero litres is left to verbrauchText's own
// text.
void Schnellrechner::SpritVerbrauch() {
    Farbrahmen rahmen(m_f);
    const QLocale& g = m_p.gebietsschema;
    const QString titel = QStringLiteral("Durchschnittsverbrauch");
    for (;;) {
        m_f.IconFarbe(QStringLiteral("Grün"));
        const QString kmText =
            eingabe(QStringLiteral("Bitte die zurückgelegten km eingeben, auch mit Kommastellen."), titel,
                    QStringLiteral("100"));
        if (kmText.isEmpty()) return;
        try {
            const float km = CSng(CDbl(kmText, g));
            if (km == 0) {
                warnung(
                    QStringLiteral("Im Stillstand den Motor laufen gelassen? 0km wird nicht berechnet! Der "
                                   "Verbrauch wäre dann theoretisch unendlich hoch.\rSelbst Schuld..."),
                    vbExclamation);
                continue;
            }
            if (km < 0) {
                warnung(QStringLiteral(
                            "Rückwärtsfahren zählt nicht! Verarschen ist außerdem verboten!!\rEs bewirkt "
                            "allerdings eine 'Wertsteigerung' des Fahrzeugs..."),
                        0);
                continue;
            }
            const QString literText =
                eingabe(QStringLiteral("Bitte die dafür benötigten Liter eingeben, auch mit Kommastellen."),
                        titel, QStringLiteral("7"));
            if (literText.isEmpty()) return;
            // Litres are not checked for zero, so 0 l reaches the calculation and gives c = 0.
            const float liter = CSng(CDbl(literText, g));
            if (liter < 0) {
                warnung(QStringLiteral("Eine rollende Raffinerie? Du müsstest also ") + zahl(-liter) +
                            QStringLiteral(" Liter aus dem Tank ablassen!\rGeiles Auto..."),
                        vbExclamation);
                continue;
            }
            // Computed in double from the float inputs. Example: 7 l over 100 km gives 7 / 100 *
            // 100 = 7.
            const Währung c = Währung::aus(static_cast<double>(liter) / static_cast<double>(km) * 100.0);
            const Bewertung b = verbrauchText(liter, km, c, g);
            if (!ergebnis(b.text, b.titel)) return;
        } catch (const LaufzeitFehler&) {
            formatHinweis(zahlHinweis);
        }
    }
}

// BMI from height in metres and weight in kilograms, with no default values offered. Height must
// be positive and weight non-negative; a weight of 0 reaches bmiText's zero text.
void Schnellrechner::BMI_Errechnen() {
    Farbrahmen rahmen(m_f);
    const QLocale& g = m_p.gebietsschema;
    const QString titel = QStringLiteral("BMI-Wert");
    for (;;) {
        m_f.IconFarbe(QStringLiteral("Grün"));
        const QString größeText =
            eingabe(QStringLiteral("Bitte die Körpergröße in Metern (m) eingeben."), titel);
        if (größeText.isEmpty()) return;
        try {
            const float h = CSng(CDbl(größeText, g));
            if (h == 0) {
                warnung(QStringLiteral(
                            "0 ist keine physikalisch korrekte Angabe! 0,00m wird nicht berechnet! Der BMI "
                            "wäre dann theoretisch unendlich hoch.\rSelbst Schuld..."),
                        vbExclamation);
                continue;
            }
            if (h < 0) {
                warnung(QStringLiteral("Im Boden versunken? Verarschen ist außerdem verboten!!"),
                        vbExclamation);
                continue;
            }
            const QString gewichtText = eingabe(
                QStringLiteral("Bitte das Körpergewicht in kg eingeben, auch mit Kommastellen."), titel);
            if (gewichtText.isEmpty()) return;
            const float w = CSng(CDbl(gewichtText, g));
            if (w < 0) {
                warnung(QStringLiteral(
                            "Uh, ein heliumgefüllter Hohlkörper!\rDu müsstest die Waage also an die Decke "
                            "nageln um dich zu wiegen..."),
                        vbExclamation);
                continue;
            }
            const double hd = static_cast<double>(h);
            // Weight divided by height squared. Example: 74 kg at 1.83 m gives 74 / 3.3489, about
            // 22.1, which lands in the 19–23 band.
            const Währung b = Währung::aus(static_cast<double>(w) / (hd * hd));
            if (!ergebnis(bmiText(b, g))) return;
        } catch (const LaufzeitFehler&) {
            formatHinweis(
                QStringLiteral("Bitte eine Zahl eingeben, z.B. 1,83 bei der Größe bzw 74 beim Gewicht."));
        }
    }
}

// Shows the character for one number entered; after one successful answer it returns without
// offering another round. It does not use Farbrahmen, so the icon colour is left as it was.
void Schnellrechner::ASCII_Zeichen() {
    // Built once on first call. These codes show a key name instead of the character, so 32 reads
    // "[Leerzeichen]" rather than a blank.
    static const QHash<int, QString> tastennamen = {
        {1, QStringLiteral("[LinkeMaustaste]")},
        {2, QStringLiteral("[RechteMaustaste]")},
        {4, QStringLiteral("[MittlereMaustaste]")},
        {8, QStringLiteral("[BackSpace]")},
        {9, QStringLiteral("[Tab]")},
        {13, QStringLiteral("[Enter]")},
        {16, QStringLiteral("[Shift]")},
        {17, QStringLiteral("[Strg]")},
        {18, QStringLiteral("[Alt]")},
        {19, QStringLiteral("[AltGr]")},
        {20, QStringLiteral("[Caps]")},
        {27, QStringLiteral("[Esc]")},
        {32, QStringLiteral("[Leerzeichen]")},
    };
    for (;;) {
        const QString antwort =
            eingabe(QStringLiteral("Bitte den ASCII-Code eingeben, um das Zeichen anzuzeigen."),
                    QStringLiteral("ASCII2Klartext - Umrechner"));
        if (antwort.isEmpty()) return;
        std::optional<QString> name;
        int code = 0;
        try {
            // A parse or conversion failure is swallowed here; name then stays empty and leads to
            // the retry below.
            code = CLng(CDbl(antwort, m_p.gebietsschema));
            // The key-name table is checked before the code page, so the named codes never go
            // through windows1252Zeichen.
            name = tastennamen.contains(code) ? std::optional(tastennamen.value(code))
                                              : windows1252Zeichen(code);
        } catch (const LaufzeitFehler&) {
        }
        if (!name) {
            meldung(QStringLiteral("Eingabe überprüfen!"), vbExclamation, fehlerTitel);
            continue;
        }
        meldung(QStringLiteral("Zeichen hinter dem ASCII-Code ") + QString::number(code) +
                    QStringLiteral(":  ") + *name,
                vbInformation, QStringLiteral("Wexa sagt: ") + *name);
        return;
    }
}

// Shows the Windows-1252 code of the first character typed, then returns after one answer. The
// message still quotes the whole input.
void Schnellrechner::Zeichen_ASCII() {
    for (;;) {
        const QString antwort = eingabe(
            QStringLiteral("Bitte ein Zeichen (zB. Buchstaben) eingeben um den ASCII-Code anzuzeigen."),
            QStringLiteral("Klartext2ASCII - Umrechner"));
        if (antwort.isEmpty()) return;
        // Converting to UCS-4 joins surrogate pairs, so the first element is a whole character
        // even outside the basic plane.
        const QList<uint> zeichen = antwort.toUcs4();
        const std::optional<int> code =
            zeichen.isEmpty() ? std::nullopt : windows1252Code(static_cast<char32_t>(zeichen.front()));
        if (!code) {
            meldung(QStringLiteral("Eingabe überprüfen!"), vbExclamation, fehlerTitel);
            continue;
        }
        const QString c = QString::number(*code);
        meldung(QStringLiteral("ASCII-Code für das Zeichen ") + antwort + QStringLiteral(":  ") + c +
                    QStringLiteral("\rTastenkombination (Nummernblock): Alt + [") +
                    QStringLiteral("%1").arg(*code, 3, 10, QLatin1Char('0')) + QLatin1Char(']'),
                vbInformation, QStringLiteral("Wexa sagt: ") + c);
        return;
    }
}

} // namespace wexa::rechner
