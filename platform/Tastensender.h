#pragma once
#include <QString>

namespace wexa::plattform {

// Synthesised keystrokes into whatever window has the keyboard focus, in the
// classic notation (see SendKeys.h): "^c", "{BS 3}", "Quandor".
class Tastensender {
public:
    virtual ~Tastensender() = default;
    virtual bool isAvailable() const = 0;
    // Checks the whole sequence first: a syntax error types nothing and is
    // described in `fehler`. `warten` returns only once the display has
    // processed the keystrokes. False when nothing could be sent.
    virtual bool SendKeys(const QString& folge, bool warten, QString* fehler = nullptr) = 0;
};

} // namespace wexa::plattform
