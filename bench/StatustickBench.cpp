/*
 * Times one status tick of a Menüfeld that is wired as at start, on the simulated platform with a
 * temporary folder. The setup gives it fixed start data, a Startablauf with a silent load display,
 * a tray from the simulated tray services and a CPU load that always reads 12. Each iteration
 * moves the simulated clock on by 500 ms before it ticks, which matches the interval put in
 * Timer1Platz and passed to Timer1_Timer.
 */
#include "core/Programm.h"
#include "core/Start.h"
#include "platform/sim/SimPlattform.h"
#include "platform/sim/SimTraydienste.h"
#include "shell/Menuefeld.h"
#include "shell/Statustick.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A load display whose four overrides do nothing, so that a Startablauf can be built without
// showing anything.
struct StummeLadeanzeige final : wexa::Ladeanzeige {
    void setVersion(const QString&) override {}
    void setLadeText(const QString&) override {}
    void zeigen() override {}
    void entladen() override {}
};

// One status tick on the real main form with its real menu: about twenty
// captions computed and set on their menu actions.
void BM_Statustick(benchmark::State& state) {
    QTemporaryDir ordner;
    wexa::plattform::sim::SimPlattform sim;
    sim.system.ordner = ordner.path();
    wexa::Programm programm(sim.plattform(), ordner.path());
    programm.hauptPfad = ordner.path();
    programm.start.startMoment = sim.uhr.Now();
    programm.start.startdatumText = QStringLiteral("02.03.2026");
    programm.start.startzeit = 9 * 3600;
    programm.intervalle[wexa::Timer1Platz] = 500;
    programm.beschäftigt = false;

    wexa::shell::Menüfeld menüfeld(programm);
    StummeLadeanzeige lade;
    wexa::Startablauf ablauf(programm, menüfeld, lade);
    // The link is set after construction because the Startablauf is itself built from this
    // Menüfeld.
    menüfeld.setStartablauf(&ablauf);
    wexa::plattform::sim::SimTraydienste dienste;
    menüfeld.trayEinrichten(dienste.dienste());
    menüfeld.setCpuLast([] { return qint16(12); });

    for (auto _ : state) {
        // Moving the clock on first means the time-based captions have a new value on every tick.
        sim.uhr.vorstellen(500);
        benchmark::DoNotOptimize(menüfeld.statustick().Timer1_Timer(500));
    }
}
BENCHMARK(BM_Statustick)->Unit(benchmark::kMicrosecond);

} // namespace
