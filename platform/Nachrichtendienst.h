#pragma once
#include "Verzeichnis.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

namespace wexa::plattform {

// One message that reached the local messenger: who sent it, to whom, the
// text as plain text (already capped and cleaned), and when it arrived.
struct Nachricht {
    QString absender;
    QString empfänger;
    QString text;
    QDateTime zeit;
};

// Error number and description, as the service boxes show them.
struct Dienstfehler {
    int nummer = 0;
    QString text;
};

// The messenger of the LAN: a service that can be switched on and off and
// receives messages while on, and a way to send one message to a computer.
class Nachrichtendienst {
public:
    // The classic service states.
    static constexpr int Aktiv = 4;
    static constexpr int Gestoppt = 1;

    virtual ~Nachrichtendienst() = default;
    // 4 while the service receives, 1 while it is stopped.
    virtual int Status() const = 0;
    // Start and stop the service; the new state is kept across runs. False
    // with the reason in `fehler` when it cannot be done.
    virtual bool Start(Dienstfehler* fehler) = 0;
    virtual bool Stop(Dienstfehler* fehler) = 0;
    // Sends `text` to `ziel` (a name, an address, either with ":port").
    // `fertig` runs later on the event loop: true only when the peer took it,
    // else false with a German reason.
    virtual void senden(const QString& ziel, const QString& text,
                        std::function<void(bool zugestellt, const QString& grund)> fertig) = 0;
    // `empfang` runs on the event loop for every message received.
    virtual void beiNachricht(std::function<void(const Nachricht&)> empfang) = 0;
};

// Asks the user for the name of a file to save to; empty when cancelled.
class Dateiwahl {
public:
    virtual ~Dateiwahl() = default;
    virtual QString speichernUnter(const QString& titel, const QString& ordner, const QString& filter) = 0;
};

struct Chatdienste {
    Nachrichtendienst& dienst;
    Dateiwahl& dateiwahl;
    Verzeichnis& verzeichnis;
    // The messenger's peers seen on the LAN right now, as targets.
    std::function<QStringList()> nachbarn;
};

} // namespace wexa::plattform
