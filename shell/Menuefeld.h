#pragma once
#include "core/Hauptform.h"

#include <QTimer>
#include <QWidget>

namespace wexa {
class Startablauf;
}

namespace wexa::shell {

// The hidden main form: it owns the main timers and is what the tray menu
// and all periodic work hang off.
class Menüfeld final : public QWidget, public Hauptform {
public:
    explicit Menüfeld(Programm& programm, QWidget* parent = nullptr);

    void setStartablauf(Startablauf* ablauf) { m_ablauf = ablauf; }

    void timerAnhalten() override;
    void timerStarten() override;

    // Closes the program as the given close mode asks.
    void schließen(int modus);

    QTimer Timer1, Timer2, Timer3, Timer4, Timer5;

private:
    Startablauf* m_ablauf = nullptr;
};

} // namespace wexa::shell
