#pragma once
#include "../Medienspieler.h"

#include <QString>
#include <vector>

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
        befehle.push_back(b);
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
    // Kept in std::vector: Qt compares empty lists of plain values with a null memcmp.
    std::vector<Befehl> befehle;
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
        gesetzt.push_back(p);
        prozent = p;
        return true;
    }
    double prozent = 50;
    bool erreichbar = true;
    std::vector<double> gesetzt;
};

} // namespace wexa::plattform::sim
