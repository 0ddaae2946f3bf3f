#pragma once
#include "Runterfahren.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace wexa::zeit {

// Counts down to the shut-down in plain sight, with a button that cancels it.
// Closing the window cancels as well.
class RunterfahrFenster final : public QWidget {
public:
    RunterfahrFenster(Programm& p, Hauptform& f, plattform::Zeitdienste dienste, float verzögerung,
                      std::function<void()> programmSchließen, QWidget* parent = nullptr);

    Runterfahrzähler& zähler() { return m_zähler; }
    QLabel Label1;
    QLabel Zeit;
    QPushButton Abbruch;

protected:
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void zeigen();
    Runterfahrzähler m_zähler;
};

} // namespace wexa::zeit
