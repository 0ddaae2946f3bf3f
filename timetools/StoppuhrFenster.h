#pragma once
#include "Stoppuhr.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace wexa::zeit {

// "Stoppuhr": the running time over four captions, with Start, Stopp and Reset.
class StoppuhrFenster final : public QWidget {
public:
    explicit StoppuhrFenster(Programm& p, QWidget* parent = nullptr);

    Stoppuhr& stoppuhr() { return m_uhr; }
    QLabel Zeit;
    QLabel Label1, Label2, Label3, Label4;
    QPushButton Start, Stopp, Reset;

private:
    void zeigen();
    Stoppuhr m_uhr;
};

} // namespace wexa::zeit
