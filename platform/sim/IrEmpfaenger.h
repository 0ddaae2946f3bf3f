#pragma once
#include "../Uhr.h"
#include "SimParallelport.h"

#include <deque>

namespace wexa::plattform::sim {

// An infrared receiver with its own decoder on a simulated port. It hands a
// received key over as two bytes: status bit 4 says a byte waits on the data
// lines; each byte is taken by an acknowledge pulse on control bit 0 (low,
// then high again). While a key is held the decoder repeats its code. A low
// control bit 2 holds the decoder in reset: nothing is offered then.
//
// Presses are queued with their hold time; the receiver reads the time from
// the clock it is given, so a simulated clock plays them without waiting.
// Faults can be switched on to see how the program copes with a bad receiver.
class IrEmpfaenger final : public Portgerät {
public:
    // The decoder's repeat distance while a key is held.
    static constexpr int wiederholungMs = 110;

    explicit IrEmpfaenger(const Uhr& uhr) : m_uhr(uhr) {}

    // A key pressed `pauseMs` after the previous one ends (or from now, when
    // none waits), held for `haltenMs`. It is sent at least once.
    void drücken(quint16 code, int haltenMs, int pauseMs = 0);
    bool leer() const { return m_tasten.empty(); }

    // Faults: data-ready never drops; the data lines never go back to 0;
    // every key sends its first byte only.
    bool bereitKlemmt = false;
    bool datenKlemmen = false;
    bool nurEinByte = false;

    void steuerungGeschrieben(quint8 wert) override;
    quint8 eingänge() override;
    quint8 status() override;

    int übergebeneBytes() const { return m_bytes; }
    int rücksetzungen() const { return m_rücksetzungen; }

private:
    struct Taste {
        quint8 hoch, tief;
        qint64 beginn, ende;
        bool gesendet = false;
    };
    void fortschreiten();
    bool imReset() const { return (m_steuerung & 0x04) == 0; }

    const Uhr& m_uhr;
    std::deque<Taste> m_tasten;
    qint64 m_letztesEnde = 0;
    qint64 m_bereitAb = 0;
    int m_angebot = -1; // the byte on offer: 0 first, 1 second, -1 none
    quint8 m_steuerung = 0;
    int m_bytes = 0;
    int m_rücksetzungen = 0;
};

} // namespace wexa::plattform::sim
