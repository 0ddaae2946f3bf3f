// The remote control's reception tick against the simulated receiver on the
// simulated port, with the simulated clock: its waits cost no time, so what
// is measured is the tick's own work. The second benchmark reports, in
// simulated milliseconds, how long a key press takes to reach its action.
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/Portzugang.h"
#include "platform/sim/IrEmpfaenger.h"
#include "platform/sim/SimMediendienste.h"
#include "platform/sim/SimPlattform.h"
#include "platform/sim/SimTastatur.h"
#include "remote/Fernaktionen.h"
#include "remote/Fernbedienung.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace wexa;

class KeinPort : public plattform::Portquelle {
public:
    std::unique_ptr<plattform::Parallelport> öffnen(qint16, QString& grund) override {
        grund = QStringLiteral("kein Port");
        return nullptr;
    }
};

// Reception switched on, slot 7 learned, the receiver quiet.
struct Aufbau {
    QTemporaryDir ordner;
    plattform::sim::SimPlattform sim;
    Programm p{sim.plattform(), ordner.path()};
    Hauptform f{p};
    KeinPort quelle;
    plattform::Portzugang zugang{quelle, {}};
    plattform::sim::IrEmpfaenger empfänger{sim.uhr};
    plattform::sim::SimTastensender tasten;
    plattform::sim::SimMedienspieler spieler;
    plattform::sim::SimLautstaerke lautstärke;
    plattform::Mediendienste medien{spieler, lautstärke};
    fern::Fernaktionen aktionen{p, f, tasten, medien};
    std::unique_ptr<fern::Fernbedienung> fb;

    Aufbau() {
        p.beschäftigt = false;
        p.menü.LPT_an = true;
        zugang.setSimGerät(&empfänger);
        p.einstellungen.fernbedienungCodes = QStringLiteral("leer|leer|leer|leer|leer|leer|leer|0AF3");
        fb = std::make_unique<fern::Fernbedienung>(p, f, zugang, aktionen, fern::Fernbedienung::Anbindung{});
        fb->Form_Load();
        fb->RemoteAn_Click(true);
        fb->Timer1.stop();
    }
};

void BM_LeerlaufTick(benchmark::State& state) {
    Aufbau a;
    for (auto _ : state) {
        a.fb->Timer1_Timer();
        a.sim.uhr.vorstellen(a.fb->intervall());
    }
}
BENCHMARK(BM_LeerlaufTick);

// Presses at every phase between two ticks (in 10 ms steps); the counters give
// the longest and the mean time from the press to its keystroke, in
// simulated milliseconds, for the tick interval given.
void BM_DrückenBisAktion(benchmark::State& state) {
    const int intervall = static_cast<int>(state.range(0));
    double längste = 0, summe = 0;
    int anzahl = 0;
    for (auto _ : state) {
        for (int phase = 0; phase < intervall; phase += 10) {
            Aufbau a;
            a.fb->intervallSetzen(intervall);
            qint64 angekommen = -1;
            a.tasten.empfänger = [&](const QString&) { angekommen = a.sim.uhr.GetTickCount(); };
            // A quiet tick, then the press somewhere before the next one.
            a.fb->Timer1_Timer();
            const qint64 tickEnde = a.sim.uhr.GetTickCount();
            const qint64 gedrückt = tickEnde + phase;
            a.sim.uhr.setzeTicks(gedrückt);
            a.empfänger.drücken(0x0AF3, 50);
            a.sim.uhr.setzeTicks(tickEnde + intervall);
            for (int i = 0; i < 4 && angekommen < 0; ++i) {
                a.fb->Timer1_Timer();
                a.sim.uhr.vorstellen(intervall);
            }
            const double dauer = static_cast<double>(angekommen - gedrückt);
            längste = std::max(längste, dauer);
            summe += dauer;
            ++anzahl;
        }
    }
    state.counters["laengste_ms"] = längste;
    state.counters["mittel_ms"] = anzahl ? summe / anzahl : 0;
}
BENCHMARK(BM_DrückenBisAktion)->Arg(200)->Arg(300)->Iterations(1);

} // namespace
