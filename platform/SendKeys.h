#pragma once
#include <QList>
#include <QString>

// The classic keystroke notation: plain text is typed as it stands (umlauts
// included); "+" Shift, "^" Ctrl and "%" Alt hold for the next key or for a
// group in parentheses ("+(abc)"); "~" is Enter; keys by name in braces
// ("{ENTER}", "{F4}", "{LEFT}"), with a repeat count ("{BS 3}", "{x 10}");
// braces also quote the signs that have a meaning ("{+}", "{%}", "{(}",
// "{{}", "{}}"). Line breaks and tabs in the text are Enter and Tab.
namespace wexa::plattform::sendkeys {

enum class Sondertaste {
    Keine,
    BS,
    BREAK,
    CAPSLOCK,
    DEL,
    DOWN,
    END,
    ENTER,
    ESC,
    HELP,
    HOME,
    INS,
    LEFT,
    NUMLOCK,
    PGDN,
    PGUP,
    PRTSC,
    RIGHT,
    SCROLLLOCK,
    TAB,
    UP,
    ADD,
    SUBTRACT,
    MULTIPLY,
    DIVIDE,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    F13,
    F14,
    F15,
    F16,
};

// One keystroke: a named key or a character, with the modifiers held around it.
struct Anschlag {
    Sondertaste taste = Sondertaste::Keine;
    char32_t zeichen = 0; // when taste is Keine
    bool strg = false, umschalt = false, alt = false;
    bool operator==(const Anschlag&) const = default;
};

struct Zerlegung {
    QList<Anschlag> anschläge;
    QString fehler; // German; empty when the sequence is valid
    bool gültig() const { return fehler.isEmpty(); }
};

// Reads a whole sequence; on an error the keystroke list is empty.
Zerlegung zerlegen(const QString& folge);

// The canonical notation of keystrokes, one key at a time ("^c", "{BS}", "{+}").
QString beschreiben(const Anschlag& a);
QString beschreiben(const QList<Anschlag>& anschläge);

// The name in braces of a named key ("BS", "F4").
QString name(Sondertaste taste);

} // namespace wexa::plattform::sendkeys
