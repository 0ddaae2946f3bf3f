// libFuzzer target for everything that reads text the user (or an older
// version) may have left behind: the settings file, a user's own settings
// file, the command line and the line decoder.
//
// Besides "no crash, no sanitizer report" it checks what must always hold:
// whatever the load made of the input, the file the program writes back
// loads again without the recovery, and keeps one line per key.

#include "core/Befehlszeile.h"
#include "core/Einstellungen.h"
#include "core/Programm.h"
#include "core/Textdatei.h"
#include "platform/sim/SimPlattform.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace wexa;
using plattform::sim::SimPlattform;

[[noreturn]] void verletzt(const char* was, const QString& einzelheit = {}) {
    std::fprintf(stderr, "Verletzt: %s\n%s\n", was, einzelheit.toUtf8().constData());
    std::abort();
}

QTemporaryDir* g_wurzel = nullptr;

// A program folder on the simulated platform, emptied for every input.
struct Umgebung {
    explicit Umgebung(const QString& ordner, QLocale gebietsschema) {
        QDir(ordner).removeRecursively();
        QDir().mkpath(ordner);
        sim.system.ordner = ordner;
        sim.system.gebietsschema = std::move(gebietsschema);
        programm = std::make_unique<Programm>(sim.plattform(), ordner);
        // Start-up settles the main path before the load, so the file's own
        // HauptPfad line never leads the writes out of the folder.
        programm->hauptPfad = ordner;
        programm->aktuellerBenutzer = sim.system.computer;
        speicher = std::make_unique<Einstellungsspeicher>(*programm);
    }
    void schreibe(const QString& pfad, const QByteArray& inhalt) const {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
            verletzt("Testdatei nicht geschrieben", pfad);
    }
    QByteArray lies(const QString& pfad) const {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    SimPlattform sim;
    std::unique_ptr<Programm> programm;
    std::unique_ptr<Einstellungsspeicher> speicher;
};

QString ordner(const char* name) {
    return g_wurzel->path() + QLatin1Char('/') + QLatin1String(name);
}

// Loads `inhalt` as Wexa.ini; then the written file must load cleanly.
void wexaIni(const QByteArray& inhalt, const QLocale& gebietsschema) {
    QByteArray geschrieben;
    {
        Umgebung u(ordner("erst"), gebietsschema);
        u.schreibe(u.programm->wexaIni(), inhalt);
        u.speicher->laden();
        u.speicher->WriteIni();
        geschrieben = u.lies(u.programm->wexaIni());
    }
    Umgebung u(ordner("zweit"), gebietsschema);
    u.schreibe(u.programm->wexaIni(), geschrieben);
    if (!u.speicher->laden() || !u.sim.dialoge.gezeigt().isEmpty())
        verletzt("eigene Wexa.ini nicht wieder lesbar",
                 QString::fromLatin1(geschrieben.toPercentEncoding(" =,.-\r\n")));

    qsizetype zeilen = 0;
    textdatei::jedeZeile(u.programm->wexaIni(), [&](const QString&) {
        ++zeilen;
        return true;
    });
    // Keys, four separators and two trailer lines.
    const qsizetype erwartet = Einstellungsspeicher::wexaIniSchlüssel().size() + 4 + 2;
    if (zeilen != erwartet) verletzt("Wexa.ini hat nicht eine Zeile je Schlüssel", QString::number(zeilen));
}

// Loads `inhalt` as a named user's own file.
void benutzerIni(const QByteArray& inhalt) {
    Umgebung u(ordner("benutzer"), QLocale(QLocale::German, QLocale::Germany));
    u.programm->aktuellerBenutzer = QStringLiteral("Fuzzi");
    QDir().mkpath(u.programm->geloggtOrdner());
    u.schreibe(u.programm->benutzerIni(u.programm->aktuellerBenutzer), inhalt);
    u.speicher->BenutzerEinstellungenLaden();
}

void befehlszeilePrüfen(const QByteArray& inhalt) {
    const QString zeile = textdatei::dekodieren(inhalt);
    (void)befehlszeile::hilfe(zeile);
    (void)befehlszeile::ohneStartzeilen(zeile);
    (void)befehlszeile::ohneQuote(zeile);
    (void)befehlszeile::istUpdater(zeile);
    const int ms = befehlszeile::verzögerung(zeile);
    if (ms != 0 && (ms <= 100 || ms >= 30000))
        verletzt("Verzögerung außerhalb 101..29999", QString::number(ms));
    if (const auto werte = befehlszeile::startwerte(zeile, QLocale(QLocale::German, QLocale::Germany))) {
        // The date is the text between "=" and the next space of the line itself.
        if (werte->datum.contains(QLatin1Char(' ')) ||
            !(zeile + QLatin1Char(' ')).contains(QLatin1Char('=') + werte->datum + QLatin1Char(' ')))
            verletzt("Startdatum nicht aus der Befehlszeile", werte->datum);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Files go to memory where it is available: the target writes several per input.
    const QString basis =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_wurzel = new QTemporaryDir(basis + QStringLiteral("/wexa-fuzz-XXXXXX"));
    if (!g_wurzel->isValid()) verletzt("kein temporärer Ordner");
    std::atexit([] { delete g_wurzel; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    const QByteArray inhalt(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(größe));
    (void)textdatei::dekodieren(inhalt);
    befehlszeilePrüfen(inhalt);
    wexaIni(inhalt, QLocale(QLocale::German, QLocale::Germany));
    wexaIni(inhalt, QLocale(QLocale::English, QLocale::UnitedStates));
    benutzerIni(inhalt);
    return 0;
}
