// The animated tray icon: one frame tick with the pictures pre-rendered (the
// tray's own repaint is left out, as it runs in the tray host), and drawing
// one animation's whole set at its start.
#include "core/Programm.h"
#include "extras/Bewegtbilder.h"
#include "extras/Trayanimation.h"
#include "platform/sim/SimPlattform.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_Bildtakt(benchmark::State& state) {
    QTemporaryDir ordner;
    wexa::plattform::sim::SimPlattform sim;
    wexa::Programm programm(sim.plattform(), ordner.path());
    programm.beschäftigt = false;
    qint64 summe = 0;
    wexa::extras::Trayanimation animation(
        programm, [] { return 0.5; }, [&summe](int nr, const QIcon& bild) { summe += nr + bild.cacheKey(); },
        {});
    animation.starten(QStringLiteral("STRAßE"));
    for (auto _ : state) {
        animation.Timer1_Timer();
        if (!animation.läuft()) {
            state.PauseTiming();
            animation.starten(QStringLiteral("STRAßE"));
            state.ResumeTiming();
        }
    }
    benchmark::DoNotOptimize(summe);
}
BENCHMARK(BM_Bildtakt)->Unit(benchmark::kMicrosecond);

void BM_BildsatzZeichnen(benchmark::State& state) {
    const auto stil = static_cast<wexa::extras::Bewegtstil>(state.range(0));
    for (auto _ : state)
        for (int i = 0; i < wexa::extras::bildAnzahl(stil); ++i)
            benchmark::DoNotOptimize(wexa::extras::bewegtesBild(stil, i));
}
BENCHMARK(BM_BildsatzZeichnen)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
