// The animated tray icon: one frame tick with the pictures pre-rendered (the
// tray's own repaint is left out, as it runs in the tray host), and drawing
// one animation's whole set at its start. The game: one tick of its logic,
// and the CPU its window takes while a game runs.
#include "core/Programm.h"
#include "extras/Bewegtbilder.h"
#include "extras/Spiel.h"
#include "extras/Trayanimation.h"
#include "extras/VeraZuzoFenster.h"
#include "platform/sim/SimPlattform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <ctime>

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

// Paddles as high as the field: the ball never gets lost, so every tick is
// one of a running game, hits, scoring and (past 7000 points) level 2 included.
void nieVerlieren(wexa::extras::Spiel& spiel) {
    spiel.LinkerPaddel.top = spiel.RechterPaddel.top = 0;
    spiel.LinkerPaddel.height = spiel.RechterPaddel.height = spiel.feldHöhe() - 1;
}

void BM_Spieltakt(benchmark::State& state) {
    QTemporaryDir ordner;
    wexa::plattform::sim::SimPlattform sim;
    wexa::Programm programm(sim.plattform(), ordner.path());
    programm.beschäftigt = false;
    programm.einstellungen.mpBallSpeed = 10;
    std::uint32_t x = 12345;
    wexa::extras::Spiel spiel(programm, [&x] {
        x = x * 1664525u + 1013904223u;
        return (x >> 8) / double(1 << 24);
    });
    spiel.Form_Load();
    spiel.Form_Resize(640 * 15, 480 * 15);
    spiel.bildschirmSetzen(1920 * 15, 1080 * 15);
    spiel.linksKlick();
    nieVerlieren(spiel);
    for (auto _ : state)
        spiel.Timer1_Timer();
    state.counters["punkte"] = spiel.punkte();
    state.counters["winkel"] = spiel.winkel();
}
BENCHMARK(BM_Spieltakt)->Unit(benchmark::kMicrosecond);

double prozessCpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The window on the event loop for five seconds of a running game at its
// 30 ms pace, painted (offscreen); reported as a share of one core.
void BM_SpielImFenster(benchmark::State& state) {
    QTemporaryDir ordner;
    wexa::plattform::sim::SimPlattform sim;
    wexa::Programm programm(sim.plattform(), ordner.path());
    programm.beschäftigt = false;
    for (auto _ : state) {
        wexa::extras::VeraZuzoFenster fenster(programm, [] { return 0.5; }, {});
        fenster.show();
        QApplication::processEvents();
        fenster.spiel().linksKlick();
        nieVerlieren(fenster.spiel());
        fenster.anzeigen();
        QElapsedTimer uhr;
        uhr.start();
        const double cpu = prozessCpuSekunden();
        QEventLoop schleife;
        QTimer::singleShot(5000, &schleife, &QEventLoop::quit);
        schleife.exec();
        const double wand = double(uhr.nsecsElapsed()) / 1e9;
        state.counters["cpu_prozent"] = 100 * (prozessCpuSekunden() - cpu) / wand;
        state.counters["punkte"] = fenster.spiel().punkte();
        fenster.spiel().Timer1.stop();
    }
}
BENCHMARK(BM_SpielImFenster)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
