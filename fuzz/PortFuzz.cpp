// libFuzzer target for what the user types into the port tools: the base
// address answers of the address dialogs ("&H" included), the LPT window's
// bit string and the generator's two patterns.
//
// Besides "no crash, no sanitizer report" it checks what must always hold: an
// accepted address leaves room for its three registers in 16 bits; a bit
// string reads as 0..255; prepared patterns are upper case, padded to one
// length with output 2 on, and a step touches only its channel's bits.

#include "lpt/Freigabe.h"
#include "lpt/Generator.h"
#include "lpt/LptFenster.h"
#include "platform/Portzugang.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void verletzt(const char* was, const QString& einzelheit) {
    std::fprintf(stderr, "Verletzt: %s\n%s\n", was, einzelheit.toUtf8().constData());
    std::abort();
}

class KeinPort : public wexa::plattform::Portquelle {
public:
    std::unique_ptr<wexa::plattform::Parallelport> öffnen(qint16, QString& grund) override {
        grund = QStringLiteral("kein Port");
        return nullptr;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    using namespace wexa;
    if (größe > 12000) return 0;
    const int wahl = größe > 0 ? daten[0] : 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(daten) + (größe > 0 ? 1 : 0),
                                           static_cast<qsizetype>(größe > 0 ? größe - 1 : 0));

    if (const auto a = lpt::portAdresseAus(text); a && int(*a) + 2 > 32767)
        verletzt("Adresse ohne Platz", text);
    if (const auto b = lpt::binärLesen(text); b && (*b < 0 || *b > 255)) verletzt("Bitwert außerhalb", text);

    KeinPort quelle;
    plattform::Portzugang zugang(quelle, {});
    lpt::Generator g(zugang);
    g.kanal1 = wahl & 7;
    g.kanal2 = (wahl >> 3) & 7;
    g.kanal2An = (wahl & 64) != 0;
    g.einzeln = true;
    const qsizetype mitte = text.size() / 2;
    QString t1 = text.left(mitte), t2 = text.mid(mitte);
    if (!g.vorbereiten(t1, t2)) {
        if (!t1.isEmpty()) verletzt("Muster abgelehnt", text);
        return 0;
    }
    if (t1 != t1.toUpper() || t2 != t2.toUpper()) verletzt("nicht groß geschrieben", text);
    if (g.kanal2An && t1.size() != t2.size()) verletzt("ungleich lang", text);
    const int maske = (1 << g.kanal1) | (g.kanal2An ? 1 << g.kanal2 : 0);
    zugang.Out32(888, 0);
    int schritte = 0;
    do {
        if (zugang.Inp32(888) & ~maske) verletzt("fremdes Bit gesetzt", text);
    } while (g.schritt() && ++schritte <= t1.size());
    if (schritte != t1.size() - 1) verletzt("Einzeldurchlauf falsch lang", text);
    return 0;
}
