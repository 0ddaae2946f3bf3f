#pragma once
#include "core/Aktionen.h"
#include "core/Hauptform.h"
#include "platform/Traydienste.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace wexa {
class Startablauf;
}

namespace wexa::shell {

class AnzeigeFenster;
class BenutzerFenster;
class Statustick;
class Trayschale;

// The hidden main form: it owns the main timers, the tray and the status
// tick. The feature families are built beside it (main.cpp) and reach the
// tray through the action table.
class Menüfeld final : public QWidget, public Hauptform {
public:
    explicit Menüfeld(Programm& programm, QWidget* parent = nullptr);
    ~Menüfeld() override;

    void setStartablauf(Startablauf* ablauf);
    // Where the status tick takes the processor load from (corrected average).
    void setCpuLast(std::function<qint16()> quelle) { m_cpuQuelle = std::move(quelle); }
    // What Timer3 colours (the colour show); false when there is nothing to colour.
    void setFarbziel(std::function<bool(int, int, int)> ziel) { m_farbziel = std::move(ziel); }
    Statustick& statustick() const { return *m_status; }
    void Timer5_Timer() override;
    void laufzeitInGesamt() override;

    void timerAnhalten() override;
    void timerStarten() override;

    // Shows the sliding notification; its window is created on first use.
    void MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) override;
    AnzeigeFenster* anzeigeFenster() const { return m_anzeige.get(); }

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
    QString Verbindungsart() override;
    void ResSparenAkt(bool an) override;
    bool halelujaFarbe(int rot, int grün, int blau) override;

    QTimer Timer1, Timer2, Timer3, Timer4, Timer5;

protected:
    // The form stays minimised whenever it is activated.
    void changeEvent(QEvent* e) override;

private:
    Startablauf* m_ablauf = nullptr;
    std::unique_ptr<AnzeigeFenster> m_anzeige;
    QPointer<BenutzerFenster> m_benutzerFenster;
    std::function<qint16()> m_cpuQuelle;
    std::function<bool(int, int, int)> m_farbziel;
    std::unique_ptr<Statustick> m_status;
    std::unique_ptr<Trayschale> m_tray;
    // Last, so the actions go before what they use.
    wexa::Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::shell
