#pragma once
#include <QLocale>
#include <QString>
#include <functional>

namespace wexa::plattform {

// Facts about the running process, its user and its machine.
class System {
public:
    virtual ~System() = default;
    // Login name of the effective user; empty when it cannot be read.
    virtual QString GetUserName() const = 0;
    // $COMPUTERNAME when set, else the host name.
    virtual QString ComputerName() const = 0;
    // Folder of the program's own files (settings, last user, log), without
    // a trailing slash: the executable's folder, or a folder of the user's
    // own when the program is an installed copy.
    virtual QString Programmordner() const = 0;
    // Full path of the running executable.
    virtual QString Programmdatei() const = 0;
    // File name of the running executable without its extension.
    virtual QString Programmname() const = 0;
    // Arguments after the program name, joined by single spaces.
    virtual QString Befehlszeile() const = 0;
    // The user's locale for numbers, dates and the boolean words.
    virtual QLocale Gebietsschema() const = 0;
    // Another instance of this program, started from this folder, runs for
    // this user. The first call that finds none makes this the instance.
    virtual bool PrevInstance() = 0;
    // An instance of the program named `programmname` in this folder runs
    // for this user (it holds its lock). Lets the updater and the updated
    // program wait for each other; the newcomer's own lock is not touched.
    virtual bool instanzLäuft(const QString& programmname) const = 0;
    // Asks the running instance to come forward; false when none answers.
    virtual bool ErsteInstanzRufen() = 0;
    // `ruf` runs on the event loop whenever a later start asks this instance
    // to come forward; an empty one stops answering.
    virtual void beiInstanzRuf(std::function<void()> ruf) = 0;
};

} // namespace wexa::plattform
