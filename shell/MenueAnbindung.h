#pragma once
#include <QString>
#include <functional>

namespace wexa::shell {

// What the tray menu needs of the main form it sits on. Features are not
// reached through here: they register their actions with `Programm::aktionen`.
// A call left empty is skipped.
struct Menüanbindung {
    // The minute housekeeping run once out of turn, without counting a minute.
    std::function<void()> Timer2Einmal;
    // Unloads the splash window if it is still loaded.
    std::function<void()> LadeFensterEntladen;
    // Synthesised keystrokes in the classic notation ("^{END}" = Ctrl+End).
    std::function<void(const QString&)> TastenSenden;
    // Shows the main form in the desktop's task list (true) or hides it there.
    std::function<void(bool)> Taskleiste;
    // Restarts this run's run-time clock at now.
    std::function<void()> LaufzeitNeuStarten;
    // Unloads the main form with this close mode, which ends the program.
    std::function<void(int)> Schließen;
};

} // namespace wexa::shell
