#pragma once
#include <QString>
#include <optional>

namespace wexa {
class Programm;
}

namespace wexa::lpt {

// The enable guard of one window (`bereich` is its name as its title shows
// it). Passes at once while the tray item LPT_an is checked; otherwise asks
// whether port access shall be switched on, and a Yes checks LPT_an.
// While its question is open, the window's timer ticks skip their turn
// (`frageOffen`), so ticks never pile up questions; a skipped tick is no No.
class Ansteuerung {
public:
    Ansteuerung(Programm& p, QString bereich) : m_p(p), m_bereich(std::move(bereich)) {}
    bool AnsteuerungErlaubt(const QString& aktion);
    bool frageOffen() const { return m_frageOffen; }

private:
    Programm& m_p;
    QString m_bereich;
    bool m_frageOffen = false;
};

// Reads a typed base address: the leading number ("&H" for hexadecimal),
// rounded half to even. Nothing for an empty answer, and nothing for a
// number whose registers (base + 2) would leave the signed 16-bit range.
std::optional<qint16> portAdresseAus(const QString& antwort);

// The address dialogs: the LPT window's, the remote control's and the load
// meter's. Each gives the new address, or nothing when it stays; a number
// out of range is explained in a box.
std::optional<qint16> portÄndernLpt(Programm& p);
std::optional<qint16> portÄndernFernbedienung(Programm& p);
std::optional<qint16> portÄndernPegel(Programm& p);

} // namespace wexa::lpt
