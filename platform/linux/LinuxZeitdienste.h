#pragma once
#include "../Zeitdienste.h"

#include <QString>

namespace wexa::plattform {

// Idle inhibition over org.freedesktop.ScreenSaver on the session bus: turning
// the screen saver off takes an inhibition (Inhibit), turning it on releases
// it (UnInhibit). The screen saver counts as active while this program holds
// no inhibition. The desktop drops an inhibition by itself when the program's
// bus connection ends, so a crash cannot leave the screen saver off.
class DBusBildschirmschoner final : public Bildschirmschoner {
public:
    DBusBildschirmschoner() = default;
    ~DBusBildschirmschoner() override;
    DBusBildschirmschoner(const DBusBildschirmschoner&) = delete;
    DBusBildschirmschoner& operator=(const DBusBildschirmschoner&) = delete;

    bool GetScreenSaveActive(bool& aktiv) override;
    bool SetScreenSaveActive(bool aktiv) override;
    // Why the last request failed (the bus's error name and message).
    QString letzterFehler() const { return m_fehler; }

private:
    quint32 m_cookie = 0;
    bool m_gehemmt = false;
    QString m_fehler;
};

// The X server's bell (XBell) on the application's own display connection.
class X11Signalton final : public Signalton {
public:
    void Beep() override;
};

// The time tools' facilities on this desktop; the power-off request is the
// session back end the tray uses as well.
class LinuxZeitdienste {
public:
    explicit LinuxZeitdienste(Sitzung& sitzung) : m_sitzung(sitzung) {}
    Zeitdienste dienste() { return {m_sitzung, m_schoner, m_ton}; }

private:
    Sitzung& m_sitzung;
    DBusBildschirmschoner m_schoner;
    X11Signalton m_ton;
};

} // namespace wexa::plattform
