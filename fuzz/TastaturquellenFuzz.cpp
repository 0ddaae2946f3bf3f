// libFuzzer target for what the Wayland keyboard reads from outside: the
// desktops' layout settings (kxkbrc, gsettings' answers, /etc/default/keyboard)
// and the records of an input device, fed through a socket pair.
//
// Besides "no crash": a layout chosen from the files is one they name, and
// the key state never reports a code outside 1 to 255, nor a press that its
// order of presses does not list.

#include "Pruefung.h"
#include "platform/linux/EvdevTastenstatus.h"
#include "platform/linux/XkbBelegung.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <sys/socket.h>
#include <unistd.h>

using namespace wexa;
using namespace wexa::plattform;

namespace {

class Gegenstelle final : public Eingabegerät {
public:
    explicit Gegenstelle(int fd) : m_fd(fd) {}
    ~Gegenstelle() override { ::close(m_fd); }
    int fd() const override { return m_fd; }
    std::bitset<tastenAnzahl> gedrückt() override { return {}; }
    bool numLock() override { return false; }

private:
    int m_fd;
};

void belegung(const QString& text) {
    const QStringList teile = text.split(QChar(0));
    Belegungsquellen q;
    q.kxkbrc = teile.value(0);
    q.gnomeQuellen = teile.value(1);
    q.gnomeOptionen = teile.value(2);
    q.systemTastatur = teile.value(3);
    const Rmlvo r = belegungWählen(q);
    if (!r.layout.isEmpty() && !text.contains(r.layout.section(QLatin1Char(','), 0, 0)))
        fuzz::verletzt("Belegung aus keiner Quelle", r.layout);
}

void ereignisse(const std::uint8_t* daten, std::size_t größe) {
    static QTemporaryDir ordner;
    static const bool angelegt = QFile(ordner.filePath(QStringLiteral("event0"))).open(QIODevice::WriteOnly);
    if (!angelegt) return;
    int schreiben = -1;
    EvdevTastenstatus status(
        ordner.path(),
        [&schreiben](const QString&) -> Geräteöffnung {
            int paar[2];
            if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paar) != 0) return {};
            schreiben = paar[1];
            return {std::make_unique<Gegenstelle>(paar[0]), 0};
        },
        Rmlvo{{}, {}, QStringLiteral("us"), {}, {}});
    if (schreiben < 0) return;
    QList<int> folge;
    status.aktualisieren();
    // In two halves, so a record may be cut between two reads.
    const std::size_t hälfte = größe / 2;
    if (::write(schreiben, daten, hälfte) < 0) {
        ::close(schreiben);
        return;
    }
    status.aktualisieren();
    folge += status.anschlagsfolge();
    if (::write(schreiben, daten + hälfte, größe - hälfte) < 0) {
        ::close(schreiben);
        return;
    }
    status.aktualisieren();
    folge += status.anschlagsfolge();
    ::close(schreiben);
    for (int code = -1; code <= 256; ++code) {
        const Tastenzustand z = status.lesen(code);
        if ((code < 1 || code > 255) && z.aktiv()) fuzz::verletzt("Code außerhalb 1..255");
        if (z.anschläge > 0 && !folge.contains(code)) fuzz::verletzt("Anschlag ohne Platz in der Folge");
    }
    status.aktualisieren(); // the closed device goes
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t größe) {
    if (größe == 0) return 0;
    if (daten[0] & 1)
        belegung(
            QString::fromUtf8(reinterpret_cast<const char*>(daten + 1), static_cast<qsizetype>(größe - 1)));
    else
        ereignisse(daten + 1, std::min<std::size_t>(größe - 1, 4096));
    return 0;
}
