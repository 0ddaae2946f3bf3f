#pragma once
#include "Generator.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::lpt {

// The signal generator window. The output runs in slices on the event loop:
// each step waits for its deadline on the 64-bit performance counter
// (spinning for short time bases, sleeping until about 1 ms before it for
// time bases of 2 ms and more), and a slice hands back to the event loop
// after a few milliseconds, so Stop, Enter and closing always get through.
class GeneratorFenster : public QWidget {
    Q_OBJECT
public:
    GeneratorFenster(Programm& p, Hauptform& f, plattform::Portzugang& port,
                     std::function<void()> geschlossen);
    ~GeneratorFenster() override;

    Generator& generator() { return m_gen; }
    bool läuft() const { return m_läuft; }
    float zeitbasisMs() const { return m_zeitbasisMs; }

    void Übernehmen_Click();
    void StartStop_Click();
    void TaktEn_Click();
    void stoppen();

    QLineEdit *Adresse, *Zeitbasis, *Binärstring, *Binärstring2;
    QPushButton *Übernehmen, *StartStop;
    QRadioButton *OptLoop, *OptSingle, *Syncron, *Asyncron;
    QComboBox *AusgabeKanal1, *AusgabeKanal2, *TaktKanal;
    QCheckBox *Kanal2En, *TaktEn;
    QLabel *BasisAnz, *BasisAnz2, *Identisch, *Identisch2;

    // Counter readings of the steps, and how late each came after its
    // deadline, when asked (benchmarks).
    std::vector<qint64>* schrittZeiten = nullptr;
    std::vector<qint64>* verspätungen = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool kanalPrüfung();
    void scheibe();
    qint64 jetzt() const;

    Programm& m_p;
    Hauptform& m_f;
    Generator m_gen;
    std::function<void()> m_geschlossen;
    QString m_öffnungsTitel;
    float m_zeitbasisMs = 0.1f;
    bool m_läuft = false;
    qint64 m_frequenz = 0;
    qint64 m_fällig = 0; // counter reading of the next step
    QTimer m_scheibe;
};

} // namespace wexa::lpt
