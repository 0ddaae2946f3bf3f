#pragma once
#include "Funktionsplaetze.h"

#include "lpt/Freigabe.h"

#include <QString>
#include <QTimer>
#include <array>
#include <functional>
#include <vector>

namespace wexa {
class Hauptform;
class Programm;
namespace plattform {
class Portzugang;
}
} // namespace wexa

namespace wexa::fern {

class Fernaktionen;

// Background of a code box.
enum class Farbe { Standard, Gelb, Grün, Rot };

// Reception and learning of the remote's codes, without widgets: the state
// FernbedienFenster shows, the handshake with the receiver on the parallel
// port, the 23 function slots and the dispatcher that runs their actions.
//
// One port transaction runs at a time: a tick never starts while one runs,
// and "Aufzeichnen", "Reset" and switching on wait until it has ended.
class Fernbedienung {
public:
    struct Anbindung {
        // Holding slot 0's key: asks the system to power off.
        std::function<void()> ausschalten;
        // The state changed: the window shows it anew.
        std::function<void()> geändert;
    };
    // Ticks at or below this are where 300 also clears the status line.
    static constexpr int normalIntervall = 300;
    static constexpr int sparIntervall = 2000;
    // How long slot 0's code must keep coming before the computer powers off.
    static constexpr int haltenMs = 1950;
    // How long after a transfer a held key's repeat is looked for.
    static constexpr int wiederholungAbwartenMs = 150;

    Fernbedienung(Programm& p, Hauptform& f, plattform::Portzugang& port, Fernaktionen& aktionen,
                  Anbindung a);
    ~Fernbedienung();
    Fernbedienung(const Fernbedienung&) = delete;
    Fernbedienung& operator=(const Fernbedienung&) = delete;

    // What the window shows.
    std::array<QString, platzAnzahl> code;
    std::array<Farbe, platzAnzahl> farbe{};
    std::array<bool, platzAnzahl> aufzeichnenAktiv{};
    std::array<QString, 2> pfad;   // Pfad(17), Pfad(18)
    std::array<QString, 2> tasten; // Tasten(19), Tasten(20)
    bool remoteAn = false;
    bool funktionenAkt = true;
    bool resetAktiv = false;
    bool stoppAktiv = false;
    QString message, letzterCode, portText;
    QTimer Timer1;

    // The opening steps: the stored lists into the boxes, reception on if stored so.
    void Form_Load();
    // The user ticked or cleared "Fernbedienung aktivieren".
    void RemoteAn_Click(bool an);
    void FunktionenAkt_Click(bool an);
    void ResetKnopf_Click();
    void StoppKnopf_Click();
    void Command1_Click(int platz);
    void PortEinstellen_Click();
    void Timer1_Timer();
    // A code box, path box or key box edited by the user.
    void codeBearbeitet(int platz, const QString& text);
    void pfadBearbeitet(int k, const QString& text);
    void tastenBearbeitet(int k, const QString& text);

    void CodeEinlesen(int platz, int modus);
    void CodeAusfuehren(const QString& code);
    void Fernbedienung_Save();
    // The tray's resource-saving mode changes the poll interval.
    void intervallSetzen(int ms);
    int intervall() const { return m_intervall; }

    int letzterPlatz() const { return m_letzterPlatz; }
    bool transaktionLäuft() const { return m_transaktion; }
    // Reception switched off from code (the guard, slot 14).
    void empfangAus();

private:
    class Transaktion;
    qint16 basis() const;
    int lesen(int register_);
    void schreiben(int register_, int wert);
    void steuerungOder(int bits);
    void steuerungUnd(int maske);
    bool bereit();
    void warten(int ms);
    void anzeigen();
    void farbenZurück();
    void einschalten();
    void ausschalten();
    void resetFolge();
    void aufzeichnen(int platz);
    void haltenPrüfen(const QString& empfangen, qint64 beginn);
    // Runs now, or once the running port transaction has ended.
    void nachTransaktion(std::function<void()> schritt);

    Programm& m_p;
    Hauptform& m_f;
    plattform::Portzugang& m_port;
    Fernaktionen& m_aktionen;
    Anbindung m_a;
    lpt::Ansteuerung m_wache;
    qint16 m_beansprucht;
    int m_intervall = 200;
    bool m_stopp = false;
    bool m_empfang = false;
    int m_letzterPlatz = -1;
    int m_tickZähler = 0;
    qint64 m_haltBeginn = -1;
    bool m_transaktion = false;
    std::vector<std::function<void()>> m_aufgeschoben;
};

} // namespace wexa::fern
