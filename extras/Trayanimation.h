#pragma once
#include "Bewegtbilder.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QTimer>
#include <functional>

namespace wexa {
class Programm;
}

namespace wexa::extras {

// The tray icon's short animations: picks a style, plays its picture
// sequence at ten pictures a second and hands each picture to the tray.
// The pictures of one animation are drawn when it starts and dropped when it
// ends, so nothing is held while idle.
class Trayanimation {
public:
    // `zufall` gives a number in [0, 1) for the random style. `bildZeigen`
    // receives each picture with its number; an empty icon means "back to the
    // normal icon". `fertig` runs after the last picture.
    Trayanimation(Programm& p, std::function<double()> zufall,
                  std::function<void(int nr, const QIcon&)> bildZeigen, std::function<void()> fertig);

    // Starts the named style (empty: a random one); ignored while one plays.
    void starten(const QString& stil);
    // Ends a playing animation without its last picture (a new colour takes over).
    void stoppen();
    bool läuft() const { return Timer1.isActive(); }

    // The next picture; runs on the frame timer.
    void Timer1_Timer();

    QString stil() const { return m_stil; }
    int position() const { return m_position; }

    // The style a name plays: empty is the running light, unknown the muncher.
    static Bewegtstil stilFür(const QString& name);
    // The sequence of picture numbers a style plays.
    static const QList<int>& folge(Bewegtstil stil);

    QTimer Timer1;

private:
    void entladen();

    Programm& m_p;
    std::function<double()> m_zufall;
    std::function<void(int, const QIcon&)> m_bildZeigen;
    std::function<void()> m_fertig;
    QString m_stil;
    int m_position = 0;
    bool m_geladen = false;
    QList<QIcon> m_bilder;
};

} // namespace wexa::extras
