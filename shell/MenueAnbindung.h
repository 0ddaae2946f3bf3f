#pragma once
#include <QString>
#include <functional>

namespace wexa::shell {

// Calls from the tray menu into windows and features that are built
// elsewhere. A call left empty is skipped, so the menu works before all of
// them exist.
struct Menüanbindung {
    // User management window (profiles).
    std::function<void()> BenutzerFensterZeigen;
    // Multi-clipboard window: show it when hidden, hide it when shown.
    std::function<void()> MultiKopFensterUmschalten;
    // The game window.
    std::function<void()> VeraZuzoFensterZeigen;
    // Chatbot window: hide it when shown, else show it; returns whether it is shown now.
    std::function<bool()> DazaraFensterUmschalten;
    // Load meter window: show (true) or unload (false).
    std::function<void(bool)> PegelTesterZeigen;
    // Today's quote.
    std::function<void()> QuoteZeigen;
    // Animated tray icon: stop its frame timer and reset it.
    std::function<void()> AnimationStoppen;
    // The minute housekeeping run once out of turn, without counting a minute.
    std::function<void()> Timer2Einmal;
    // Remote control polling interval in ms; 300 (back to normal) also clears its status line.
    std::function<void(int)> FernbedienungIntervall;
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
