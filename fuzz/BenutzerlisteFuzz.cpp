// libFuzzer target for the shared user list BenutzerListe.ini, which other
// workstations (and people) write to.
//
// Besides "no crash": every record is found again by its name, a stored
// password that decodes matches its own decoding, adding a record keeps
// every record before it, and start-up settles on the default user or a
// listed name that is safe as a file name.

#include "Pruefung.h"
#include "core/Benutzer.h"
#include "core/Programm.h"
#include "platform/sim/SimPlattform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

using namespace wexa;

namespace {

QTemporaryDir* g_wurzel = nullptr;

void schreibe(const QString& pfad, const QByteArray& inhalt) {
    QFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
        fuzz::verletzt("Testdatei nicht geschrieben", pfad);
}

QStringList namen(const Benutzerliste& liste) {
    QStringList n;
    for (const Benutzereintrag& e : liste.einträge())
        n << e.name;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString basis =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    g_wurzel = new QTemporaryDir(basis + QStringLiteral("/wexa-fuzz-XXXXXX"));
    if (!g_wurzel->isValid()) fuzz::verletzt("kein temporärer Ordner");
    std::atexit([] { delete g_wurzel; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    const QByteArray inhalt(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(größe));
    const QString ordner = g_wurzel->path() + QStringLiteral("/programm");
    QDir(ordner).removeRecursively();
    QDir().mkpath(ordner + QStringLiteral("/Geloggt"));

    plattform::sim::SimPlattform sim;
    sim.system.ordner = ordner;
    Programm p(sim.plattform(), ordner);
    p.hauptPfad = ordner;
    const Benutzerliste liste = benutzerliste(p);
    schreibe(liste.pfad(), inhalt);

    const QList<Benutzereintrag> einträge = liste.einträge();
    for (const Benutzereintrag& e : einträge) {
        if (e.name != e.name.trimmed() || e.name.contains(QLatin1Char('|')))
            fuzz::verletzt("Name nicht getrimmt oder mit Strich", e.name);
        const auto gefunden = liste.suchen(e.name);
        if (!gefunden || gefunden->name != e.name) fuzz::verletzt("Eintrag nicht wiedergefunden", e.name);
        if (e.hatPasswort) {
            const QString klar = PasswortDekodieren(e.passwort);
            if (!klar.isEmpty() && !passwortPasst(klar, e.passwort))
                fuzz::verletzt("Passwort passt nicht zu sich selbst", e.passwort);
        }
    }

    // Start-up with the first listed name remembered on this workstation.
    const QString gemerkt = einträge.isEmpty() ? QStringLiteral("niemand") : einträge.first().name;
    schreibe(p.letzterIni(), (gemerkt + QStringLiteral("\r\n")).toUtf8());
    benutzerErmitteln(p);
    if (p.aktuellerBenutzer != sim.system.ComputerName() &&
        (!nameAlsDateiSicher(p.aktuellerBenutzer) || !namen(liste).contains(p.aktuellerBenutzer)))
        fuzz::verletzt("Start wählt einen unbekannten oder unsicheren Benutzer", p.aktuellerBenutzer);

    if (liste.zuGroß()) {
        if (!einträge.isEmpty()) fuzz::verletzt("zu große Liste doch gelesen");
        return 0;
    }
    const QStringList vorher = namen(liste);
    if (!liste.anfügen(benutzerzeile(QStringLiteral("Neu"), QStringLiteral("abc"))))
        fuzz::verletzt("Anfügen fehlgeschlagen");
    if (namen(liste) != vorher + QStringList{QStringLiteral("Neu")})
        fuzz::verletzt("Anfügen verändert die anderen Einträge", vorher.join(QLatin1Char('|')));
    return 0;
}
