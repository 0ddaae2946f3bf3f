#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

namespace wexa {
class Programm;
namespace plattform {
class Portzugang;
}
} // namespace wexa

namespace wexa::monitor {

class clsCPUload;

// LEDs lit for a load: none at 0, at least one above 1 %, all eight only
// from 99 % on; clamped to 0..8 whatever the load.
int ledAnzahl(int last);
// The bar byte for n LEDs: the n lowest data lines high (2^n - 1).
quint8 ledByte(int n);
// The load as two decimal digits for two digit displays (57 -> 0x57); 100
// shows as 99. Nothing for loads outside 0..100.
std::optional<quint8> bcdByte(int last);

// The refresh scroll bar: position 1..5 to the tick interval and its caption.
struct Aktualisierung {
    int ms;
    QString text;
};
Aktualisierung aktualisierung(int position);

// The load meter without its window: measuring, the captions of one tick,
// the LED output to the port and the calibration. Port writes happen only
// while both the output item and the tray item LPT_an are checked; a port
// that fails is reported once until a write succeeds again.
class Pegelmesser {
public:
    Pegelmesser(Programm& p, clsCPUload& last, plattform::Portzugang& port);

    struct Anzeige {
        qint16 last = 0;
        QString text;      // "57%"
        int balken = 0;    // 0..100
        bool rot = false;  // above 99
        int leds = 0;      // as the LED caption shows it
        QString offsetTip; // "Offset = -60"
    };
    // One measuring tick.
    Anzeige tick();

    bool misst() const { return m_misst; }
    // Measuring on or off; switching off writes 0 when the output is on.
    void setMessen(bool an);
    // Reads the raw load and moves the offset so that it reads 100 %.
    qint16 volllast();
    void offsetZurücksetzen();

    bool ausgabeAkt = false;
    bool bargraph = false;
    int leds() const { return m_leds; }

    // Writes 0 when the output is enabled (window opens or closes, measuring stops).
    void nullAusgeben();
    // The base address moved: a failure there is a new episode.
    void adresseGeändert() { m_fehlerGemeldet = false; }

private:
    bool ausgabeErlaubt() const;
    void ausgeben(quint8 byte);

    Programm& m_p;
    clsCPUload& m_last;
    plattform::Portzugang& m_port;
    bool m_misst = false;
    qint16 m_letzte = 0;
    int m_leds = 0;
    bool m_fehlerGemeldet = false;
};

} // namespace wexa::monitor
