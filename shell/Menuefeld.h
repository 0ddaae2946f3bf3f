#pragma once
#include "core/Hauptform.h"
#include "platform/Tastaturdienste.h"
#include "platform/Traydienste.h"
#include "platform/Zeitdienste.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace wexa {
class Startablauf;
}
namespace wexa::zeit {
class Zeitfunktionen;
}

namespace wexa::shell {

class AnzeigeFenster;
class BenutzerFenster;
class Statustick;
class TastaturTeil;
class Trayschale;

// The hidden main form: it owns the main timers and is what the tray menu
// and all periodic work hang off.
class Menüfeld final : public QWidget, public Hauptform {
public:
    explicit Menüfeld(Programm& programm, QWidget* parent = nullptr);
    ~Menüfeld() override;

    void setStartablauf(Startablauf* ablauf);
    // Where the status tick takes the processor load from (corrected average).
    void setCpuLast(std::function<qint16()> quelle) { m_cpuQuelle = std::move(quelle); }
    Statustick& statustick() const { return *m_status; }
    void Timer5_Timer() override;
    void laufzeitInGesamt() override;

    void timerAnhalten() override;
    void timerStarten() override;

    // Shows the sliding notification; its window is created on first use.
    void MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) override;
    AnzeigeFenster* anzeigeFenster() const { return m_anzeige.get(); }

    // Decides the current user at start-up (Letzter.ini, the user list).
    void benutzerErmitteln() override;
    // Shows the user window (menu item BenutzersteuerungAnz); one at a time.
    void BenutzerFensterZeigen();
    BenutzerFenster* benutzerFenster() const;

    // Closes the program as the given close mode asks; once only.
    void schließen(int modus);
    // A later start asked this instance to come forward: the menu opens at
    // the icon, or where that fails a notification says the program runs.
    void nachVornKommen();

    // The tray icon, its menu and commands; built once start-up exists.
    void trayEinrichten(plattform::Traydienste dienste);
    Trayschale* tray() const { return m_tray.get(); }
    void trayIconErstellen() override;
    void trayIconEntfernen() override;
    void IconFarbe(const QString& farbe) override;
    void toolTipAktualisieren() override;
    void menüBeschriften(const QString& name, const QString& text) override;
    void autostartPrüfen() override;
    QString Verbindungsart() override;
    void ResSparenAkt(bool an) override;
    bool halelujaFarbe(int rot, int grün, int blau) override;
    void mnAnimiertesIcon_Click() override;
    void ResSparen_Click() override;
    void LetzteTasten_Click() override;
    void AlleMenüpunkte_Click() override;

    // Keyboard watch (Timer4), typed commands and clipboard compartments.
    void tastaturEinrichten(plattform::Tastaturdienste dienste);
    TastaturTeil* tastatur() const { return m_tastatur.get(); }
    void befehlstabelleFüllen() override;
    void IntelliWexa_Click() override;
    void Screensvr_Click() override;
    void Ausschalt_Click() override;
    // Shows the compartments' window when hidden, hides it when shown.
    void MultiKopieren_Click();
    // Synthesised keystrokes in the classic notation; false when none were sent.
    bool tastenSenden(const QString& folge);

    // Alarm, break reminders, countdown, stopwatch and delayed shut-down.
    void zeitEinrichten(plattform::Zeitdienste dienste);
    zeit::Zeitfunktionen* zeitfunktionen() const { return m_zeit.get(); }
    void weckerAktivieren() override;
    void WeckDeaktivieren_Click() override;
    void VorQMT_Click() override;
    void erinnerungenPrüfen() override;
    void weckfensterUhrzeit(const QString& uhrzeit) override;
    void Countdown_Click() override;
    // Menu items of the alarm and the stopwatch.
    void WeckEinstell_Click();
    void WeckZeiten_Click();
    void Stoppuhr_Click();
    // Makes the countdown window visible (starting one when none runs).
    void countdownZeigen();

    QTimer Timer1, Timer2, Timer3, Timer4, Timer5;

protected:
    // The form stays minimised whenever it is activated.
    void changeEvent(QEvent* e) override;

private:
    Startablauf* m_ablauf = nullptr;
    std::unique_ptr<AnzeigeFenster> m_anzeige;
    QPointer<BenutzerFenster> m_benutzerFenster;
    std::function<qint16()> m_cpuQuelle;
    std::unique_ptr<Statustick> m_status;
    std::unique_ptr<Trayschale> m_tray;
    std::unique_ptr<TastaturTeil> m_tastatur;
    std::unique_ptr<zeit::Zeitfunktionen> m_zeit;
};

} // namespace wexa::shell
