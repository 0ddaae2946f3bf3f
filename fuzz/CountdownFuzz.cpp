// libFuzzer target for the countdown's answer to its target question.
//
// Besides "no crash": every answer is an input error, a length in minutes
// within one day, or a time of day with hour 0..23 and minute 0..59.

#include "Pruefung.h"
#include "core/Textdatei.h"
#include "timetools/Countdown.h"

#include <cmath>
#include <cstdint>

using namespace wexa;
using wexa::zeit::Zielantwort;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    const QString antwort = textdatei::dekodieren(
        QByteArray(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(größe)));
    const Zielantwort z = zeit::zielAuswerten(antwort);
    switch (z.art) {
    case Zielantwort::Art::Fehler:
        break;
    case Zielantwort::Art::Minuten:
        if (!std::isfinite(z.minuten) || z.minuten <= 0 || z.minuten >= 1440)
            fuzz::verletzt("Minuten außerhalb eines Tages", antwort);
        break;
    case Zielantwort::Art::Uhrzeit:
        if (z.stunde < 0 || z.stunde > 23 || z.minute < 0 || z.minute > 59 || z.text.isEmpty())
            fuzz::verletzt("keine Uhrzeit des Tages", antwort);
        break;
    }
    return 0;
}
