// One poll of the keyboard watch with no key active: the logic alone on the
// simulated key state, and the whole poll on the real X11 key state (only
// when a display is there: run it under the private desktop or a session).
//
//   bench/tastatur_bench [--benchmark_repetitions=10 --benchmark_report_aggregates_only=true]
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "keyboard/TastaturTeil.h"
#include "platform/linux/LinuxTastatur.h"
#include "platform/sim/SimPlattform.h"
#include "platform/sim/SimTastatur.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace wexa;

// The state one poll works on: the simulated platform, the program, the form.
struct Umgebung {
    Umgebung() : programm(sim.plattform(), ordner.path()), form(programm) {
        programm.beschäftigt = false;
        programm.intervalle[Timer4Platz] = 100;
        programm.menü.IntelliWexa = true;
        programm.menü.MultiKopieren = true;
    }
    QTemporaryDir ordner;
    plattform::sim::SimPlattform sim;
    Programm programm;
    Hauptform form;
};

void PollOhneTaste(benchmark::State& state, plattform::Tastaturdienste dienste, Umgebung& u) {
    tasten::TastaturTeil teil(u.form, dienste, nullptr);
    teil.wache.befehlstabelleFüllen();
    for (auto _ : state)
        benchmark::DoNotOptimize(teil.wache.Timer4_Timer());
    if (u.programm.tastenDiesenLauf != 0) state.SkipWithError("a key was active during the benchmark");
}

void BM_PollOhneTaste_Logik(benchmark::State& state) {
    Umgebung u;
    plattform::sim::SimTastatur tastatur;
    PollOhneTaste(state, tastatur.dienste(), u);
}
BENCHMARK(BM_PollOhneTaste_Logik)->Unit(benchmark::kMicrosecond);

void BM_PollOhneTaste_X11(benchmark::State& state) {
    Umgebung u;
    plattform::LinuxTastatur tastatur;
    if (!tastatur.dienste().status.isAvailable()) {
        state.SkipWithError("no X display");
        return;
    }
    PollOhneTaste(state, tastatur.dienste(), u);
}
BENCHMARK(BM_PollOhneTaste_X11)->Unit(benchmark::kMicrosecond);

} // namespace
