// The prime checker against a plain trial-division loop on the same number,
// its speed mode on a large prime with the status tick's 500 ms timer running
// beside it, and one keystroke in the unit converter.
#include "calc/PrimFenster.h"
#include "calc/Primtest.h"
#include "calc/UmrechenFenster.h"
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "platform/sim/SimPlattform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint64_t langsamZahl = 100000007;                // prime: every candidate up to n/2 is tried
constexpr std::uint64_t großePrimzahl = 9223372036854775783ULL; // 2^63 − 25

template <typename T> void BM_SchlichteSchleife(benchmark::State& state) {
    const T n = static_cast<T>(langsamZahl);
    for (auto _ : state) {
        std::uint64_t anzahl = 0;
        for (T d = 2; d <= n / 2; ++d)
            if (n % d == 0) ++anzahl;
        benchmark::DoNotOptimize(anzahl);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(langsamZahl / 2 - 1));
}
BENCHMARK_TEMPLATE(BM_SchlichteSchleife, std::uint64_t)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_TEMPLATE(BM_SchlichteSchleife, std::uint32_t)->Unit(benchmark::kMillisecond)->Iterations(2);

// Slow mode in its 10 ms slices, as the window runs it.
void BM_Langsam(benchmark::State& state) {
    for (auto _ : state) {
        wexa::rechner::Primtest t(langsamZahl, false);
        while (!t.schritt(std::chrono::milliseconds(10))) {
        }
        benchmark::DoNotOptimize(t.anzahl());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(langsamZahl / 2 - 1));
}
BENCHMARK(BM_Langsam)->Unit(benchmark::kMillisecond)->Iterations(2);

// Speed mode on 2^61 − 1 (prime) without a window.
void BM_Schnell(benchmark::State& state) {
    for (auto _ : state) {
        wexa::rechner::Primtest t((1ULL << 61) - 1, true);
        while (!t.schritt(std::chrono::milliseconds(10))) {
        }
        benchmark::DoNotOptimize(t.anzahl());
    }
}
BENCHMARK(BM_Schnell)->Unit(benchmark::kMillisecond)->Iterations(1);

struct Umgebung {
    Umgebung() : programm(sim.plattform(), ordner.path()) {
        sim.system.ordner = ordner.path();
        programm.beschäftigt = false;
    }
    QTemporaryDir ordner;
    wexa::plattform::sim::SimPlattform sim;
    wexa::Programm programm;
    wexa::Hauptform form{programm};
};

// Speed mode on 2^63 − 25 in the real window on the event loop, with a
// 500 ms timer beside it as the status tick has: its worst lateness shows
// whether the tray would stall.
void BM_SchnellImFenster(benchmark::State& state) {
    Umgebung u;
    wexa::rechner::PrimFenster fenster(u.programm, u.form, {});
    fenster.SpeedModusAkt()->setChecked(true);
    fenster.Eingabe()->setText(QString::number(großePrimzahl));
    qint64 schlimmsteVerspätung = 0;
    for (auto _ : state) {
        QEventLoop schleife;
        QElapsedTimer uhr;
        qint64 nächster = 500;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(500);
        QObject::connect(&tick, &QTimer::timeout, &schleife, [&] {
            schlimmsteVerspätung = std::max(schlimmsteVerspätung, uhr.elapsed() - nächster);
            nächster += 500;
        });
        QTimer prüfen;
        prüfen.setInterval(5);
        QObject::connect(&prüfen, &QTimer::timeout, &schleife, [&] {
            if (!fenster.läuft()) schleife.quit();
        });
        uhr.start();
        tick.start();
        prüfen.start();
        fenster.Berechnen_Click();
        schleife.exec();
    }
    state.counters["schlimmste_Tickverspaetung_ms"] = static_cast<double>(schlimmsteVerspätung);
}
BENCHMARK(BM_SchnellImFenster)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// One keystroke in the converter's left field to the updated right field:
// a digit typed, then taken back, alternately.
void BM_UmrechnerTaste(benchmark::State& state) {
    Umgebung u;
    wexa::rechner::UmrechenFenster fenster(u.programm, {});
    fenster.Art()->setCurrentIndex(5); // Energie: factors far from 1
    fenster.Text1()->setText(QStringLiteral("1234,5"));
    bool ziffer = true;
    for (auto _ : state) {
        QKeyEvent taste(QEvent::KeyPress, ziffer ? 0 : Qt::Key_Backspace, Qt::NoModifier,
                        ziffer ? QStringLiteral("7") : QString());
        QApplication::sendEvent(fenster.Text1(), &taste);
        ziffer = !ziffer;
        benchmark::DoNotOptimize(fenster.Text2()->text());
    }
}
BENCHMARK(BM_UmrechnerTaste)->Unit(benchmark::kMicrosecond);

} // namespace
