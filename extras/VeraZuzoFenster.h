#pragma once
#include "Spiel.h"

#include <QRect>
#include <QWidget>
#include <functional>

class QLabel;

namespace wexa::extras {

class Spielfläche;

// The game's window: the field with the paddles, the ball and the state as
// its caption, the score below. It draws what `Spiel` holds and hands it the
// mouse, the keys and the close requests; `geschlossen` runs when it closes.
class VeraZuzoFenster final : public QWidget {
public:
    VeraZuzoFenster(Programm& p, std::function<double()> zufall, std::function<void()> geschlossen);

    // The program closes the window (its menu item toggled): during a game
    // that only pauses it. True when the window closed.
    bool programmSchließen();

    Spiel& spiel() { return m_spiel; }
    QWidget* Oberfläche() const;
    QLabel* lblPunktzahl() const { return m_punktzahl; }
    // Brings the widgets in line with the game after a change.
    void anzeigen();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    Spiel m_spiel;
    std::function<void()> m_geschlossen;
    Spielfläche* m_fläche;
    QLabel* m_punktzahl;
    bool m_vomProgramm = false;
};

} // namespace wexa::extras
