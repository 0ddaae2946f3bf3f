/*
 * Reads the program's options out of the command-line text by substring search rather than by
 * splitting it into arguments. Some options match case-sensitively and others ignore case.
 * verzögerung and startwerte find a marker in a case-converted copy and read the value at the same
 * position in the original text. This only works because that copy keeps every character at its
 * place.
 */
#include "Befehlszeile.h"

#include "Konvertierung.h"
#include "Programm.h"

namespace wexa::befehlszeile {

namespace {
// Character by character, like großschreiben: QString::toLower may change the
// length ("İ" becomes two characters), and positions found in the result are
// used on the original text.
QString kleinschreiben(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        c = c.toLower();
    return s;
}
} // namespace

bool hilfe(const QString& zeile) {
    // Either spelling counts, anywhere in the line, even inside another word.
    return zeile.contains(QLatin1String("-?")) || zeile.contains(QLatin1String("/?"));
}

QString hilfeText() {
    const QString drei = QStringLiteral("\t\t\t");
    const QString eins = QStringLiteral("\t");
    return QStringLiteral("Parameter für Wexa.exe:\r\r") + QStringLiteral("-?") + drei +
           QStringLiteral("Zeigt diese Meldung an.\r") + QStringLiteral("-noQuote") + drei +
           QStringLiteral("Underdrückt die DailyQuotes, z.B. nach Updates.\r") + QStringLiteral("-update") +
           drei + QStringLiteral("Update wurde gestartet.\r") + QStringLiteral("-Delay=[ms]") + drei +
           QStringLiteral("Zeit in ms, Wartezeit beim Wexastart 0-30000ms. (Für Autostart)\r") +
           QStringLiteral("-StartDatum=[Datum]") + eins +
           QStringLiteral("Ändert das Startdatum von Wexa.\r") + QStringLiteral("-StartZeit=[Zeit (in ms)]") +
           eins + QStringLiteral("Ändert die Startzeit von Wexa.");
}

bool ohneStartzeilen(const QString& zeile) {
    // Lower-cases the whole line, so "-NOQUOTE" counts here but not in ohneQuote.
    return zeile.toLower().contains(QLatin1String("-noquote"));
}
bool ohneQuote(const QString& zeile) {
    return zeile.contains(QLatin1String("-noQuote"));
}
bool istUpdater(const QString& zeile) {
    return zeile.contains(QLatin1String("-update"));
}

int verzögerung(const QString& zeile) {
    // The position found in the lower-case copy is used on zeile itself, so the copy must keep the
    // same length.
    const QString klein = kleinschreiben(zeile);
    const qsizetype pos = klein.indexOf(QLatin1String("delay="));
    if (pos < 0) return 0;
    double ms = 0;
    try {
        // The number is read from just after the six characters of "delay=" in the original text;
        // a text Val rejects with LaufzeitFehler means no delay.
        ms = Val(QStringView(zeile).mid(pos + 6));
    } catch (const LaufzeitFehler&) {
        return 0;
    }
    // Both bounds are exclusive: 500 gives 500, while 100, 30000 and 50 all give 0.
    return (ms > 100 && ms < 30000) ? static_cast<int>(ms) : 0;
}

namespace {
// The text after the first "=" behind `marke`, up to the next space.
QString wertNach(const QString& gross, const QString& original, const QString& marke) {
    // Example: in "-STARTZEIT=3600 ", gleich is the "=" and ende the following space, so "3600" is
    // taken from the original text.
    const qsizetype pos = gross.indexOf(marke);
    const qsizetype gleich = gross.indexOf(QLatin1Char('='), pos);
    const qsizetype ende = gross.indexOf(QLatin1Char(' '), gleich + 1);
    return original.mid(gleich + 1, ende - gleich - 1);
}
} // namespace

std::optional<Startwerte> startwerte(const QString& zeile, const QLocale& gebietsschema, const QDate& heute,
                                     QString* verworfen) {
    // The added space gives the last value on the line a space to end at, like the others.
    const QString mitLeer = zeile + QLatin1Char(' ');
    const QString gross = großschreiben(mitLeer);
    // Both markers must be present; one alone yields nothing, and `verworfen` is left untouched.
    if (!gross.contains(QLatin1String("-STARTDATUM=")) || !gross.contains(QLatin1String("-STARTZEIT=")))
        return std::nullopt;
    Startwerte w;
    w.datum = wertNach(gross, mitLeer, QStringLiteral("-STARTDATUM="));
    const QString zeit = wertNach(gross, mitLeer, QStringLiteral("-STARTZEIT="));
    // A time outside one day or a date in the future would add years to the
    // run time (or overflow the time's parts): both are dropped then.
    bool gültig = false;
    try {
        const double sekunden = CDbl(zeit, gebietsschema);
        if (sekunden >= 0 && sekunden < 86400) {
            w.zeit = static_cast<float>(sekunden);
            // Converting to float can round up: 86399.999 becomes 86400.0f, so the check is
            // repeated on the stored value.
            gültig = w.zeit < 86400.0f;
        }
    } catch (const LaufzeitFehler&) {
    }
    QDate datum = QDate::fromString(w.datum, QStringLiteral("dd.MM.yyyy"));
    // The fixed day.month.year form is tried first, then the locale's short date format.
    if (!datum.isValid()) datum = gebietsschema.toDate(w.datum, QLocale::ShortFormat);
    gültig = gültig && datum.isValid() && datum <= heute;
    if (gültig) return w;
    if (verworfen)
        *verworfen = QStringLiteral("-StartDatum=") + w.datum + QStringLiteral(" -StartZeit=") + zeit;
    return std::nullopt;
}

} // namespace wexa::befehlszeile
