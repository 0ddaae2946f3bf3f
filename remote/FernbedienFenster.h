#pragma once
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wexa::fern {

class Fernbedienung;

// The window "FernbedienBar" over the reception logic: it shows the logic's
// state and hands the user's clicks and edits to it. Closing it hides it
// while reception runs; otherwise `entladen` unloads it.
class FernbedienFenster : public QWidget {
public:
    FernbedienFenster(Fernbedienung& logik, std::function<void()> entladen,
                      std::function<void()> lautstärkeZeigen);

    // Brings every control in line with the logic.
    void aktualisieren();
    void SchließenKnopf_Click();

    std::array<QLineEdit*, 23> Code{};
    std::array<QPushButton*, 23> Command1{};
    std::array<QLineEdit*, 2> Pfad{};   // slots 17, 18
    std::array<QLineEdit*, 2> Tasten{}; // slots 19, 20
    QCheckBox *RemoteAn, *FunktionenAkt;
    QLabel *Message, *LetzterCode, *PortEinstellen;
    QPushButton *StoppKnopf, *ResetKnopf, *SchließenKnopf, *btn_leiser, *btn_lauter;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* platzRahmen(int platz);

    Fernbedienung& m_logik;
    std::function<void()> m_entladen;
    std::function<void()> m_lautstärkeZeigen;
};

} // namespace wexa::fern
