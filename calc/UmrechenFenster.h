#pragma once
#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace wexa {
class Programm;
}

namespace wexa::rechner {

// The unit converter: a category, a unit and a value on each side; typing on
// either side fills the other. Closing only hides it, so values and
// selections stay for the rest of the run.
class UmrechenFenster final : public QWidget {
public:
    // `geschlossen` runs when the user closes the window (not when the
    // program hides it).
    UmrechenFenster(Programm& p, std::function<void()> geschlossen, QWidget* eltern = nullptr);

    QComboBox* Art() const { return m_art; }
    QComboBox* Einheit1() const { return m_einheit1; }
    QComboBox* Einheit2() const { return m_einheit2; }
    QLineEdit* Text1() const { return m_text1; }
    QLineEdit* Text2() const { return m_text2; }

    // The selection as stored: "Art,Einheit1,Einheit2" as list indexes.
    QString auswahl() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Art_Click();
    void umrechnen(QLineEdit* quelle, QComboBox* von, QLineEdit* ziel, QComboBox* nach);
    void auswahlWiederherstellen();
    void auswahlMerken();

    Programm& m_p;
    std::function<void()> m_geschlossen;
    QComboBox* m_art;
    QComboBox* m_einheit1;
    QComboBox* m_einheit2;
    QLineEdit* m_text1;
    QLineEdit* m_text2;
    QLabel* m_label4;
    bool m_lädt = true;
};

} // namespace wexa::rechner
