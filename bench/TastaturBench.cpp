// One poll of the keyboard watch with no key active: the logic alone on the
// simulated key state, and the whole poll on the real X11 key state (only
// when a display is there: run it under the private desktop or a session).
//
//   bench/tastatur_bench [--benchmark_repetitions=10 --benchmark_report_aggregates_only=true]
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "keyboard/TastaturTeil.h"
#include "platform/linux/EvdevTastenstatus.h"
#include "platform/linux/LinuxTastatur.h"
#include "platform/sim/SimPlattform.h"
#include "platform/sim/SimTastatur.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <unistd.h>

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

// The evdev key state of Wayland sessions with four idle devices (socket
// pairs in place of /dev/input nodes): the poll's one poll() and nothing else.
class StilleQuelle final : public plattform::Eingabegerät {
public:
    explicit StilleQuelle(int fd) : m_fd(fd) {}
    ~StilleQuelle() override { ::close(m_fd); }
    int fd() const override { return m_fd; }
    std::bitset<tastenAnzahl> gedrückt() override { return {}; }
    bool numLock() override { return false; }

private:
    int m_fd;
};

void BM_PollOhneTaste_Evdev(benchmark::State& state) {
    Umgebung u;
    QTemporaryDir geräte;
    std::vector<int> gegenstellen;
    for (int i = 0; i < 4; ++i) {
        QFile f(geräte.filePath(QStringLiteral("event%1").arg(i)));
        if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("no device folder");
    }
    plattform::EvdevTastenstatus status(
        geräte.path(),
        [&gegenstellen](const QString&) -> plattform::Geräteöffnung {
            int paar[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paar) != 0) return {};
            gegenstellen.push_back(paar[1]);
            return {std::make_unique<StilleQuelle>(paar[0]), 0};
        },
        plattform::Rmlvo{{}, {}, QStringLiteral("de"), {}, {}});
    plattform::sim::SimTastatur sim;
    const plattform::Tastaturdienste d = sim.dienste();
    PollOhneTaste(state, {status, d.sender, d.ablage}, u);
    for (int fd : gegenstellen)
        ::close(fd);
}
BENCHMARK(BM_PollOhneTaste_Evdev)->Unit(benchmark::kMicrosecond);

} // namespace
