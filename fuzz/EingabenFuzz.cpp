// libFuzzer target for what the user types into the calculators: the date
// reader, the converter's number fields (German and English locale) and the
// prime checker's number.
//
// Besides "no crash, no sanitizer report" it checks what must always hold: a
// date read is written back and read again as the same day; a converted
// value is a number or nothing; a number for the prime checker is at least 2
// and its digits are the input's without leading zeros.

#include "calc/Einheiten.h"
#include "calc/Primtest.h"
#include "core/Formate.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void verletzt(const char* was, const QString& einzelheit) {
    std::fprintf(stderr, "Verletzt: %s\n%s\n", was, einzelheit.toUtf8().constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    using namespace wexa;
    if (größe > 4096) return 0;
    // The first byte picks category and units, the rest is the typed text.
    const int wahl = größe > 0 ? daten[0] : 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten) + (größe > 0 ? 1 : 0),
                                           static_cast<qsizetype>(größe > 0 ? größe - 1 : 0));

    const QDate d = datumLesen(text);
    if (d.isValid()) {
        if (d.year() < 1 || d.year() > 9999) verletzt("Jahr außerhalb 1-9999", text);
        if (datumLesen(d.toString(QStringLiteral("dd.MM.yyyy"))) != d)
            verletzt("Datum nicht wieder lesbar", text);
    }

    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    static const QLocale englisch(QLocale::English, QLocale::UnitedStates);
    const int art = wahl % 9;
    const int anzahl = rechner::einheitenAnzahl(art);
    for (const QLocale* g : {&deutsch, &englisch}) {
        const rechner::Umrechnung u =
            rechner::feldUmrechnen(text, art, (wahl / 9) % anzahl, (wahl / 3) % anzahl, *g);
        if (u.quelleGeändert && !text.startsWith(u.quelltext)) verletzt("Quelltext nicht gekürzt", text);
        if (u.ziel && !u.ziel->isEmpty() && u.ziel->contains(QLatin1String("nan"), Qt::CaseInsensitive))
            verletzt("Ergebnis keine Zahl", text);
    }

    if (const auto n = rechner::primzahlLesen(text)) {
        if (*n < 2) verletzt("Zahl unter 2 angenommen", text);
        QString ziffern = text.trimmed();
        while (ziffern.size() > 1 && ziffern.startsWith(QLatin1Char('0')))
            ziffern.remove(0, 1);
        if (QString::number(*n) != ziffern) verletzt("Zahl anders gelesen", text);
    }
    return 0;
}
