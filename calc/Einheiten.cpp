/*
 * Converts values between units of nine categories using one static table. In that table each unit
 * carries its size in its category's smallest unit. Categories and units are addressed by list
 * index: umrechnungsarten derives the category names from the table once, einheitenDer collects
 * one category's entries, and umrechnen multiplies by the source factor and divides by the target
 * factor. feldUmrechnen sits in front of umrechnen for a typed field. It applies the decimal-point
 * rule, reads the text in the given locale and decides whether the target field is rewritten,
 * emptied or left alone.
 */
#include "Einheiten.h"

#include "core/Formate.h"
#include "core/Konvertierung.h"

#include <cmath>
#include <iterator>

namespace wexa::rechner {

namespace {

// Every unit of every category, in list order. The factors are the ones the
// program has always used, also where they differ slightly from the unit's
// definition (a mile of 1609343979 µm, a square inch of 645 mm²), so stored
// habits and earlier results stay the same.
constexpr Einheit tabelle[] = {
    // Länge: micrometres
    {"Länge", "Millimeter", 1000},
    {"Länge", "Zentimeter", 10000},
    {"Länge", "Dezimeter", 100000},
    {"Länge", "Meter", 1000000},
    {"Länge", "Kilometer", 1000000000},
    {"Länge", "Zoll", 25400},
    {"Länge", "Fuß", 304800},
    {"Länge", "Yard", 914400},
    {"Länge", "Meilen", 1609343979},
    // Fläche: square millimetres
    {"Fläche", "mm²", 1},
    {"Fläche", "cm²", 100},
    {"Fläche", "m²", 1000000},
    {"Fläche", "km²", 1000000000000.0},
    {"Fläche", "Acre", 4046856446.0},
    {"Fläche", "Ar", 100000000},
    {"Fläche", "Hektar", 10000000000.0},
    {"Fläche", "Quadratzoll", 645},
    {"Fläche", "Quadratfuß", 92903},
    {"Fläche", "Quadratyard", 836127},
    {"Fläche", "Quadratmeilen", 2589988100600.0},
    // Volumen: cubic millimetres
    {"Volumen", "Milliliter", 1000},
    {"Volumen", "Liter", 1000000},
    {"Volumen", "mm³", 1},
    {"Volumen", "cm³", 1000},
    {"Volumen", "m³", 1000000000},
    {"Volumen", "Kubikzoll", 16387},
    {"Volumen", "KubikFuß", 28316852},
    {"Volumen", "Barrel", 158987289},
    {"Volumen", "Gallonen (UK)", 4546090},
    {"Volumen", "Gallonen (US)", 3785411},
    {"Volumen", "Pint (UK)", 568000},
    {"Volumen", "Dry Pint (US)", 550610},
    {"Volumen", "Liquid Pint (US)", 473177},
    {"Volumen", "Flss.uz. (UK)", 28413},
    {"Volumen", "Flss.uz. (US)", 29574},
    // Masse: micrograms
    {"Masse", "Milligramm", 1000},
    {"Masse", "Gramm", 1000000},
    {"Masse", "Kilogramm", 1000000000},
    {"Masse", "Dezitonnen", 100000000000.0},
    {"Masse", "Tonnen", 1000000000000.0},
    {"Masse", "Pfund", 500000000},
    {"Masse", "Zentner", 50000000000.0},
    {"Masse", "Unzen", 28349525},
    {"Masse", "Stone", 6350294971.0},
    // Druck: tenths of a pascal
    {"Druck", "Millibar", 1000},
    {"Druck", "Bar", 1000000},
    {"Druck", "Pascal", 10},
    {"Druck", "Hektopascal", 1000},
    {"Druck", "mm Hg", 1333.224}, // 133.3224 Pa
    {"Druck", "Atü", 1013250},
    // Energie: electronvolts
    {"Energie", "Kalorien", 2.613194e19},
    {"Energie", "Kilokalorien", 2.613194e22},
    {"Energie", "Joule", 6.241506e18},
    {"Energie", "Kilojoule", 6.241506e21},
    {"Energie", "Watt/Stunde", 2.246942e22},
    {"Energie", "kWatt/Stunde", 2.246942e25},
    {"Energie", "PS/Stunde", 1.673326e25},
    {"Energie", "Elektronenvolt", 1},
    // Leistung: milliwatts
    {"Leistung", "Watt", 1000},
    {"Leistung", "Kilowatt", 1000000},
    {"Leistung", "PS", 745700},
    // Geschwindigkeit: millimetres per second
    {"Geschwindigkeit", "m/s", 1000},
    {"Geschwindigkeit", "km/h", 277.777777777778},
    {"Geschwindigkeit", "Meilen/h", 447.03888888888},
    {"Geschwindigkeit", "Fuß/h", 304.8 / 3600}, // feet per hour, as the label says
    {"Geschwindigkeit", "Knoten", 514.444444444444},
    // Zeit: milliseconds
    {"Zeit", "Millisekunden", 1},
    {"Zeit", "Sekunden", 1000},
    {"Zeit", "Minuten", 60000},
    {"Zeit", "Stunden", 3600000},
    {"Zeit", "Tage", 86400000},
    {"Zeit", "Wochen", 604800000},
    {"Zeit", "Jahre (365 Tage)", 31536000000.0},
};

// Maps a category and unit index to its table entry, or to null when either index is out of range.
// einheitenDer returns an empty list for a bad category, so the one size check covers both
// indices. The list is rebuilt on every call.
const Einheit* einheit(int art, int index) {
    const QList<const Einheit*> liste = einheitenDer(art);
    if (index < 0 || index >= liste.size()) return nullptr;
    return liste[index];
}

} // namespace

// Built once, on the first call. Only the previous entry's category is compared, so the table must
// keep each category's units together; in the table's order this yields the nine names from Länge
// to Zeit.
const QStringList& umrechnungsarten() {
    static const QStringList arten = [] {
        QStringList a;
        for (const Einheit& e : tabelle)
            if (a.isEmpty() || a.back() != QString::fromUtf8(e.art)) a << QString::fromUtf8(e.art);
        return a;
    }();
    return arten;
}

// The pointers point into the static table, so they stay valid for the whole run.
QList<const Einheit*> einheitenDer(int art) {
    QList<const Einheit*> liste;
    if (art < 0 || art >= umrechnungsarten().size()) return liste;
    const QString name = umrechnungsarten()[art];
    for (const Einheit& e : tabelle)
        if (name == QString::fromUtf8(e.art)) liste << &e;
    return liste;
}

int einheitenAnzahl(int art) {
    return static_cast<int>(einheitenDer(art).size());
}

// Example: 2 Meilen to Kilometer in Länge is 2 × 1609343979 ÷ 1000000000 = 3.218687958. The
// finiteness check turns overflow to infinity, and a NaN input, into nothing.
std::optional<double> umrechnen(int art, int von, int nach, double wert) {
    const Einheit* quelle = einheit(art, von);
    const Einheit* ziel = einheit(art, nach);
    if (!quelle || !ziel) return std::nullopt;
    const double ergebnis = wert * quelle->faktor / ziel->faktor;
    if (!std::isfinite(ergebnis)) return std::nullopt;
    return ergebnis;
}

Umrechnung feldUmrechnen(const QString& text, int art, int von, int nach, const QLocale& g) {
    Umrechnung u;
    u.quelltext = text;
    // Example in a locale whose decimal separator is a comma: "12.5" becomes "12" and the source
    // field is flagged for rewriting. A text without a point stays as typed.
    if (g.decimalPoint() != QStringLiteral(".")) {
        const qsizetype punkt = text.indexOf(QLatin1Char('.'));
        if (punkt >= 0) {
            u.quelltext = text.left(punkt);
            u.quelleGeändert = true;
        }
    }
    // Unknown indices return with ziel unset, so the target keeps its text.
    if (!einheit(art, von) || !einheit(art, nach)) return u;
    double wert = 0;
    try {
        wert = CDbl(u.quelltext, g);
    } catch (const LaufzeitFehler& f) {
        // Too large to read: no result can be shown either.
        if (f.nummer() == LaufzeitFehler::überlauf().nummer()) u.ziel = QString();
        // Any other read error also returns with ziel unset, leaving the target as it is.
        return u;
    }
    const std::optional<double> ergebnis = umrechnen(art, von, nach, wert);
    // A conversion that yields nothing, such as a result beyond double range, empties the target.
    u.ziel = ergebnis ? zahlText(*ergebnis, g) : QString();
    return u;
}

} // namespace wexa::rechner
