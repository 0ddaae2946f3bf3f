#pragma once
#include "Fernaktionen.h"

#include "core/Aktionen.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

namespace wexa {
class Hauptform;
class Programm;
namespace plattform {
class Portzugang;
class Tastensender;
struct Mediendienste;
} // namespace plattform
} // namespace wexa

namespace wexa::fern {

class Fernbedienung;
class FernbedienFenster;

// The remote control as one family. The tray item FernbedienFensterAnz shows
// the window and is checked while reception runs; the settings load and the
// start load the window without showing it (FernbedienungLaden,
// FernbedienungZeigen) and run its opening again after a user's settings
// (FernbedienungNeuÖffnen); the resource-saving mode slows its polling
// (FernbedienungLangsam, FernbedienungNormal). `ausschalten` asks the system
// to power off (holding slot 0's key).
class Fernbedienfunktionen {
public:
    Fernbedienfunktionen(Programm& p, Hauptform& f, plattform::Portzugang& port,
                         plattform::Tastensender& tasten, plattform::Mediendienste& medien,
                         std::function<void()> ausschalten);
    ~Fernbedienfunktionen();
    Fernbedienfunktionen(const Fernbedienfunktionen&) = delete;
    Fernbedienfunktionen& operator=(const Fernbedienfunktionen&) = delete;

    void FernbedienFensterAnz_Click();
    // Loads the window's logic without showing it; nothing when it is loaded.
    void laden();
    Fernbedienung* logik() const { return m_logik.get(); }
    FernbedienFenster* fenster() const;
    Fernaktionen& aktionen() { return m_aktionen; }

private:
    void entladen();

    Programm& m_p;
    Hauptform& m_f;
    plattform::Portzugang& m_port;
    plattform::Mediendienste& m_medien;
    Fernaktionen m_aktionen;
    std::function<void()> m_ausschalten;
    std::unique_ptr<Fernbedienung> m_logik;
    QPointer<FernbedienFenster> m_fenster;
    QObject m_kontext;            // context of the connections to the window
    Aktionsanmeldung m_anmeldung; // last, so its actions go first
};

} // namespace wexa::fern
