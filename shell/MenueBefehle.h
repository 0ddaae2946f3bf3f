#pragma once
#include "MenueAnbindung.h"
#include "core/Aktionen.h"
#include "platform/Traydienste.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTimer;

namespace wexa {
class Hauptform;
class Programm;
class Startablauf;
class Einstellungsspeicher;
} // namespace wexa

namespace wexa::shell {

class Menübaum;

// The commands behind the tray menu's items. Each handler is named after its
// item; it changes the program state, and the menu is brought in line with
// the state after every click.
class Menübefehle {
public:
    Menübefehle(Programm& p, Hauptform& f, Startablauf& ablauf, Menübaum& baum,
                plattform::Traydienste dienste, Menüanbindung& anbindung);
    ~Menübefehle();
    Menübefehle(const Menübefehle&) = delete;
    Menübefehle& operator=(const Menübefehle&) = delete;

    // Registers the items handled here as actions; they leave the table with
    // this object.
    void registrieren();

    // Settings (MenueBefehle.cpp)
    void Watt_Click();
    void PreisH_Click();
    void OpenIni_Click();
    void OpenLogger_Click();
    void AlleMenüpunkte_Click();
    void WexaTaskman_Click();
    void MeldungenAnz_Click();
    void mnAnimiertesIcon_Click();
    void Autostart_Click();
    void QuoteAn_Click();
    void ResSparen_Click();
    void VerInfo_Click();
    void Exit_Click();
    // Start-up's autostart check: remembers the entry's path and sets the check mark.
    void autostartPrüfen();
    QString autostartPfad() const { return m_autostartPfad; }
    bool VerknüpfungErstellen(const QString& ziel, const QString& datei, const QString& arbeitsordner,
                              const QString& symbol, const QString& argumente, const QString& beschreibung,
                              const QString& tastenkürzel);

    // Special and system functions (MenueSystem.cpp)
    void Screensvr_Click();
    void openCD_Click();
    void openExplorer_Click();
    void Rechner_Click();
    void Taskman_Click();
    void User_Click();
    void Ausschalt_Click();
    void CPU_Daten_Click();
    QString Verbindungsart();
    // True after the system accepted to power off or log off: the session ends,
    // so a termination request that follows is no user's doing.
    bool sitzungEndet() const { return m_sitzungEndet; }

    // Statistics (MenueStatistik.cpp)
    void GlobLaufzeit_Click();
    void ProgLaufzeit_Click();
    void Zeit_Click();
    void Datum2_Click();
    void GesStromKWh_Click() { gesamtzählerZurücksetzen(); }
    void GesKosten_Click() { gesamtzählerZurücksetzen(); }
    void GesGlobLaufzeit_Click() { gesamtzählerZurücksetzen(); }
    void TastenzahlAnz_Click();
    void WexazahlAnz_Click();
    void LetzteTasten_Click();
    void mnCPU_Durchschnitt_Click();
    void mnInternetVerbindung_Click();

private:
    // Asks for a new number with the shared prompt shape; false when nothing changed.
    bool zahlErfragen(const QString& aufforderung, float& wert);
    void gesamtzählerZurücksetzen();
    void meldung(const QString& zeile1, const QString& zeile2, int ms = 1000);

    Programm& m_p;
    Hauptform& m_f;
    Startablauf& m_ablauf;
    Einstellungsspeicher& m_speicher;
    Menübaum& m_baum;
    plattform::Traydienste m_dienste;
    Menüanbindung& m_anbindung;
    QString m_autostartPfad;
    bool m_sitzungEndet = false;
    bool m_editorWarten = false;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::shell
