#pragma once
#include "Chatregeln.h"

#include "platform/Nachrichtendienst.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::chat {

class Popupliste;

// The chat window: sends messages to computers of the LAN, collects the
// pop-ups of received messages into its list, and shows and switches the
// messenger service.
class netsendFenster : public QWidget {
public:
    struct Rückrufe {
        // "PCs suchen...": show the computer list.
        std::function<void()> pcsSuchen;
        // Closed for good (the program runs under another name).
        std::function<void()> geschlossen;
    };
    netsendFenster(Programm& p, Hauptform& f, plattform::Chatdienste d, Popupliste& popups, Rückrufe r);

    void Form_Load();
    // Shown again after it was hidden: the timers run again.
    void wiederZeigen();
    void Senden_Click();
    void PcListe_Click(int index);
    void Abfangen_Click();
    void NdMeldung_Click();
    void ListeSpeichern_Click();
    void ListeLöschen_Click();
    void Timer1_Timer();
    void Timer2_Timer() { DienstStatusAnzeigen(); }
    void DienstStatusAnzeigen();
    void ListeFuellen();
    // The received list as it is saved (entries apart by CR LF CR LF).
    const QString& empfangen() const { return m_empfangen; }

    QComboBox* PcListe;
    QPlainTextEdit* SendeText;
    QPushButton* Senden;
    QPlainTextEdit* EmpfangsText;
    QCheckBox* Abfangen;
    QPushButton* ListeSpeichern;
    QPushButton* ListeLöschen;
    QLabel* NdMeldung;
    QLabel* EmpfangenLabel;
    QTimer Timer1, Timer2;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void empfangenZeigen();

    Programm& m_p;
    Hauptform& m_f;
    plattform::Chatdienste m_d;
    Popupliste& m_popups;
    Rückrufe m_r;
    Senderate m_rate;
    QString m_empfangen;
    bool m_listeWirdGefüllt = false;
};

} // namespace wexa::chat
