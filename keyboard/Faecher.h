#pragma once
#include "platform/Tastaturdienste.h"

#include <QImage>
#include <QString>
#include <array>
#include <memory>
#include <optional>

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::tasten {

// One clipboard compartment. The type is empty for an empty compartment,
// "Text" or "Grafik"; a picture compartment holds the picture itself.
struct Fach {
    QString inhalt;
    QString typ;
    QImage bild;
};

// The ten compartments ("Fach 0" to "Fach 9") and the hot-key operations
// that copy the foreground program's selection into one and paste one back.
// The user's own clipboard content is put back afterwards, but only while
// the clipboard still holds what the operation left there, so a copy made
// meanwhile is never overwritten. They live for the run and are never saved.
class Fächer {
public:
    Fächer(Hauptform& form, plattform::Tastaturdienste dienste);

    void FachKopieren(int n);
    void FachEinfügen(int n);

    // Reads every key code until a full pass finds none down or freshly
    // pressed. False when keys stay active longer than `höchstensMs`.
    bool aufTastenWarten(int höchstensMs = 10000);

    const Fach& fach(int n) const { return m_fächer.at(static_cast<size_t>(n)); }
    // The window's edit: the compartment becomes text.
    void textSetzen(int n, const QString& text);

    // How long a copy waits for the selection to arrive, and a paste for the
    // receiving program to fetch the content, in milliseconds.
    static constexpr int ankunftMs = 1000;

private:
    // The user's clipboard in every format it held; null when it was empty.
    using Gesichert = std::unique_ptr<QMimeData>;
    // Ctrl + the key, with Shift where the foreground window is a terminal.
    QString tasten(char taste);
    Gesichert sichern();
    void zurücklegen(const Gesichert& g);
    // Waits (with events running) until `fertig` holds or the time is up.
    template <typename F> bool wartenBis(F fertig, int ms);

    Hauptform& m_f;
    Programm& m_p;
    plattform::Tastaturdienste m_d;
    std::array<Fach, 10> m_fächer{};
};

} // namespace wexa::tasten
