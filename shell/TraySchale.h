#pragma once
#include "MenueAnbindung.h"
#include "Traysteuerung.h"
#include "platform/Traydienste.h"

#include <memory>

class QTimer;

namespace wexa {
class Hauptform;
class Programm;
class Startablauf;
} // namespace wexa

namespace wexa::shell {

class Menübaum;
class Menübefehle;
class TraySymbol;

// The tray as one piece: the icon, its menu tree and the commands behind the
// items, wired together. The main form forwards its tray duties here.
class Trayschale {
public:
    // Without `anzeige` the icon goes to the desktop's tray (or the stand-in button).
    Trayschale(Programm& p, Hauptform& f, Startablauf& ablauf, plattform::Traydienste dienste,
               Hauptzeitgeber zeitgeber, Trayanzeige* anzeige = nullptr);
    ~Trayschale();
    Trayschale(const Trayschale&) = delete;
    Trayschale& operator=(const Trayschale&) = delete;

    Menüanbindung& anbindung() { return m_anbindung; }
    Menübaum& baum() { return *m_baum; }
    Menübefehle& befehle() { return *m_befehle; }
    Traysteuerung& steuerung() { return *m_steuerung; }
    TraySymbol* symbol() const { return m_symbol.get(); }

    // Brings the menu in line with the program state.
    void abgleichen();

private:
    Programm& m_p;
    Menüanbindung m_anbindung;
    std::unique_ptr<Menübaum> m_baum;
    std::unique_ptr<TraySymbol> m_symbol;
    std::unique_ptr<Traysteuerung> m_steuerung;
    std::unique_ptr<Menübefehle> m_befehle;
};

} // namespace wexa::shell
