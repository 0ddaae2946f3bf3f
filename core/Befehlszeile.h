#pragma once
#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace wexa::befehlszeile {

// The parameters are found as substrings anywhere in the command line.
bool hilfe(const QString& zeile);
QString hilfeText();
// "-noquote" in any letter case: no start lines, no file synchronisation.
bool ohneStartzeilen(const QString& zeile);
// "-noQuote" exactly: no quote window.
bool ohneQuote(const QString& zeile);
bool istUpdater(const QString& zeile);
// Milliseconds to wait before starting, 0 when none or out of range.
int verzögerung(const QString& zeile);

struct Startwerte {
    QString datum;
    float zeit = 0;
};
// Start date and time of day passed by the updater; only both together
// count, and only a time of day in [0, 86400) seconds with a readable date
// not after `heute`. Values given but unusable are dropped together, and
// `verworfen` (when given) then receives what was dropped, for the log.
std::optional<Startwerte> startwerte(const QString& zeile, const QLocale& gebietsschema, const QDate& heute,
                                     QString* verworfen = nullptr);

} // namespace wexa::befehlszeile
