#pragma once
#include "Befehle.h"

#include <bitset>
#include <optional>

class QTimer;

namespace wexa {
class Hauptform;
class Programm;
namespace plattform {
class Tastenstatus;
}
} // namespace wexa

namespace wexa::tasten {

class Fächer;

// The keyboard watch: polls every key ten times a second, counts the keys,
// keeps the last-keys buffer (Programm::letzteTasten, only ever in memory)
// and its menu captions, acts on the compartment hot keys and runs the typed
// commands ("Intelli-Wexa®").
class Tastaturwache {
public:
    // `timer` is the poll's timer; its interval is compensated after each poll.
    Tastaturwache(Hauptform& form, plattform::Tastenstatus& status, Fächer& fächer,
                  Befehlsausführer& ausführer, QTimer* timer = nullptr);

    // One poll. Returns the next interval, or nothing when the poll did not
    // run (busy, or already running: the compartment operations let events
    // run while they wait).
    std::optional<int> Timer4_Timer();
    void IntelliWexa_Click();
    void befehlstabelleFüllen() {
        m_befehle = befehlstabelle();
        m_ohneBefehl.reset();
    }
    const Befehlstabelle& befehle() const { return m_befehle; }

    // The buffer never grows past this many characters.
    static constexpr int pufferLänge = 30;

private:
    std::optional<int> ausgleichen(qint64 anfang);

    Hauptform& m_f;
    Programm& m_p;
    plattform::Tastenstatus& m_status;
    Fächer& m_fächer;
    Befehlsausführer& m_ausführer;
    QTimer* m_timer;
    Befehlstabelle m_befehle{};
    // The buffer the last search found no command in: searching it again at
    // every poll of an idle keyboard would find nothing either.
    std::optional<QString> m_ohneBefehl;
    // Codes seen active since the last poll in which no key was active.
    std::bitset<256> m_gehalten;
    bool m_läuft = false;
};

} // namespace wexa::tasten
