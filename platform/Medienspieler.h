#pragma once
#include <QString>
#include <optional>

namespace wexa::plattform {

// The media player the remote control drives: whichever player on the
// desktop answers first. Every call is bounded in time, so a hung player
// never freezes the tray; a player that does not answer counts as absent.
class Medienspieler {
public:
    enum class Befehl { Abspielen, Pause, Weiter, Zurück, Stopp, Beenden };
    virtual ~Medienspieler() = default;
    // Looks for a player afresh; false when none is running.
    virtual bool finden() = 0;
    // The player found last is playing right now.
    virtual bool spielt() = 0;
    // What it plays, for a notification; empty when it does not say.
    virtual QString titel() = 0;
    virtual bool kannBeenden() = 0;
    // True when the player accepted the command.
    virtual bool senden(Befehl befehl) = 0;
};

// The volume of the desktop's default output, in per cent of full scale
// (the loudest channel). Empty when there is no sound server to ask.
class Lautstaerke {
public:
    virtual ~Lautstaerke() = default;
    virtual std::optional<double> lesen() = 0;
    // Sets the loudest channel to `prozent`, keeping the balance.
    virtual bool setzen(double prozent) = 0;
};
using Lautstärke = Lautstaerke;

// What the remote control's actions need of the desktop.
struct Mediendienste {
    Medienspieler& spieler;
    Lautstaerke& lautstärke;
};

} // namespace wexa::plattform
