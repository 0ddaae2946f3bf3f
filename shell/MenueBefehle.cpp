#include "MenueBefehle.h"

#include "Menuebaum.h"

#include "core/Formate.h"
#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "core/Start.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

namespace wexa::shell {

using namespace plattform;

Menübefehle::Menübefehle(Programm& p, Hauptform& f, Startablauf& ablauf, Menübaum& baum, Traydienste dienste,
                         Menüanbindung& anbindung)
    : m_p(p), m_f(f), m_ablauf(ablauf), m_speicher(ablauf.einstellungen()), m_baum(baum), m_dienste(dienste),
      m_anbindung(anbindung), m_anmeldung(p.aktionen) {}

void Menübefehle::registrieren() {
    using Handler = void (Menübefehle::*)();
    struct Zeile {
        const char* name;
        Handler handler;
        bool Menüzustand::*häkchen = nullptr;
    };
    const Zeile tabelle[] = {
        {"Watt", &Menübefehle::Watt_Click},
        {"PreisH", &Menübefehle::PreisH_Click},
        {"OpenIni", &Menübefehle::OpenIni_Click},
        {"OpenLogger", &Menübefehle::OpenLogger_Click},
        {"AlleMenüpunkte", &Menübefehle::AlleMenüpunkte_Click, &Menüzustand::AlleMenüpunkte},
        {"WexaTaskman", &Menübefehle::WexaTaskman_Click, &Menüzustand::WexaTaskman},
        {"MeldungenAnz", &Menübefehle::MeldungenAnz_Click, &Menüzustand::MeldungenAnz},
        {"mnAnimiertesIcon", &Menübefehle::mnAnimiertesIcon_Click, &Menüzustand::mnAnimiertesIcon},
        {"Screensvr", &Menübefehle::Screensvr_Click},
        {"openCD", &Menübefehle::openCD_Click},
        {"openExplorer", &Menübefehle::openExplorer_Click},
        {"Rechner", &Menübefehle::Rechner_Click},
        {"Taskman", &Menübefehle::Taskman_Click},
        {"User", &Menübefehle::User_Click},
        {"Ausschalt", &Menübefehle::Ausschalt_Click},
        {"CPU_Daten", &Menübefehle::CPU_Daten_Click},
        {"GlobLaufzeit", &Menübefehle::GlobLaufzeit_Click},
        {"ProgLaufzeit", &Menübefehle::ProgLaufzeit_Click},
        {"Zeit", &Menübefehle::Zeit_Click},
        {"Datum2", &Menübefehle::Datum2_Click},
        {"GesStromKWh", &Menübefehle::GesStromKWh_Click},
        {"GesKosten", &Menübefehle::GesKosten_Click},
        {"GesGlobLaufzeit", &Menübefehle::GesGlobLaufzeit_Click},
        {"TastenzahlAnz", &Menübefehle::TastenzahlAnz_Click},
        {"WexazahlAnz", &Menübefehle::WexazahlAnz_Click},
        {"LetzteTasten", &Menübefehle::LetzteTasten_Click, &Menüzustand::LetzteTasten},
        {"mnCPU_Durchschnitt", &Menübefehle::mnCPU_Durchschnitt_Click},
        {"mnInternetVerbindung", &Menübefehle::mnInternetVerbindung_Click},
        {"Autostart", &Menübefehle::Autostart_Click, &Menüzustand::Autostart},
        {"QuoteAn", &Menübefehle::QuoteAn_Click, &Menüzustand::QuoteAn},
        {"ResSparen", &Menübefehle::ResSparen_Click, &Menüzustand::ResSparen},
        {"VerInfo", &Menübefehle::VerInfo_Click},
        {"Exit", &Menübefehle::Exit_Click},
        // Start-up's check of the autostart entry.
        {"AutostartPrüfen", &Menübefehle::autostartPrüfen},
    };
    for (const auto& [name, handler, feld] : tabelle) {
        Aktionen::Zustand häkchen;
        if (feld) häkchen = [this, feld = feld] { return m_p.menü.*feld; };
        m_anmeldung.registrieren(
            QString::fromUtf8(name), [this, handler = handler] { (this->*handler)(); }, std::move(häkchen));
    }
    // The chatbot's item keeps its check mark until the chatbot takes it over.
    if (!m_p.aktionen.vorhanden(QStringLiteral("DazaraAkt")))
        m_anmeldung.registrieren(QStringLiteral("DazaraAkt"), [] {});
}

Menübefehle::~Menübefehle() = default;

void Menübefehle::meldung(const QString& zeile1, const QString& zeile2, int ms) {
    m_f.MeldungAnzeigen(zeile1, zeile2, ms);
}

bool Menübefehle::zahlErfragen(const QString& aufforderung, float& wert) {
    const QString aktuell = zahlText(wert, m_p.gebietsschema);
    const QString antwort =
        m_p.plattform.dialoge.InputBox(aufforderung + QStringLiteral("\rMomentan eingestellt: ") + aktuell,
                                       QStringLiteral("Änderung gewünscht"), aktuell);
    if (antwort.isEmpty()) return false;
    try {
        wert = CSng(CDbl(antwort, m_p.gebietsschema));
        return true;
    } catch (const LaufzeitFehler&) {
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Keine Zahl eingegeben!"), vbOKOnly,
                                     QStringLiteral("Fatal Error!"));
        return false;
    }
}

