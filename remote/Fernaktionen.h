#pragma once
#include <QString>
#include <functional>

namespace wexa {
class Hauptform;
class Programm;
namespace plattform {
class Tastensender;
struct Mediendienste;
} // namespace plattform
} // namespace wexa

namespace wexa::fern {

// The actions behind the function slots: keystrokes into the focused
// program, the media player, the volume, the tray's own commands, the two
// custom paths and key sequences. Errors of one action end that action only.
class Fernaktionen {
public:
    Fernaktionen(Programm& p, Hauptform& f, plattform::Tastensender& tasten,
                 plattform::Mediendienste& medien);

    // Runs slot `platz`'s action. `pfad` and `tasten` are the slot's boxes
    // (slots 17/18 and 19/20); a folder path loses its trailing separator,
    // in the box too. `empfangAus` switches reception off (slot 14).
    void ausführen(int platz, QString& pfad, const QString& tasten, const std::function<void()>& empfangAus);

    void WinAmpAnAus();
    void WinAmpPlayPause();
    void WinAmpNext();
    void WinAmpPrev();
    // One volume step of 2 % up or down, clamped to 0–100 %.
    void lautstärke(bool lauter);
    // Opens a custom path: a folder in the file manager, a program started,
    // any other file with the desktop's handler. Never through a shell.
    void pfadÖffnen(QString& pfad);

private:
    bool senden(const QString& folge);
    void nichtGestartet();

    Programm& m_p;
    Hauptform& m_f;
    plattform::Tastensender& m_tasten;
    plattform::Mediendienste& m_medien;
};

// Whether a path that does not exist (yet) counts as a file: a "." among its
// last five characters, or ".exe" anywhere.
bool siehtAusWieDatei(const QString& pfad);

} // namespace wexa::fern
