#pragma once
#include "platform/Zeitdienste.h"

#include <QString>
#include <QTimer>
#include <functional>

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::zeit {

// Counts a delay down second by second and then switches the computer off.
// Each tick first shows the time left and then takes one second off, so the
// first tick shows the starting value again and the request goes out on the
// tick that shows 0:00.
class Runterfahrzähler {
public:
    // `programmSchließen` ends the program once the system accepted.
    Runterfahrzähler(Programm& p, Hauptform& f, plattform::Zeitdienste dienste, float verzögerungSekunden,
                     std::function<void()> programmSchließen);
    Runterfahrzähler(const Runterfahrzähler&) = delete;
    Runterfahrzähler& operator=(const Runterfahrzähler&) = delete;

    void Timer1_Timer();
    void Abbruch_Click();

    // "m:ss"
    QString zeit() const;
    // "Noch: 1min, 30sek"
    QString titel() const;
    qint16 minuten() const { return m_minuten; }
    qint16 sekunden() const { return m_sekunden; }
    // True while the system is being asked (and while its refusal is shown):
    // too late to cancel, and the window must stay until that is through.
    bool fährtHerunter() const { return m_fährtHerunter; }

    // The window shows zeit() and titel().
    std::function<void()> anzeigen;
    // The window closes (cancelled, refused, or the program ends).
    std::function<void()> schließen;

    QTimer Timer1;

private:
    void ausschalten();

    Programm& m_p;
    Hauptform& m_f;
    plattform::Zeitdienste m_dienste;
    std::function<void()> m_programmSchließen;
    qint16 m_minuten = 0, m_sekunden = 0;
    bool m_fährtHerunter = false;
};

} // namespace wexa::zeit
