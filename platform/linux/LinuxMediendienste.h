#pragma once
#include "../Medienspieler.h"

#include <QString>

namespace wexa::plattform {

// Any MPRIS player on the session bus. The names are listed anew at every
// search; a playing player wins, then a paused one, then the first that
// answers. Each bus call waits at most `frist` milliseconds.
class MprisSpieler final : public Medienspieler {
public:
    static constexpr int frist = 500;
    bool finden() override;
    bool spielt() override;
    QString titel() override;
    bool kannBeenden() override;
    bool senden(Befehl befehl) override;
    QString dienst() const { return m_dienst; }

private:
    QString m_dienst;
};

// The default sink of the PulseAudio server (also PipeWire's pulse server)
// through libpulse. Never starts a server; each request is bounded by `frist`
// milliseconds of its own main loop on this thread.
class PulseLautstaerke final : public Lautstaerke {
public:
    static constexpr int frist = 500;
    std::optional<double> lesen() override;
    bool setzen(double prozent) override;
};

class LinuxMediendienste {
public:
    Mediendienste dienste() { return {m_spieler, m_lautstärke}; }

private:
    MprisSpieler m_spieler;
    PulseLautstaerke m_lautstärke;
};

} // namespace wexa::plattform
