#pragma once
#include "../Zeitdienste.h"

#include <QList>

namespace wexa::plattform::sim {

// A screen saver switch held in memory; reading or setting can be made to fail.
class SimBildschirmschoner final : public Bildschirmschoner {
public:
    bool GetScreenSaveActive(bool& a) override {
        if (!abfragenGelingt) return false;
        a = aktiv;
        return true;
    }
    bool SetScreenSaveActive(bool a) override {
        gesetzt.append(a);
        if (!setzenGelingt) return false;
        aktiv = a;
        return true;
    }
    bool aktiv = true;
    bool abfragenGelingt = true;
    bool setzenGelingt = true;
    QList<bool> gesetzt; // every request, in order
};

// Counts the beeps.
class SimSignalton final : public Signalton {
public:
    void Beep() override { ++töne; }
    int töne = 0;
};

} // namespace wexa::plattform::sim
