/*
 * Reads the stored quote number straight from Wexa.ini as Latin-1 lines and steps it on with
 * wrap-around; lesen stops at the first matching line.
 */
#include "Quotenummer.h"

#include "Konvertierung.h"

#include <QFile>
#include <limits>

namespace wexa::quotenummer {

qint16 lesen(const QString& wexaIni) {
    QFile datei(wexaIni);
    if (!datei.exists()) return 53;
    if (!datei.open(QIODevice::ReadOnly)) return 0;
    while (!datei.atEnd()) {
        const QString zeile =
            QString::fromLatin1(datei.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (!zeile.contains(QLatin1String("QuoteNr="), Qt::CaseInsensitive)) continue;
        bool ok = false;
        // mid(8) assumes the key opens the line: "xQuoteNr=12" leaves "=12", which fails to
        // convert and gives 0.
        const double wert = zeile.mid(8).trimmed().toDouble(&ok);
        if (!ok) return 0;
        const double gerundet = rundeGerade(wert);
        if (gerundet < std::numeric_limits<qint16>::min() || gerundet > std::numeric_limits<qint16>::max())
            return 0;
        return static_cast<qint16>(gerundet);
    }
    return 1;
}

qint16 nächste(qint16 nr) {
    // 32767 wraps to 1, never to 0 or a negative number.
    return nr == std::numeric_limits<qint16>::max() ? qint16(1) : qint16(nr + 1);
}

} // namespace wexa::quotenummer