void Menübefehle::Watt_Click() {
    float& leistung = m_p.einstellungen.leistung;
    if (!zahlErfragen(QStringLiteral("Leistung in Watt eingeben, falls bekannt."), leistung)) return;
    m_f.menüBeschriften(QStringLiteral("Watt"), QStringLiteral("Momentan Eingestellt: ") +
                                                    zahlText(leistung, m_p.gebietsschema) +
                                                    QStringLiteral(" W"));
    m_speicher.WriteIni();
    meldung(QStringLiteral("Leistung"), QStringLiteral("geändert"), 2000);
}

void Menübefehle::PreisH_Click() {
    float& preis = m_p.einstellungen.preis;
    if (!zahlErfragen(QStringLiteral("Preis pro kWh in Cent eingeben."), preis)) return;
    // A named user's price is their own from now on and goes to their file.
    if (!m_p.istStandardbenutzer()) m_p.einstellungen.preisVomBenutzer = true;
    m_f.menüBeschriften(QStringLiteral("PreisH"), QStringLiteral("Eingestellter Preis/kWh: ") +
                                                      zahlText(preis, m_p.gebietsschema) +
                                                      QStringLiteral(" Cent"));
    m_speicher.WriteIni();
    meldung(QStringLiteral("Preis pro kWh"), QStringLiteral("geändert"), 2000);
}

void Menübefehle::OpenIni_Click() {
    m_p.plattform.starter.starteRolle(Rolle::Editor, {m_p.wexaIni()});
}

void Menübefehle::OpenLogger_Click() {
    if (m_editorWarten) return; // the editor of the previous click is still awaited
    const QString datei = QStringLiteral("WexaLogger.txt");
    if (!m_p.plattform.starter.starteRolle(Rolle::Editor, {m_p.programmordner + QLatin1Char('/') + datei}))
        return;
    // The newest lines are at the end: Ctrl+End, but only into the editor's own
    // window. Sent blindly, the keys would land in whatever has the focus. The
    // wait lets events run, so the tray stays responsive.
    auto& fenster = m_p.plattform.fenster;
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    m_editorWarten = true;
    Fensterkennung editor = 0;
    for (;;) {
        if (!editor) editor = fenster.FensterMitTitelteil(datei);
        if (editor && fenster.GetForegroundWindow() == editor) break;
        if (editor) fenster.SetForegroundWindow(editor);
        if (uhr.GetTickCount() - anfang >= 3000) {
            editor = 0;
            break;
        }
        m_p.Warten(100);
    }
    m_editorWarten = false;
    if (editor && m_anbindung.TastenSenden) m_anbindung.TastenSenden(QStringLiteral("^{END}"));
}

void Menübefehle::AlleMenüpunkte_Click() {
    m_p.menü.AlleMenüpunkte = !m_p.menü.AlleMenüpunkte;
    m_baum.alleZeigen(m_p.menü.AlleMenüpunkte);
}

void Menübefehle::WexaTaskman_Click() {
    auto& m = m_p.menü;
    m.WexaTaskman = !m.WexaTaskman;
    m.formTitel = m.WexaTaskman ? QStringLiteral("Wexa ") + QString::number(Version::revision()) : QString();
    if (m_anbindung.Taskleiste) m_anbindung.Taskleiste(m.WexaTaskman);
}

void Menübefehle::MeldungenAnz_Click() {
    m_p.menü.MeldungenAnz = !m_p.menü.MeldungenAnz;
    m_p.meldungenAn = m_p.menü.MeldungenAnz;
}

void Menübefehle::mnAnimiertesIcon_Click() {
    m_p.menü.mnAnimiertesIcon = !m_p.menü.mnAnimiertesIcon;
    if (!m_p.menü.mnAnimiertesIcon) m_f.IconFarbe(QStringLiteral("Blau"));
}

void Menübefehle::ResSparen_Click() {
    m_p.menü.ResSparen = !m_p.menü.ResSparen;
}

void Menübefehle::Exit_Click() {
    m_ablauf.Exit_Click();
}

