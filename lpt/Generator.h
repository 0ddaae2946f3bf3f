#pragma once
#include <QString>
#include <vector>

namespace wexa::plattform {
class Portzugang;
}

namespace wexa::lpt {

// A pattern character: "0", "L" and the blank are low, everything else high.
bool istHoch(QChar c);

// The signal generator without its window: the two patterns, the step index
// and one step's port writes. Each step reads the data register, sets or
// clears the channel's bit and writes it back.
class Generator {
public:
    explicit Generator(plattform::Portzugang& port) : m_port(port) {}

    qint16 adresse = 888;
    int kanal1 = 0, kanal2 = 0, taktKanal = 0;
    bool kanal2An = false, taktAn = false, einzeln = false;

    // The channel check: channel 1 on the clock's line (clock on), channel 1
    // equal to channel 2 (always), channel 2 on the clock's line (clock on).
    bool kanäleIdentisch() const;

    // Upper-cases both texts in place and, with output 2 on, pads the shorter
    // one with "0". False (nothing prepared) when pattern 1 is empty.
    bool vorbereiten(QString& text1, QString& text2);

    // Outputs step k and moves on; false when a single pass has just ended.
    bool schritt();
    int schrittIndex() const { return m_k; }
    int länge() const { return static_cast<int>(m_muster1.size()); }

private:
    qint16 setzeBit(int bit, bool hoch);

    plattform::Portzugang& m_port;
    std::vector<bool> m_muster1, m_muster2;
    int m_k = 0;
};

} // namespace wexa::lpt
