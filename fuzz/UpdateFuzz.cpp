// libFuzzer target for the update check's reading of Wexa.ini at start: the
// main path, the message switches and the quote line. The copy is an
// installed one, so the check never goes on to the file system beyond the
// program folder.
//
// Beyond "no crash": the check never ends the program when the main-path
// prompt is answered with a usable folder, leaves a usable main path, and a
// Wexa.ini it rewrote passes the next check without the prompt.

#include "Pruefung.h"
#include "core/Hauptform.h"
#include "core/Hauptpfad.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "platform/sim/SimPlattform.h"
#include "update/Selbstupdate.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

using namespace wexa;
using fuzz::verletzt;

QTemporaryDir* g_wurzel = nullptr;

class OhneSplash : public Ladeanzeige {
public:
    void setVersion(const QString&) override {}
    void setLadeText(const QString&) override {}
    void zeigen() override {}
    void entladen() override {}
};

struct Prüfung {
    plattform::sim::SimPlattform sim;
    std::unique_ptr<Programm> programm;
    std::unique_ptr<Hauptform> form;
    OhneSplash splash;
    std::unique_ptr<update::Selbstupdate> su;

    explicit Prüfung(const QString& ordner) {
        sim.system.ordner = ordner;
        sim.system.datei = QStringLiteral("/usr/bin/Wexa");
        programm = std::make_unique<Programm>(sim.plattform(), ordner);
        // Start-up has settled the main path before the check runs.
        programm->hauptPfad = ordner;
        form = std::make_unique<Hauptform>(*programm);
        su = std::make_unique<update::Selbstupdate>(*programm, *form, splash, QString(), [] {});
        auto antwort =
            plattform::sim::inputBox(QStringLiteral("Fatal Error"), {}, ordner + QStringLiteral("/x/"));
        antwort.textPrüfen = false;
        sim.dialoge.erwarte(antwort);
    }
    // True when the main-path prompt was shown.
    bool prüfen() {
        if (su->updatePrüfen()) verletzt("Prüfung beendet das Programm trotz Antwort");
        const QString& pfad = programm->hauptPfad;
        if (pfad != programm->programmordner && (!hauptpfad::gültig(pfad) || pfad.endsWith(QLatin1Char('/'))))
            verletzt("Hauptpfad unbrauchbar", pfad);
        return !sim.dialoge.gezeigt().isEmpty();
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString basis =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_wurzel = new QTemporaryDir(basis + QStringLiteral("/wexa-fuzz-XXXXXX"));
    if (!g_wurzel->isValid()) verletzt("kein temporärer Ordner");
    std::atexit([] { delete g_wurzel; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    const QString ordner = g_wurzel->path() + QStringLiteral("/programm");
    QDir(ordner).removeRecursively();
    QDir().mkpath(ordner);
    {
        QFile f(ordner + QStringLiteral("/Wexa.ini"));
        if (!f.open(QIODevice::WriteOnly) ||
            f.write(reinterpret_cast<const char*>(daten), static_cast<qint64>(größe)) !=
                static_cast<qint64>(größe))
            verletzt("Testdatei nicht geschrieben");
    }
    bool gefragt = false;
    {
        Prüfung erst(ordner);
        gefragt = erst.prüfen();
    }
    if (gefragt) {
        Prüfung zweit(ordner);
        if (zweit.prüfen()) verletzt("nach der Antwort wird wieder gefragt");
    }
    return 0;
}