void Menübefehle::QuoteAn_Click() {
    m_p.menü.QuoteAn = !m_p.menü.QuoteAn;
    meldung(QStringLiteral("Quotes wurden"),
            m_p.menü.QuoteAn ? QStringLiteral("aktiviert") : QStringLiteral("deaktiviert"));
    if (m_p.menü.QuoteAn) m_p.aktionen.ausführen(QStringLiteral("QuoteZeigen"));
}

void Menübefehle::autostartPrüfen() {
    m_autostartPfad = m_dienste.verknüpfungen.autostartPfad();
    m_p.menü.Autostart = !m_autostartPfad.isEmpty() && m_dienste.verknüpfungen.existiert(m_autostartPfad);
}

bool Menübefehle::VerknüpfungErstellen(const QString& ziel, const QString& datei,
                                       const QString& arbeitsordner, const QString& symbol,
                                       const QString& argumente, const QString& beschreibung,
                                       const QString& tastenkürzel) {
    Verknüpfung v;
    v.ziel = ziel;
    v.datei = datei;
    v.arbeitsordner = arbeitsordner;
    v.symbol = symbol;
    v.argumente = argumente.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    v.beschreibung = beschreibung;
    v.tastenkürzel = tastenkürzel;
    return m_dienste.verknüpfungen.erstellen(v);
}

void Menübefehle::Autostart_Click() {
    auto& dialoge = m_p.plattform.dialoge;
    auto& verknüpfungen = m_dienste.verknüpfungen;
    const QString& pfad = m_autostartPfad;
    if (m_p.menü.Autostart) {
        // An entry the user removed by hand is simply gone; only a failing removal keeps the mark.
        if (verknüpfungen.existiert(pfad) && !verknüpfungen.löschen(pfad)) {
            dialoge.MsgBox(pfad + QStringLiteral(" konnte nicht gelöscht werden. Wird wohl ein Fehler sein.\r"
                                                 "Fenko um Rat fragen..."),
                           vbOKOnly, QStringLiteral("Fatal Error"));
            return;
        }
        m_p.menü.Autostart = false;
        meldung(QStringLiteral("Autostart ist"), QStringLiteral("deaktiviert"));
        return;
    }
    if (pfad.isEmpty() ||
        (!verknüpfungen.existiert(pfad) &&
         !VerknüpfungErstellen(m_p.plattform.system.Programmdatei(), pfad, m_p.programmordner, QString(),
                               QStringLiteral(" -delay=10000"), QStringLiteral("Autostart vom Wexa."),
                               QString()))) {
        dialoge.MsgBox(pfad + QStringLiteral(" konnte nicht angelegt werden. Wird wohl ein Fehler sein."),
                       vbOKOnly, QStringLiteral("Fatal Error"));
        return;
    }
    m_p.menü.Autostart = true;
    meldung(QStringLiteral("Autostart wurde"), QStringLiteral("aktiviert"));
}

void Menübefehle::VerInfo_Click() {
    const auto& s = m_p.start;
    const QFileInfo datei(m_p.plattform.system.Programmdatei());
    const QString erstellt =
        datei.exists() ? kurzesDatum(datei.lastModified().date(), m_p.gebietsschema) : QString();
    const QStringList zeilen = {
        QStringLiteral("Versionsinformationen:"),
        QStringLiteral("~~~~~~~~~~~~~~~"),
        QStringLiteral("Version: ") + Version::text(),
        QStringLiteral("Erstelldatum: ") + erstellt,
        QStringLiteral("Läuft seit: ") + s.startdatumText + QStringLiteral(" um ") + s.startzeitText +
            QStringLiteral(" Uhr"),
        QStringLiteral("Firma: Fenko"),
        QStringLiteral("Programmbeschreibung: Wexa - Helfer im Infobereich"),
        QStringLiteral(
            "Programmkommentare: Statistiken, Zeitfunktionen, Rechner und mehr, alles über ein Traysymbol."),
        QStringLiteral("Copyright © Fenko"),
        QStringLiteral("Wexa® und Intelli-Wexa® sind Marken von Fenko."),
        QStringLiteral("TreadID: ") + QString::number(QCoreApplication::applicationPid()),
        QStringLiteral("Parameter: ") +
            (m_p.befehlszeile.isEmpty() ? QStringLiteral("keine") : m_p.befehlszeile),
        QStringLiteral("Programmpfad: ") + m_p.programmordner,
        QStringLiteral("Host-(Update-)pfad: ") + m_p.hauptPfad,
        QStringLiteral("Autostartpfad: ") + m_autostartPfad,
    };
    m_p.plattform.dialoge.MsgBox(zeilen.join(QLatin1Char('\r')), vbOKOnly, QStringLiteral("Infos über Wexa"));
}

} // namespace wexa::shell
