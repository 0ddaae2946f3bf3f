#pragma once
#include "Primtest.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::rechner {

// The prime checker window. A test runs in slices of about 10 ms on the event
// loop, so the tray, the status tick and the keyboard watch go on meanwhile;
// hiding the window or the program ending cancels it.
class PrimFenster final : public QWidget {
public:
    // `geschlossen` runs when the user closes the window.
    PrimFenster(Programm& p, Hauptform& f, std::function<void()> geschlossen, QWidget* eltern = nullptr);
    ~PrimFenster() override;

    QLineEdit* Eingabe() const { return m_eingabe; }
    QPushButton* Berechnen() const { return m_berechnen; }
    QCheckBox* SpeedModusAkt() const { return m_speed; }
    QLabel* Teilbarkeit() const { return m_teilbarkeit; }
    QLabel* Dauer() const { return m_dauer; }
    QProgressBar* StatusBar() const { return m_statusBar; }
    QGroupBox* StatusFrame() const { return m_statusFrame; }
    bool läuft() const { return m_test != nullptr; }
    const QStringList& teilerliste() const { return m_liste; }

    // What the controls do, callable without a screen.
    void Eingabe_Change();
    void Berechnen_Click();
    void Teilbarkeit_Click();
    void Timer1_Timer();
    // Runs one slice of the test (the work timer calls it).
    void arbeiten();
    // Ends a running test as cancelled, at once.
    void abbrechenSofort();

protected:
    void closeEvent(QCloseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void starten();
    void abbrechen();
    void beenden();
    void teilbarkeitFarbe(int farbe); // -1 = the button face
    QString prozent(double wert) const;

    Programm& m_p;
    Hauptform& m_f;
    std::function<void()> m_geschlossen;
    QLineEdit* m_eingabe;
    QPushButton* m_berechnen;
    QCheckBox* m_speed;
    QLabel* m_teilbarkeit;
    QLabel* m_dauer;
    QProgressBar* m_statusBar;
    QGroupBox* m_statusFrame;
    QLabel* m_label4;
    QTimer m_timer1;
    QTimer m_arbeit;
    std::unique_ptr<Primtest> m_test;
    bool m_abbrechen = false;
    double m_abbruchBei = 0;
    qint64 m_start = 0;
    QStringList m_liste;
};

} // namespace wexa::rechner
