#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace wexa {
class Programm;
}

namespace wexa::zeit {

class Wecker;

// "Weckzeit einstellen": the alarm time, the alarm box's title and text and
// the optional shut-down afterwards. The boxes show and edit the values kept
// in the program state and the alarm; Enter is OK and Escape is Cancel from
// any field.
class WeckerFenster final : public QWidget {
public:
    WeckerFenster(Programm& p, Wecker& wecker, QWidget* parent = nullptr);

    // Takes the current values into the boxes (after a load or a reset).
    void auffrischen();
    void OKButton_Click();
    void CancelButton_Click();
    void WeckRunterfahrenCheck_Click();
    bool autoWeiter() const { return m_autoWeiter; }

    QLabel Label3, Label5, Label6, Label1, Label2, Label4, Label7;
    QLineEdit Stunden, Minuten, Titelleiste, Meldung, RMinEinstell;
    QCheckBox WeckRunterfahrenCheck;
    QLabel Zeit;
    QPushButton OKButton, CancelButton;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    bool event(QEvent* ereignis) override;

private:
    static void ersteZweiWählen(QLineEdit& box);

    Programm& m_p;
    Wecker& m_wecker;
    bool m_autoWeiter = false;
};

} // namespace wexa::zeit
