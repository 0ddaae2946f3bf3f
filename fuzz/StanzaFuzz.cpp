// libFuzzer target for the LAN messenger's stream reader: whatever a peer
// sends, in whatever pieces it arrives.
//
// Besides "no crash, no sanitizer report" it checks what must always hold: a
// message text is at most 1000 characters without control characters other
// than tab, line feed and carriage return; nothing is read after an error;
// and a text written by the sending side reads back unchanged.

#include "Pruefung.h"

#include "platform/Xmpp174.h"

#include <cstdint>

namespace {

void textPrüfen(const QString& text) {
    if (text.size() > wexa::plattform::xmpp::Textgrenze) wexa::fuzz::verletzt("Text zu lang", text.left(80));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || (u >= 0x7F && u < 0xA0))
            wexa::fuzz::verletzt("Steuerzeichen im Text", text.left(80));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    using namespace wexa::plattform::xmpp;
    if (größe < 1 || größe > 200000) return 0;
    const QByteArray alles(reinterpret_cast<const char*>(daten) + 1, static_cast<qsizetype>(größe - 1));
    // The first byte chooses the size of the pieces the network hands over.
    const qsizetype stück = 1 + daten[0] % 97;

    Stanzaleser leser;
    bool fehler = false;
    for (qsizetype i = 0; i < alles.size(); i += stück) {
        const auto ereignisse = leser.einlesen(alles.mid(i, stück));
        if (fehler && !ereignisse.isEmpty()) wexa::fuzz::verletzt("Ereignis nach einem Fehler");
        for (const auto& e : ereignisse) {
            if (fehler) wexa::fuzz::verletzt("Ereignis nach einem Fehler");
            if (e.art == Stanzaleser::Ereignis::Fehler) fehler = true;
            if (e.art == Stanzaleser::Ereignis::Nachricht) textPrüfen(e.text);
        }
    }

    // The same bytes as a text to send: written and read back, it arrives
    // cleaned, with XML's line ends, cut at the limit.
    const QString text = QString::fromUtf8(alles);
    const QByteArray stanza = nachrichtStanza(QStringLiteral("a@b"), QStringLiteral("c"), text);
    // A stanza beyond the cap is refused by design.
    if (stanza.size() > Stanzagrenze - 2048) return 0;
    Stanzaleser zurück;
    const auto e =
        zurück.einlesen(stromKopf(QStringLiteral("a@b"), QStringLiteral("c")) + stanza + stromEnde());
    if (e.size() != 3 || e[1].art != Stanzaleser::Ereignis::Nachricht)
        wexa::fuzz::verletzt("eigene Nachricht nicht lesbar", text.left(80));
    QString erwartet = textBereinigen(text);
    erwartet.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (erwartet.size() > Textgrenze) erwartet.truncate(Textgrenze);
    if (!erwartet.isEmpty() && erwartet.back().isHighSurrogate()) erwartet.chop(1);
    if (e[1].text != erwartet) wexa::fuzz::verletzt("Text verändert", text.left(80));
    return 0;
}
