/*
 * Measures a port access at several depths: the simulated port on its own, the same write through
 * Portzugang, one real ppdev write where a port can be opened, a load-meter tick that writes to
 * the port, and the generator's step timing on the real clock. Every benchmark that needs a
 * Portzugang gives it a KeinPort, so the port source never hands it a device. The generator
 * benchmark runs once per time base and reports period and lateness figures as counters rather
 * than as timed iterations.
 */
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "lpt/GeneratorFenster.h"
#include "monitor/CpuLoad.h"
#include "monitor/Pegel.h"
#include "platform/Portzugang.h"
#include "platform/linux/LinuxPlattform.h"
#include "platform/linux/LinuxProzessorlast.h"
#include "platform/linux/PpdevPort.h"
#include "platform/sim/SimPlattform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

using namespace wexa;

// A port source whose open call always fails: it returns null and sets the reason to "kein Port".
class KeinPort : public plattform::Portquelle {
public:
    std::unique_ptr<plattform::Parallelport> öffnen(qint16, QString& grund) override {
        grund = QStringLiteral("kein Port");
        return nullptr;
    }
};

void BM_SimOut32(benchmark::State& state) {
    plattform::sim::SimParallelport port(888);
    qint16 v = 0;
    for (auto _ : state) {
        // The pre-increment makes each iteration write a different value, and ClobberMemory keeps
        // the write from being treated as dead.
        port.Out32(888, ++v);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SimOut32);

void BM_SimInp32(benchmark::State& state) {
    // The port is built for 888 and read at 889, a different address from the one it was built
    // with.
    plattform::sim::SimParallelport port(888);
    for (auto _ : state)
        benchmark::DoNotOptimize(port.Inp32(889));
}
BENCHMARK(BM_SimInp32);

// The program's path: the address resolved to its port, then the access.
void BM_PortzugangOut32(benchmark::State& state) {
    KeinPort quelle;
    plattform::Portzugang zugang(quelle, {});
    // The address is claimed once, before timing starts, so the loop measures only the address
    // lookup and the write.
    zugang.beanspruchen(888);
    qint16 v = 0;
    for (auto _ : state) {
        zugang.Out32(888, ++v);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PortzugangOut32);

// One real ppdev access, where this machine has a port we may use.
void BM_PpdevOut32(benchmark::State& state) {
    plattform::PpdevQuelle quelle;
    QString grund;
    auto port = quelle.öffnen(888, grund);
    // When no port can be opened, the reason text goes into the skip message and the loop never
    // runs.
    if (!port) {
        state.SkipWithError(grund.toUtf8().constData());
        return;
    }
    qint16 v = 0;
    for (auto _ : state)
        port->Out32(888, ++v);
}
BENCHMARK(BM_PpdevOut32);

// One load-meter tick: a real /proc/stat sample, the captions and the LED
// byte to the simulated port, no painting.
void BM_PegelTick(benchmark::State& state) {
    QTemporaryDir ordner;
    plattform::sim::SimPlattform sim;
    Programm programm(sim.plattform(), ordner.path());
    programm.beschäftigt = false;
    programm.menü.LPT_an = true;
    plattform::LinuxProzessorlast last;
    monitor::clsCPUload cpu(last, programm.cpuOffset);
    KeinPort quelle;
    plattform::Portzugang zugang(quelle, {});
    monitor::Pegelmesser messer(programm, cpu, zugang);
    // Both flags are set so that a tick takes the output path and the bar-graph path as well as
    // the sample.
    messer.ausgabeAkt = messer.bargraph = true;
    messer.setMessen(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(messer.tick());
}
BENCHMARK(BM_PegelTick);

// The generator in its window on the event loop with the real clock: the
// step periods at the asked time base (in ms, times 10).
void BM_Generator(benchmark::State& state) {
    QTemporaryDir ordner;
    plattform::sim::SimPlattform sim;
    plattform::LinuxUhr uhr;
    // The platform takes the simulated dialogs, starter, windows and system but the real LinuxUhr,
    // so the recorded step times are real counter readings.
    plattform::Plattform p{uhr, sim.dialoge, sim.starter, sim.fenster, sim.system};
    Programm programm(p, ordner.path());
    programm.beschäftigt = false;
    Hauptform form(programm);
    KeinPort quelle;
    plattform::Portzugang zugang(quelle, {});
    // The argument is tenths of a millisecond: 10 gives 1.0 ms, 1 gives 0.1 ms and 20 gives 2.0
    // ms.
    const double basisMs = state.range(0) / 10.0;
    std::vector<double> perioden, verspätet;
    double schritteProSekunde = 0;
    for (auto _ : state) {
        lpt::GeneratorFenster g(programm, form, zugang, {});
        std::vector<qint64> zeiten, spät;
        // Room for 200000 entries means the generator's pushes during the run do not reallocate,
        // up to that count.
        zeiten.reserve(200000);
        spät.reserve(200000);
        g.schrittZeiten = &zeiten;
        g.verspätungen = &spät;
        g.Zeitbasis->setText(QString::number(basisMs, 'f', 1));
        // Übernehmen_Click takes over the typed time base before the pattern is set and the
        // generator is started.
        g.Übernehmen_Click();
        g.Binärstring->setText(QStringLiteral("10"));
        g.StartStop->click();
        QElapsedTimer t;
        t.start();
        // The event loop runs for 2000 ms of wall time, spending at most 5 ms in each call.
        while (t.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        g.stoppen();
        // Counter ticks become milliseconds through the counter's frequency: with f = 1e9, a
        // difference of 2,000,000 ticks is 2.0 ms.
        const double f = double(uhr.QueryPerformanceFrequency());
        for (std::size_t i = 1; i < zeiten.size(); ++i)
            perioden.push_back(double(zeiten[i] - zeiten[i - 1]) * 1000.0 / f);
        for (qint64 v : spät)
            verspätet.push_back(double(v) * 1000.0 / f);
        // The run lasted 2 s, so 1000 recorded step times give 500 steps per second.
        schritteProSekunde = double(zeiten.size()) / 2.0;
    }
    // When no run recorded two step times there are no periods, and no counters are set.
    if (perioden.empty()) return;
    double summe = 0;
    for (double d : perioden)
        summe += d;
    std::sort(perioden.begin(), perioden.end());
    state.counters["mittel_ms"] = summe / double(perioden.size());
    // The index rounds down: with 1000 periods it is 990, the 991st smallest.
    state.counters["p99_periode_ms"] = perioden[perioden.size() * 99 / 100];
    std::sort(verspätet.begin(), verspätet.end());
    state.counters["p99_spaet_ms"] = verspätet[verspätet.size() * 99 / 100];
    state.counters["median_spaet_ms"] = verspätet[verspätet.size() / 2];
    state.counters["schritte_pro_s"] = schritteProSekunde;
}
BENCHMARK(BM_Generator)->Arg(10)->Arg(1)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
