#pragma once
#include "../Medienspieler.h"

#include <QList>
#include <QStringList>

namespace wexa::plattform::sim {

// A player held in memory: running or not, playing or not, its title; every
// command is recorded, and playing follows the commands as a player would.
class SimMedienspieler final : public Medienspieler {
public:
    bool finden() override {
        ++suchen;
        return läuft;
    }
    bool spielt() override { return läuft && spielend; }
    QString titel() override { return läuft ? titelText : QString(); }
    bool kannBeenden() override { return beendbar; }
    bool senden(Befehl b) override {
        befehle.append(b);
        if (!läuft) return false;
        if (b == Befehl::Abspielen) spielend = true;
        if (b == Befehl::Pause || b == Befehl::Stopp) spielend = false;
        if (b == Befehl::Beenden) läuft = spielend = false;
        return true;
    }

    bool läuft = false;
    bool spielend = false;
    bool beendbar = true;
    QString titelText;
    QList<Befehl> befehle;
    int suchen = 0;
};

// A volume in memory; reading or setting can be made to fail.
class SimLautstaerke final : public Lautstaerke {
public:
    std::optional<double> lesen() override {
        if (!erreichbar) return std::nullopt;
        return prozent;
    }
    bool setzen(double p) override {
        if (!erreichbar) return false;
        gesetzt.append(p);
        prozent = p;
        return true;
    }
    double prozent = 50;
    bool erreichbar = true;
    QList<double> gesetzt;
};

} // namespace wexa::plattform::sim
