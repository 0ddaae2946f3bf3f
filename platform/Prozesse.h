#pragma once
#include <QString>
#include <QStringList>

namespace wexa::plattform {

// Roles of helper programs the user expects to open; the Linux back end
// picks the first installed program for each role. The file manager shows
// the item given as argument; the screen saver role starts it at once; the
// media player is the one the remote control starts when none is running.
enum class Rolle {
    Editor,
    Rechner,
    Terminal,
    Taskmanager,
    Dateimanager,
    Zeiteinstellung,
    Bildschirmschoner,
    Medienspieler
};

// Starts programs detached, always with an argument list, never through a shell.
class Programmstarter {
public:
    virtual ~Programmstarter() = default;
    virtual bool Shell(const QString& programm, const QStringList& argumente) = 0;
    virtual bool starteRolle(Rolle rolle, const QStringList& argumente) = 0;
    // Opens a document or URL with the desktop's handler.
    virtual bool ShellExecute(const QString& dateiOderUrl) = 0;
};

} // namespace wexa::plattform
