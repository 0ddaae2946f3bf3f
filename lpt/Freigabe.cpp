#include "Freigabe.h"

#include "core/Konvertierung.h"
#include "core/Programm.h"

#include <cmath>

namespace wexa::lpt {

using namespace plattform;

bool Ansteuerung::AnsteuerungErlaubt(const QString& aktion) {
    if (m_p.menü.LPT_an) return true;
    const QString zeile1 =
        aktion == QStringLiteral("Timer2")
            ? QStringLiteral(
                  "Die Ansteuerung wurde unter 'Einstellungen' -> 'LPT-Ausgabe aktivieren' deaktiviert.")
            : QStringLiteral(
                  "Die Ausgabe wurde unter 'Einstellungen' -> 'LPT-Ausgabe aktivieren' deaktiviert.");
    const QString zeile2 =
        aktion == QStringLiteral("Generator")
            ? QStringLiteral("Soll eine Ansteuerung durch den Signalgenerator erlaubt werden?")
            : QStringLiteral("Soll die Ausgabe, bzw. die Ansteuerung des Port %1 aktiviert werden?")
                  .arg(m_p.einstellungen.datenport);
    m_frageOffen = true;
    const int antwort = m_p.plattform.dialoge.MsgBox(
        zeile1 + QStringLiteral("\r\r") + zeile2, vbYesNo | vbInformation,
        QStringLiteral("Unklarheit aufgetreten bei %1(%2)").arg(m_bereich, aktion));
    m_frageOffen = false;
    if (antwort != vbYes) return false;
    m_p.menü.LPT_an = true;
    return true;
}

std::optional<qint16> portAdresseAus(const QString& antwort) {
    if (antwort.isEmpty()) return std::nullopt;
    double wert = 0;
    try {
        wert = rundeGerade(Val(antwort));
    } catch (const LaufzeitFehler&) {
        return std::nullopt;
    }
    if (!std::isfinite(wert) || wert < -32768 || wert > 32767 - 2) return std::nullopt;
    return static_cast<qint16>(wert);
}

namespace {
std::optional<qint16> fragen(Programm& p, const QString& titel, const QString& text) {
    const QString antwort =
        p.plattform.dialoge.InputBox(text, titel, QString::number(p.einstellungen.datenport));
    if (antwort.isEmpty()) return std::nullopt;
    const auto adresse = portAdresseAus(antwort);
    if (!adresse)
        p.plattform.dialoge.MsgBox(QStringLiteral("Die Portadresse muss zwischen -32768 und 32765 liegen. "
                                                  "Sie bleibt %1.")
                                       .arg(p.einstellungen.datenport),
                                   vbExclamation, titel);
    return adresse;
}
} // namespace

std::optional<qint16> portÄndernLpt(Programm& p) {
    return fragen(p, QStringLiteral("Port ändern"),
                  QStringLiteral("Bitte neue Portadresse eingeben.\r(Standard = 888)"));
}

std::optional<qint16> portÄndernFernbedienung(Programm& p) {
    return fragen(
        p, QStringLiteral("Wexa - FernbedienBar - Port ändern"),
        QStringLiteral("Bitte die Portnummer (Adresse) der LPT-Schnittstelle eingeben.\r(Standard = 888)"));
}

std::optional<qint16> portÄndernPegel(Programm& p) {
    return fragen(
        p, QStringLiteral("Port ändern"),
        QStringLiteral("Bitte neue Portadresse eingeben, Hexzahlen mit &H am Anfang.\r(Standard = 888)"));
}

} // namespace wexa::lpt
