#pragma once
#include <QString>
#include <QtGlobal>

namespace wexa::quotenummer {

// The number of the next daily quote as Wexa.ini holds it: the first line
// containing "QuoteNr=" (any letter case), from its 9th character on. No
// file gives 53, no such line 1; a value that is not a number in range
// (empty, "abc", 99999) gives 0, whose entry says the number was unreadable.
qint16 lesen(const QString& wexaIni);

// The number after `nr`; past the largest number the list starts at 1.
qint16 nächste(qint16 nr);

} // namespace wexa::quotenummer
