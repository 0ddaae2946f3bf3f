#pragma once
#include <QString>

namespace wexa::plattform {

// Message box flags and answers, numerically as the classic message box API
// defines them, so texts from the design can be mapped one to one.
enum MsgBoxStil : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbSystemModal = 4096,
    vbMsgBoxSetForeground = 65536,
    // Not a classic flag: the keyboard focus goes to the last button ("Nein")
    // while the default button still answers Enter, so a Space typed on into
    // a box that popped up unasked never confirms a risky step.
    fokusAufLetztemKnopf = 0x100000,
};
enum MsgBoxAntwort : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7
};

inline constexpr int knopfTeil(int stil) {
    return stil & 0x0F;
}
inline constexpr int symbolTeil(int stil) {
    return stil & 0xF0;
}

// The answer of a box closed without a button (by the window manager, or by
// the program itself): the cancel-like one its buttons offer.
inline constexpr int abbruchAntwort(int stil) {
    if (knopfTeil(stil) == vbYesNo) return vbNo;
    return knopfTeil(stil) == vbOKOnly ? vbOK : vbCancel;
}

// Modal message and input boxes. An empty title means the program's name.
class Dialoge {
public:
    virtual ~Dialoge() = default;
    virtual int MsgBox(const QString& text, int stil = vbOKOnly, const QString& titel = {}) = 0;
    // Cancel gives an empty string. `verdeckt` masks the typed text (passwords).
    virtual QString InputBox(const QString& text, const QString& titel = {}, const QString& vorgabe = {},
                             bool verdeckt = false) = 0;
    // Closes every box open now, each giving abbruchAntwort (an input box: an
    // empty string): a session that ends must not wait for an answer.
    virtual void alleSchließen() = 0;
};

inline QString titelOderProgramm(const QString& titel) {
    return titel.isEmpty() ? QStringLiteral("Wexa") : titel;
}

} // namespace wexa::plattform
