#pragma once
#include "Freigabe.h"

#include <QMainWindow>
#include <QTimer>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace wexa {
class Programm;
namespace plattform {
class Portzugang;
}
} // namespace wexa

namespace wexa::lpt {

// Text forms of a register value: "FF", and "1010 0101" (most significant first).
QString hexText(int v);
QString bitText(int v);
// A typed bit string (at most 8 digits 0/1, right-aligned); nothing for other text.
std::optional<int> binärLesen(const QString& text);
// The mode code of a control value (its bits 7..5), and caption and tip for it.
struct Modus {
    QString caption, tip;
};
Modus modusFür(const QString& code);
// What the mode button writes for a control value, and the new mode's code.
std::pair<int, QString> nächsterModus(int steuerung);

// The LPT control window. Every port access is guarded with the area
// "LPT-Steuerung"; `geschlossen` runs when it unloads, `generatorÖffnen` on
// "Generatorkonsole", `programmBeenden` on "Schließen".
class LptFenster : public QMainWindow {
    Q_OBJECT
public:
    struct Rückrufe {
        std::function<void()> geschlossen, generatorÖffnen, programmBeenden;
    };
    LptFenster(Programm& p, plattform::Portzugang& port, Rückrufe r);
    ~LptFenster() override;

    // Runs the opening steps (the guard's "Load"); called by the family after show.
    void Form_Load();

    void Ausgeben(int v);
    void Ausgabeknopf_Click();
    void Inkr_Click();
    void Dekr_Click();
    void Links_Click();
    void Rechts_Click();
    void Alle_Click();
    void Keine_Click();
    void Einlesenknopf_Click();
    void Timer1_Timer();
    void Timer2_Timer();
    void StatusLeiste();
    void C_Bit_Click(int bit);
    void Modus_Click();
    void Lesen_Click(int index);
    void Unter_Extras_Click(int index);
    void restart_Click();
    void Generator_Click();
    void PortÄndern_Click();
    void Schließen_Click();
    void Rücksetzen();

    // Controls by design name, for the tests.
    QLineEdit *Eingabe_dec, *Eingabe_hex, *Eingabe_bin;
    QLineEdit *Einlesen_dec, *Einlesen_hex, *Einlesen_bin;
    QLabel* bin_counter;
    QPushButton *Ausgabeknopf, *Inkr, *Dekr, *Links, *Rechts, *Alle, *Keine, *Einlesenknopf, *ModusKnopf;
    std::array<QPushButton*, 2> C_Bit{}; // [0] = bit 4, [1] = bit 5
    QCheckBox* Perm_Einlesen;
    std::array<QLabel*, 3> panel{};
    QAction *PortÄndern, *restart, *Schließen, *Generator;
    std::array<QAction*, 5> Unter_Extras{};
    QMenu* Verlauf;
    std::array<QAction*, 11> Lesen{};
    QTimer Timer1, Timer2;
    qint32 lesezahl() const { return m_lesezahl; }
    int slot() const { return m_slot; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    qint16 basis() const;
    void Eingabefelder(int v);
    void Menüs();
    void deaktiviert();
    void eingabeUngültig(const QString& text);
    void binZähler();

    Programm& m_p;
    plattform::Portzugang& m_port;
    Rückrufe m_r;
    Ansteuerung m_wache;
    qint16 m_beansprucht;
    int m_wert = 0;
    qint32 m_lesezahl = 0;
    int m_slot = 0;
    QString m_öffnungsTitel;
    bool m_beenden = false;
};

} // namespace wexa::lpt
