#pragma once
#include "../Prozesse.h"

#include <QStringList>
#include <functional>
#include <optional>

namespace wexa::plattform {

// A program with the arguments to start it with.
struct Aufruf {
    QString programm;
    QStringList argumente;
};

// Finds an installed program by name; empty when it is not installed.
using Programmsuche = std::function<QString(const QString& name)>;

// What to start for a role: the first installed candidate with the role's own
// arguments in front of `argumente`, or a fall-back (a console tool in a
// terminal). Nothing when no candidate is installed. The file manager's
// D-Bus path and the desktop's document handler are tried by the starter.
std::optional<Aufruf> rollenAufruf(Rolle rolle, const QStringList& argumente, const Programmsuche& finde);

// A command run inside the first installed terminal.
std::optional<Aufruf> imTerminal(const QStringList& befehl, const Programmsuche& finde);

} // namespace wexa::plattform
