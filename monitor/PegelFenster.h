#pragma once
#include "Pegel.h"
#include "core/Aktionen.h"

#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QMenu;
class QAction;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace wexa {
class Hauptform;
}

namespace wexa::monitor {

// The load meter window over `Pegelmesser`. `geschlossen` runs when the user
// closes it (not when the program ends with it open).
class PegelFenster : public QWidget {
    Q_OBJECT
public:
    PegelFenster(Programm& p, Hauptform& f, clsCPUload& last, plattform::Portzugang& port,
                 std::function<void()> geschlossen);
    ~PegelFenster() override;

    Pegelmesser& messer() { return m_messer; }
    // The controls by their design names, for the tests.
    QPushButton* AnAus() const { return m_anAus; }
    QPushButton* VolllastKnopf() const { return m_volllast; }
    QLabel* Auslastung() const { return m_auslastung; }
    QLabel* LEDs() const { return m_leds; }
    QLabel* Speed() const { return m_speed; }
    QLabel* OffsetAnzeige() const { return m_offset; }
    QProgressBar* ProgressBar1() const { return m_balken; }
    QScrollBar* HScroll2() const { return m_scroll; }
    QAction* AusgabeAkt() const { return m_ausgabeAkt; }
    QAction* Bargraph() const { return m_bargraph; }
    QAction* PortÄndern() const { return m_portÄndern; }
    QTimer& Timer1() { return m_timer; }

    void AnAus_Click();
    void Timer1_Timer();
    void VolllastKnopf_Click();
    void OffsetAnzeige_Click();
    void PortÄndern_Click();
    void minimieren();
    // The program ends: port to 0, no notification.
    void programmEndet();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    Programm& m_p;
    Hauptform& m_f;
    plattform::Portzugang& m_port;
    Pegelmesser m_messer;
    std::function<void()> m_geschlossen;
    QTimer m_timer;
    qint16 m_basis;
    bool m_programmEnde = false;
    bool m_rot = false;
    QString m_lastText = QStringLiteral("0%");
    QPushButton *m_anAus, *m_volllast;
    QLabel *m_auslastung, *m_leds, *m_speed, *m_offset, *m_watchdog, *m_label3, *m_label4;
    QProgressBar* m_balken;
    QScrollBar* m_scroll;
    QMenu* m_menü;
    QAction *m_ausgabeAkt, *m_bargraph, *m_portÄndern;
};

// The load meter as a feature: the tray item CPU_Last_Anz and the stored
// switch CPU_Last_an in the action table, and the window created on demand.
class Pegelfunktionen {
public:
    Pegelfunktionen(Programm& p, Hauptform& f, clsCPUload& last, plattform::Portzugang& port);
    ~Pegelfunktionen();
    Pegelfunktionen(const Pegelfunktionen&) = delete;
    Pegelfunktionen& operator=(const Pegelfunktionen&) = delete;

    // The tray item: toggles the window with its notification.
    void CPU_Last_Anz_Click();
    // Shows (true) or unloads (false) the window.
    void PegelTesterZeigen(bool an);
    // Stored as switched on: show, start measuring, minimise.
    void cpuLastEinschalten();
    PegelFenster* fenster() const { return m_fenster; }

private:
    Programm& m_p;
    Hauptform& m_f;
    clsCPUload& m_last;
    plattform::Portzugang& m_port;
    PegelFenster* m_fenster = nullptr;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::monitor
