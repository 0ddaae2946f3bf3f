#pragma once
#include <QString>
#include <QStringList>
#include <array>

namespace wexa::fern {

inline constexpr int platzAnzahl = 23;
// The slots with a path box and with a key box.
inline constexpr int erstesPfadfeld = 17;
inline constexpr int erstesTastenfeld = 19;
inline constexpr int platzHerunterfahren = 0;
inline constexpr int platzAusschalten = 14;

// How a held key behaves: once per press, again at every repeat threshold
// while the code keeps coming, or (slot 0) held down to power off.
enum class Wiederholung { Halten, Einmal, Wiederholt };

struct Funktionsplatz {
    QString caption; // the frame's caption in the window
    QString tag;     // how the duplicate message names it
    Wiederholung wiederholung;
};

const std::array<Funktionsplatz, platzAnzahl>& funktionsplätze();

// The text of a free slot.
QString leer();

// Splits a stored list at "|" into at most `anzahl` fields; fields beyond
// that are ignored, missing ones are absent. A "|" quoted as a key, "{|}",
// belongs to its field.
QStringList felderLesen(const QString& liste, int anzahl);

// A byte as two upper-case hexadecimal digits.
QString hexByte(int wert);

// A key sequence as it goes into the stored list: "|" separates the list's
// fields, so it is kept as "{|}", which types the same key.
QString tastenZumSpeichern(const QString& folge);

} // namespace wexa::fern
