#pragma once
#include "lpt/Portumgebung.h"
#include "platform/sim/IrEmpfaenger.h"
#include "platform/sim/SimMediendienste.h"
#include "platform/sim/SimTastatur.h"
#include "remote/Fernaktionen.h"
#include "remote/Fernbedienung.h"

#include <memory>

namespace wexa::test {

// The remote control on the simulated port with the simulated receiver, port
// access allowed, keys, player and volume recorded; every wait runs on the
// simulated clock.
class Fernumgebung : public Portumgebung {
protected:
    Fernumgebung() {
        programm->menü.LPT_an = true;
        zugang.setSimGerät(&empfänger);
    }
    void laden(bool an = false) {
        programm->einstellungen.fernbedienungAn = an;
        fern::Fernbedienung::Anbindung a;
        a.ausschalten = [this] { ++ausschaltungen; };
        a.geändert = [this] {
            if (verlauf.isEmpty() || verlauf.last() != fb->message) verlauf << fb->message;
        };
        fb = std::make_unique<fern::Fernbedienung>(*programm, form, zugang, aktionen, std::move(a));
        fb->Form_Load();
    }
    // Codes typed into slots, as a user may do.
    void belegen(std::initializer_list<std::pair<int, const char*>> plätze) {
        for (const auto& [platz, c] : plätze)
            fb->codeBearbeitet(platz, QString::fromLatin1(c));
    }
    // `n` reception ticks, the clock moving on by the interval after each.
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            // The tests drive the ticks themselves.
            fb->Timer1.stop();
            fb->Timer1_Timer();
            sim.uhr.vorstellen(fb->intervall());
        }
    }
    // Ticks until the receiver has nothing left and one quiet tick followed.
    void allesEmpfangen(int höchstens = 200) {
        for (int i = 0; i < höchstens && !empfänger.leer(); ++i)
            ticks(1);
        ticks(2);
    }

    plattform::sim::IrEmpfaenger empfänger{sim.uhr};
    plattform::sim::SimTastensender tasten;
    plattform::sim::SimMedienspieler spieler;
    plattform::sim::SimLautstaerke lautstärke;
    plattform::Mediendienste medien{spieler, lautstärke};
    fern::Fernaktionen aktionen{*programm, form, tasten, medien};
    std::unique_ptr<fern::Fernbedienung> fb;
    int ausschaltungen = 0;
    QStringList verlauf; // the status line as it changed
};

} // namespace wexa::test
