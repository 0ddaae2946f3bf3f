#pragma once
#include <QString>
#include <QStringList>

namespace wexa::plattform {

using Fensterkennung = unsigned long; // 0 = none

// Top-level windows of the desktop, found by their title.
class Fenster {
public:
    virtual ~Fenster() = default;
    virtual Fensterkennung FindWindow(const QString& titel) = 0;
    // The first window whose title contains `teil` (an editor shows the file
    // name among other words).
    virtual Fensterkennung FensterMitTitelteil(const QString& teil) = 0;
    virtual bool SetForegroundWindow(Fensterkennung fenster) = 0;
    // The window that has the keyboard focus now; 0 when none is known.
    virtual Fensterkennung GetForegroundWindow() = 0;
    // The window's class names (its instance and class, as WM_CLASS gives
    // them); empty when unknown.
    virtual QStringList Fensterklasse(Fensterkennung fenster) = 0;
};

} // namespace wexa::plattform
