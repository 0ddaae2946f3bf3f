#pragma once
#include <QList>

namespace wexa::plattform {

// What the key state reports for one virtual-key code.
struct Tastenzustand {
    bool unten = false; // held down at the moment of the last update
    int anschläge = 0;  // fresh presses since this code was last read (repeats excluded)
    bool aktiv() const { return unten || anschläge > 0; }
};

// The global state of every key and mouse button, whatever program has the
// focus, by the classic virtual-key codes (1 left button, 65 "A", 160 left
// Shift ...). A key the system reports under two codes (Shift is 16 and 160)
// is reported under both.
class Tastenstatus {
public:
    virtual ~Tastenstatus() = default;
    // False when the state cannot be watched (no display); every key then reads inactive.
    virtual bool isAvailable() const = 0;
    // Takes one snapshot of the held keys and collects the presses since the
    // previous one; the reads that follow answer from it. One call per pass
    // over the codes.
    virtual void aktualisieren() = 0;
    // The state of `code` (1 to 255); reading clears its presses, so each
    // press is reported once.
    virtual Tastenzustand lesen(int code) = 0;
    // The codes freshly pressed before the last update, in the order they
    // were pressed (a code once per press); empty when the source cannot tell.
    virtual QList<int> anschlagsfolge() const { return {}; }

    // The classic 16-bit form: the top bit while down, bit 0 when pressed
    // since the previous read; 0 means inactive.
    short GetAsyncKeyState(int code) {
        const Tastenzustand z = lesen(code);
        return static_cast<short>((z.unten ? 0x8000 : 0) | (z.anschläge > 0 ? 1 : 0));
    }
};

} // namespace wexa::plattform
