#include "Hauptpfad.h"

#include "Textdatei.h"

namespace wexa::hauptpfad {

bool gültig(const QString& pfad) {
    return pfad.size() > 1 && pfad.startsWith(QLatin1Char('/')) && !textdatei::hatSteuerzeichen(pfad);
}

bool altesFormat(const QString& pfad) {
    return pfad.indexOf(QLatin1Char(':'), 1) >= 0 || pfad.startsWith(QLatin1String("\\\\"));
}

QString bereinigt(const QString& pfad) {
    QString wert = pfad.trimmed();
    // "/srv/w//" names the same folder as "/srv/w"; a separator left at the
    // end would double up in every path built from it.
    while (wert.size() > 1 && (wert.endsWith(QLatin1Char('/')) || wert.endsWith(QLatin1Char('\\'))))
        wert.chop(1);
    return wert;
}

} // namespace wexa::hauptpfad
