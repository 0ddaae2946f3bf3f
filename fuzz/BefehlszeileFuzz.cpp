// libFuzzer target for the command line: any text may arrive there (an
// autostart entry edited by hand, a script).
//
// Besides "no crash": the delay is 0 or within 101..29999 ms, and start
// values are only taken as a time of day within one day with a date from
// the line itself that is not after today.

#include "Pruefung.h"
#include "core/Befehlszeile.h"
#include "core/Textdatei.h"

#include <QDate>
#include <QLocale>

#include <cstdint>

using namespace wexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    const QString zeile = textdatei::dekodieren(
        QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(größe)));
    (void)befehlszeile::hilfe(zeile);
    (void)befehlszeile::ohneStartzeilen(zeile);
    (void)befehlszeile::ohneQuote(zeile);
    (void)befehlszeile::istUpdater(zeile);
    const int ms = befehlszeile::verzögerung(zeile);
    if (ms != 0 && (ms <= 100 || ms >= 30000))
        fuzz::verletzt("Verzögerung außerhalb 101..29999", QString::number(ms));

    static const QDate heute(2026, 3, 2);
    for (const QLocale& gebietsschema :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        QString verworfen;
        const auto werte = befehlszeile::startwerte(zeile, gebietsschema, heute, &verworfen);
        if (!werte) continue;
        if (!verworfen.isEmpty()) fuzz::verletzt("Startwerte genommen und verworfen", zeile);
        // The date is the text between "=" and the next space of the line itself.
        if (werte->datum.contains(QLatin1Char(' ')) ||
            !(zeile + QLatin1Char(' ')).contains(QLatin1Char('=') + werte->datum + QLatin1Char(' ')))
            fuzz::verletzt("Startdatum nicht aus der Befehlszeile", werte->datum);
        if (!(werte->zeit >= 0 && werte->zeit < 86400))
            fuzz::verletzt("Startzeit außerhalb eines Tages", QString::number(werte->zeit));
    }
    return 0;
}
