#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

namespace wexa::rechner {

// One unit: its category, its name as listed, and how many of the category's
// smallest unit it holds. A conversion is value × source factor ÷ target factor.
struct Einheit {
    const char* art;
    const char* name;
    double faktor;
};

// The nine categories in list order.
const QStringList& umrechnungsarten();
// The units of a category in list order; empty for an unknown index.
QList<const Einheit*> einheitenDer(int art);
// The number of units of a category (0 for an unknown index).
int einheitenAnzahl(int art);

// Converts `wert` from unit `von` to unit `nach` of category `art`; nothing
// when an index is out of range or the result is beyond double range.
std::optional<double> umrechnen(int art, int von, int nach, double wert);

// What a keystroke in one of the two value fields leads to.
struct Umrechnung {
    QString quelltext;           // the source field's text after the edit rules
    bool quelleGeändert = false; // the source field must be rewritten
    std::optional<QString> ziel; // the target's new text; nothing = leave it as it is
};

// Reads the source text in the locale and converts it. Where "." is not the
// decimal separator, the text is cut before its first "." (a typed point
// would otherwise read as a thousands separator). A text that is no number
// leaves the target alone; a result beyond double range empties it.
Umrechnung feldUmrechnen(const QString& text, int art, int von, int nach, const QLocale& g);

} // namespace wexa::rechner
