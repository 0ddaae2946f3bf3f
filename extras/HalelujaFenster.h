#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QSlider;

namespace wexa {
class Programm;
}

namespace wexa::extras {

// The colour show's window: the time of day and the weekday on a background
// the colour walk repaints, a slider for the walk's speed, Esc to close.
class HalelujaFenster final : public QWidget {
public:
    // `farbzeitgeber` drives the colour walk; the slider sets its interval.
    // `schließen` runs when the user closes the window with Esc.
    HalelujaFenster(Programm& p, QTimer& farbzeitgeber, std::function<void()> schließen,
                    QWidget* eltern = nullptr);

    void zeigen();
    // Background in the colour, the labels' text in the same colour on black.
    void farbeSetzen(const QColor& farbe);
    // Refreshes time and weekday.
    void uhrAktualisieren();

    QLabel* Uhrzeit() const { return m_uhrzeit; }
    QLabel* Wochentag() const { return m_wochentag; }
    QSlider* Geschwindigkeit() const { return m_geschwindigkeit; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    Programm& m_p;
    QTimer& m_farbzeitgeber;
    std::function<void()> m_schließen;
    QTimer m_uhr;
    QLabel* m_uhrzeit;
    QLabel* m_wochentag;
    QSlider* m_geschwindigkeit;
};

} // namespace wexa::extras
