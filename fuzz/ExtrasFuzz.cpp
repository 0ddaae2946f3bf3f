// libFuzzer target for the extras' inputs: a line typed to the chatbot (with
// the affection it starts from) and a Wexa.ini as the quote number reader
// sees it.
//
// Besides "no crash, no sanitizer report" it checks what must always hold:
// the affection stays within 1..10 when it starts there, a scolded long line
// changes nothing, and the transcript grows by exactly the line and reply.

#include "core/Programm.h"
#include "core/Quotenummer.h"
#include "extras/DazaraModul.h"
#include "platform/sim/SimPlattform.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

[[noreturn]] void verletzt(const char* was, const QString& einzelheit) {
    std::fprintf(stderr, "Verletzt: %s\n%s\n", was, einzelheit.toUtf8().constData());
    std::abort();
}

struct Umgebung {
    Umgebung() {
        sim.system.ordner = wurzel.path();
        programm = std::make_unique<wexa::Programm>(sim.plattform(), wurzel.path());
        programm->aktuellerBenutzer = QStringLiteral("anna");
    }
    QTemporaryDir wurzel;
    wexa::plattform::sim::SimPlattform sim;
    std::unique_ptr<wexa::Programm> programm;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    using namespace wexa;
    static Umgebung u;
    if (größe > 200000) return 0;
    const QByteArray roh(reinterpret_cast<const char*>(daten), static_cast<qsizetype>(größe));

    // The first byte is the starting affection (1..10), the rest the line.
    const quint8 vorher = static_cast<quint8>(1 + (größe > 0 ? daten[0] % 10 : 0));
    const QString zeile = QString::fromUtf8(roh.mid(1));
    u.programm->einstellungen.zuneigung = vorher;
    u.programm->chatbotProtokoll.clear();
    extras::DazaraModul modul(*u.programm);
    const extras::DazaraAntwort a = modul.antworten(zeile);
    const quint8 nachher = u.programm->einstellungen.zuneigung;
    if (nachher < 1 || nachher > 10) verletzt("Zuneigung außerhalb 1-10", zeile);
    if (zeile.trimmed().size() > 60 && nachher != vorher)
        verletzt("Lange Zeile änderte die Zuneigung", zeile);
    const QString erwartet = QStringLiteral("\r\n") + zeile.trimmed() + QStringLiteral("\r\n> ") + a.antwort;
    if (u.programm->chatbotProtokoll != erwartet) verletzt("Protokoll weicht ab", zeile);

    // The same bytes as Wexa.ini: any number comes out, nothing else.
    QFile ini(u.programm->wexaIni());
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(roh) != roh.size())
        verletzt("Testdatei nicht geschrieben", ini.fileName());
    ini.close();
    (void)quotenummer::lesen(ini.fileName());
    return 0;
}
