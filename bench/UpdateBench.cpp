// The self-update when there is nothing to do: the check at start (Wexa.ini
// read, the master looked at on the worker thread) and the file
// synchronisation over 500 unchanged files, both on a local folder.
#include "core/Hauptform.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "platform/sim/SimPlattform.h"
#include "update/Selbstupdate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A Ladeanzeige whose four overrides do nothing, given to Selbstupdate so that its load display
// calls have no visible effect.
class OhneSplash : public wexa::Ladeanzeige {
public:
    void setVersion(const QString&) override {}
    void setLadeText(const QString&) override {}
    void zeigen() override {}
    void entladen() override {}
};

// The flush comes before setFileTime, so buffered bytes written on close cannot move the
// modification time off the value set here.
void anlegen(const QString& pfad, const QByteArray& inhalt, const QDateTime& geändert) {
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    f.flush();
    f.setFileTime(geändert, QFileDevice::FileModificationTime);
}

// Three temporary folders: ordner is the local folder, freigabe is set as hauptPfad, and system is
// the path given to Selbstupdate.
struct Aufbau {
    QTemporaryDir ordner, freigabe, system;
    wexa::plattform::sim::SimPlattform sim;
    std::unique_ptr<wexa::Programm> programm;
    std::unique_ptr<wexa::Hauptform> form;
    OhneSplash splash;
    std::unique_ptr<wexa::update::Selbstupdate> su;

    Aufbau() {
        sim.system.ordner = ordner.path();
        // The simulated system folder is set before Programm is built, and Hauptform and
        // Selbstupdate need the Programm, so all three are built in this order in the constructor
        // body.
        programm = std::make_unique<wexa::Programm>(sim.plattform(), ordner.path());
        programm->hauptPfad = freigabe.path();
        form = std::make_unique<wexa::Hauptform>(*programm);
        su = std::make_unique<wexa::update::Selbstupdate>(*programm, *form, splash, system.path(), [] {});
        const QDateTime zeit(QDate(2026, 12, 1), QTime(8, 0));
        // The 4-byte ELF header plus 4 MiB of 'x' makes 4,194,308 bytes, written with the same
        // time to both folders so the two program files match.
        const QByteArray programmDatei = QByteArray("\x7f"
                                                    "ELF",
                                                    4) +
                                         QByteArray(4 << 20, 'x');
        anlegen(ordner.path() + "/Wexa", programmDatei, zeit);
        anlegen(freigabe.path() + "/Wexa", programmDatei, zeit);
        // A Wexa.ini as a save writes it: about sixty lines.
        QByteArray ini = "HauptPfad= " + freigabe.path().toUtf8() + "\r\n";
        // Together with the HauptPfad line this gives 61 lines, each ending in CRLF.
        for (int i = 0; i < 60; ++i)
            ini += "Schluessel" + QByteArray::number(i) + "= Wert\r\n";
        anlegen(programm->wexaIni(), ini, zeit);
    }
};

// The state is the same in every iteration, so each check runs on an unchanged setup.
void BM_PrüfungOhneUpdate(benchmark::State& state) {
    Aufbau a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a.su->updatePrüfen());
}
BENCHMARK(BM_PrüfungOhneUpdate)->Unit(benchmark::kMicrosecond);

void BM_DateiUpdate500Unverändert(benchmark::State& state) {
    Aufbau a;
    const QDateTime zeit(QDate(2026, 12, 1), QTime(8, 0));
    // SystemDateien is created but stays empty. Only WexaDateien gets files.
    QDir().mkpath(a.freigabe.path() + "/WexaDateien");
    QDir().mkpath(a.freigabe.path() + "/SystemDateien");
    for (int i = 0; i < 500; ++i) {
        const QString name = QStringLiteral("/datei%1.txt").arg(i);
        // Each of the 500 names gets the same content and the same time in the share's WexaDateien
        // and in the root of the local folder.
        anlegen(a.freigabe.path() + "/WexaDateien" + name, "Inhalt", zeit);
        anlegen(a.ordner.path() + name, "Inhalt", zeit);
    }
    for (auto _ : state)
        a.su->DateiUpdate();
}
BENCHMARK(BM_DateiUpdate500Unverändert)->Unit(benchmark::kMillisecond);

} // namespace
