#pragma once
#include <QString>

namespace wexa::plattform {

using Fensterkennung = unsigned long; // 0 = none

// Top-level windows of the desktop, found by their exact title.
class Fenster {
public:
    virtual ~Fenster() = default;
    virtual Fensterkennung FindWindow(const QString& titel) = 0;
    virtual bool SetForegroundWindow(Fensterkennung fenster) = 0;
};

} // namespace wexa::plattform
