#pragma once
#include "core/Hauptform.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace wexa {
class Startablauf;
}

namespace wexa::shell {

class AnzeigeFenster;
class BenutzerFenster;

// The hidden main form: it owns the main timers and is what the tray menu
// and all periodic work hang off.
class Menüfeld final : public QWidget, public Hauptform {
public:
    explicit Menüfeld(Programm& programm, QWidget* parent = nullptr);
    ~Menüfeld() override;

    void setStartablauf(Startablauf* ablauf) { m_ablauf = ablauf; }

    void timerAnhalten() override;
    void timerStarten() override;

    // Shows the sliding notification; its window is created on first use.
    void MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) override;
    AnzeigeFenster* anzeigeFenster() const { return m_anzeige.get(); }

    // Decides the current user at start-up (Letzter.ini, the user list).
    void benutzerErmitteln() override;
    // Shows the user window (menu item BenutzersteuerungAnz); one at a time.
    void BenutzerFensterZeigen();
    BenutzerFenster* benutzerFenster() const;

    // Closes the program as the given close mode asks.
    void schließen(int modus);

    QTimer Timer1, Timer2, Timer3, Timer4, Timer5;

private:
    Startablauf* m_ablauf = nullptr;
    std::unique_ptr<AnzeigeFenster> m_anzeige;
    QPointer<BenutzerFenster> m_benutzerFenster;
};

} // namespace wexa::shell
