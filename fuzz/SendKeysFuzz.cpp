// libFuzzer target for the keystroke notation (typed commands, remote keys
// and the clipboard compartments hand user text to it).
//
// Besides "no crash": a sequence is either valid with its keystrokes or
// invalid with a reason and no keystrokes, and the canonical notation of a
// valid sequence reads back as the same keystrokes.

#include "Pruefung.h"
#include "platform/SendKeys.h"

#include <cstdint>

using namespace wexa;
using namespace wexa::plattform::sendkeys;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    const QString folge =
        QString::fromUtf8(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(größe));
    const Zerlegung z = zerlegen(folge);
    if (!z.gültig()) {
        if (!z.anschläge.isEmpty()) fuzz::verletzt("ungültige Folge mit Anschlägen", folge);
        return 0;
    }
    const QString kanonisch = beschreiben(z.anschläge);
    const Zerlegung wieder = zerlegen(kanonisch);
    if (!wieder.gültig() || wieder.anschläge != z.anschläge)
        fuzz::verletzt("Schreibweise liest sich nicht zurück", folge + QStringLiteral(" -> ") + kanonisch);
    return 0;
}
