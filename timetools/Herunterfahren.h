#pragma once
#include <QString>

namespace wexa {
class Hauptform;
class Programm;
namespace plattform {
class Sitzung;
}
} // namespace wexa

namespace wexa::zeit {

// The program's one way of switching the computer off: the tray icon turns
// red while the system is asked. True when the system accepted (the caller
// ends the program then). When it refused, or nobody could be asked, the
// reason goes to the event log under `kontext`, the user is told, the icon
// turns blue again and the answer is false.
bool herunterfahren(Programm& p, Hauptform& f, plattform::Sitzung& sitzung, const QString& kontext);

} // namespace wexa::zeit
