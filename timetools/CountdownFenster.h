#pragma once
#include "Countdown.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace wexa::zeit {

// The countdown in large letters over a coloured shadow. A right click on the
// time opens the settings panel there; a left click closes the panel or
// switches between the framed window and the bare time (undercover).
class CountdownFenster final : public QWidget, public Countdownansicht {
public:
    CountdownFenster(Programm& p, Hauptform& f, plattform::Zeitdienste dienste,
                     std::function<void(float)> runterfahren, QWidget* parent = nullptr);

    Countdown& countdown() { return m_countdown; }
    bool undercover() const { return m_undercover; }
    // Left or right click on the time at a point of the window.
    void Zeit_MouseUp(Qt::MouseButton knopf, QPoint punkt);
    void Cd_Vordergrund_Click();

    // Countdownansicht
    void einstellungenVerbergen() override { frm_Einstellungen.hide(); }
    void zeigen() override;
    void farbenAnwenden() override;
    void neuZeichnen() override;
    void schließen() override { close(); }

    // The colour chooser (a dialog; tests put their own here).
    Countdown::Farbwahl farbwahl;

    QLabel Zeit2, Zeit, Label1;
    QGroupBox frm_Einstellungen;
    QCheckBox Cd_Vordergrund, RunterfahrenAkt, Cd_SSaverAkt;
    QLabel ZeitBinär, ZeitNormal, CountdownÄndern, SchriftFarbe, HintergrundFarbe, Label4;

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void positionieren();
    void undercoverUmschalten();
    void rahmen(Qt::WindowFlags flags);
    QSize fensterTwips() const;

    Programm& m_p;
    Hauptform& m_f;
    Countdown m_countdown;
    const QStringList m_schriften; // the installed font families
    bool m_platziert = false;
    bool m_undercover = false;
};

} // namespace wexa::zeit
