#include "Menuefeld.h"

#include "AnzeigeFenster.h"
#include "BenutzerFenster.h"
#include "HalelujaFenster.h"
#include "MenueBefehle.h"
#include "Menuebaum.h"
#include "Statustick.h"
#include "TastaturTeil.h"
#include "TraySchale.h"
#include "TraySymbol.h"

#include "core/Benutzer.h"
#include "core/Programm.h"
#include "core/Start.h"
#include "timetools/Zeitfunktionen.h"

#include <QAction>
#include <QEvent>
#include <QMenu>

namespace wexa::shell {

Menüfeld::Menüfeld(Programm& programm, QWidget* parent) : QWidget(parent), Hauptform(programm) {
    setObjectName(QStringLiteral("Menüfeld"));
    Timer1.setInterval(500);
    // The status tick stays on the second the clock synchronisation started it on.
    Timer1.setTimerType(Qt::PreciseTimer);
    Timer2.setInterval(60000);
    Timer3.setInterval(10);
    Timer4.setInterval(100);
    Timer5.setInterval(10000);

    m_status = std::make_unique<Statustick>(programm, *this,
                                            [this] { return m_cpuQuelle ? m_cpuQuelle() : qint16(0); });
    connect(&Timer1, &QTimer::timeout, this,
            [this] { Timer1.setInterval(m_status->Timer1_Timer(Timer1.interval())); });
    connect(&Timer2, &QTimer::timeout, this, [this] { Timer2.setInterval(m_status->Timer2_Timer()); });
    connect(&Timer3, &QTimer::timeout, this, [this] {
        if (!m_status->Timer3_Timer()) Timer3.stop();
    });
    connect(&Timer5, &QTimer::timeout, this, [this] { Timer5_Timer(); });
    programm.plattform.system.beiInstanzRuf([this] { nachVornKommen(); });
}

void Menüfeld::setStartablauf(Startablauf* ablauf) {
    m_ablauf = ablauf;
    m_status->setStartablauf(ablauf);
}

void Menüfeld::Timer5_Timer() {
    if (const int n = m_status->Timer5_Timer(); n > 0) Timer5.setInterval(n);
}

void Menüfeld::laufzeitInGesamt() {
    m_status->laufzeitInGesamt();
}

Menüfeld::~Menüfeld() {
    programm().plattform.system.beiInstanzRuf({});
}

void Menüfeld::nachVornKommen() {
    if (programmEndet()) return;
    const auto meldung = [this] { MeldungAnzeigen(QStringLiteral("Wexa läuft bereits"), QString(), 2000); };
    TraySymbol* symbol = m_tray ? m_tray->symbol() : nullptr;
    if (programm().beschäftigt || !symbol || !symbol->menüAmSymbolÖffnen()) {
        meldung();
        return;
    }
    // A menu the user did not click open may be shut again at once by the
    // desktop (the caller's box is just handing the input back); then the
    // notification says it instead.
    QTimer::singleShot(500, this, [this, meldung] {
        if (m_tray && !m_tray->baum().mnBar()->isVisible()) meldung();
    });
}

void Menüfeld::MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) {
    if (!m_anzeige) m_anzeige = std::make_unique<AnzeigeFenster>(programm());
    m_anzeige->MeldungAnzeigen(zeile1, zeile2, ms);
}

void Menüfeld::benutzerErmitteln() {
    wexa::benutzerErmitteln(programm());
}

BenutzerFenster* Menüfeld::benutzerFenster() const {
    return m_benutzerFenster;
}

void Menüfeld::BenutzerFensterZeigen() {
    if (!m_benutzerFenster) {
        m_benutzerFenster = new BenutzerFenster(programm(), *this, this);
        m_benutzerFenster->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_benutzerFenster->show();
    m_benutzerFenster->raise();
    m_benutzerFenster->activateWindow();
}

void Menüfeld::timerAnhalten() {
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->stop();
}

void Menüfeld::timerStarten() {
    for (QTimer* t : {&Timer1, &Timer2, &Timer4, &Timer5})
        t->start();
}

void Menüfeld::schließen(int modus) {
    if (!m_ablauf || programmEndet()) return;
    // After the system accepted to power off or log off, its termination
    // request is the session ending, not a user killing the program.
    if (modus == static_cast<int>(Schließmodus::Taskmanager) && m_tray && m_tray->befehle().sitzungEndet())
        modus = static_cast<int>(Schließmodus::Sitzungsende);
    int cancel = 0;
    m_ablauf->Form_QueryUnload(cancel, modus);
}

void Menüfeld::trayEinrichten(plattform::Traydienste dienste) {
    if (!m_ablauf || m_tray) return;
    m_tray = std::make_unique<Trayschale>(programm(), *this, *m_ablauf, dienste,
                                          Hauptzeitgeber{Timer1, Timer2, Timer4, Timer5}, Timer3);
    Menüanbindung& a = m_tray->anbindung();
    a.BenutzerFensterZeigen = [this] { BenutzerFensterZeigen(); };
    a.LaufzeitNeuStarten = [this] { m_status->laufzeitNeuStarten(); };
    a.Timer2Einmal = [this] { m_status->Timer2_AußerTakt(); };
    a.Schließen = [this](int modus) { schließen(modus); };
    a.MultiKopFensterUmschalten = [this] { MultiKopieren_Click(); };
    a.TastenSenden = [this](const QString& folge) { tastenSenden(folge); };
    a.Taskleiste = [this](bool zeigen) {
        if (zeigen) {
            setWindowTitle(programm().menü.formTitel);
            showMinimized();
        } else {
            hide();
        }
    };
}

void Menüfeld::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !isMinimized()) showMinimized();
}

void Menüfeld::trayIconErstellen() {
    if (m_tray) m_tray->steuerung().erstellen();
}

void Menüfeld::trayIconEntfernen() {
    if (m_tray) m_tray->steuerung().entfernen();
}

void Menüfeld::IconFarbe(const QString& farbe) {
    Hauptform::IconFarbe(m_tray ? m_tray->steuerung().IconFarbe(farbe) : farbe);
}

void Menüfeld::toolTipAktualisieren() {
    if (m_tray) m_tray->steuerung().toolTipAktualisieren();
}

void Menüfeld::menüBeschriften(const QString& name, const QString& text) {
    Hauptform::menüBeschriften(name, text);
    if (m_tray) m_tray->baum().setzeText(name, text);
}

void Menüfeld::autostartPrüfen() {
    if (m_tray) m_tray->befehle().autostartPrüfen();
}

QString Menüfeld::Verbindungsart() {
    return m_tray ? m_tray->befehle().Verbindungsart() : QString();
}

void Menüfeld::ResSparenAkt(bool an) {
    if (m_tray) m_tray->steuerung().ResSparenAkt(an);
}

bool Menüfeld::halelujaFarbe(int rot, int grün, int blau) {
    HalelujaFenster* fenster = m_tray ? m_tray->befehle().halelujaFenster() : nullptr;
    if (!fenster) return false;
    fenster->farbeSetzen(QColor(rot, grün, blau));
    return true;
}

void Menüfeld::mnAnimiertesIcon_Click() {
    if (m_tray)
        m_tray->befehle().mnAnimiertesIcon_Click();
    else
        Hauptform::mnAnimiertesIcon_Click();
}

void Menüfeld::ResSparen_Click() {
    if (m_tray)
        m_tray->befehle().ResSparen_Click();
    else
        Hauptform::ResSparen_Click();
}

void Menüfeld::LetzteTasten_Click() {
    if (m_tray)
        m_tray->befehle().LetzteTasten_Click();
    else
        Hauptform::LetzteTasten_Click();
}

void Menüfeld::AlleMenüpunkte_Click() {
    if (m_tray)
        m_tray->befehle().AlleMenüpunkte_Click();
    else
        Hauptform::AlleMenüpunkte_Click();
}

void Menüfeld::tastaturEinrichten(plattform::Tastaturdienste dienste) {
    if (m_tastatur) return;
    m_tastatur = std::make_unique<TastaturTeil>(*this, dienste, &Timer4);
    m_tastatur->wache.befehlstabelleFüllen();
    connect(&Timer4, &QTimer::timeout, this, [this] { m_tastatur->wache.Timer4_Timer(); });
}

void Menüfeld::befehlstabelleFüllen() {
    if (m_tastatur) m_tastatur->wache.befehlstabelleFüllen();
}

void Menüfeld::IntelliWexa_Click() {
    if (m_tastatur)
        m_tastatur->wache.IntelliWexa_Click();
    else if (!programm().intelliWexaVomStart)
        programm().menü.IntelliWexa = !programm().menü.IntelliWexa;
}

void Menüfeld::Screensvr_Click() {
    if (m_tray) m_tray->befehle().Screensvr_Click();
}

void Menüfeld::Ausschalt_Click() {
    if (m_tray) m_tray->befehle().Ausschalt_Click();
}

void Menüfeld::MultiKopieren_Click() {
    if (m_tastatur) m_tastatur->MultiKopieren_Click();
}

bool Menüfeld::tastenSenden(const QString& folge) {
    return m_tastatur && m_tastatur->dienste.sender.SendKeys(folge, true);
}

// The time tools' handlers keep the base class's check marks and then do
// their part; without the time tools set up, only the check marks change.
void Menüfeld::zeitEinrichten(plattform::Zeitdienste dienste) {
    if (m_zeit) return;
    m_zeit = std::make_unique<zeit::Zeitfunktionen>(
        programm(), *this, dienste, [this] { schließen(static_cast<int>(Schließmodus::Programmcode)); });
    if (!m_tray) return;
    // The menu's time items. The check marks belong to the handlers: Qt's own
    // toggle is undone first, and the menu shows the state afterwards.
    Menübaum& baum = m_tray->baum();
    const std::pair<const char*, void (Menüfeld::*)()> punkte[] = {
        {"Countdown", &Menüfeld::Countdown_Click},
        {"Stoppuhr", &Menüfeld::Stoppuhr_Click},
        {"WeckDeaktivieren", &Menüfeld::WeckDeaktivieren_Click},
        {"WeckEinstell", &Menüfeld::WeckEinstell_Click},
        {"VorQMT", &Menüfeld::VorQMT_Click},
        {"WeckZeiten", &Menüfeld::WeckZeiten_Click},
    };
    for (const auto& [name, handler] : punkte) {
        QAction* a = baum.punkt(QString::fromUtf8(name));
        if (!a) continue;
        connect(a, &QAction::triggered, this, [this, a, handler = handler] {
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            (this->*handler)();
            m_tray->baum().abgleichen(programm());
        });
    }
    // "Countdown" is checked while its window is meant to be seen.
    if (QAction* a = baum.punkt(QStringLiteral("Countdown"))) {
        a->setCheckable(true);
        m_zeit->countdownHäkchenGeändert = [a](bool an) { a->setChecked(an); };
    }
}

void Menüfeld::weckerAktivieren() {
    // Arming checks the boxes first; only a good alarm time changes the mode.
    if (m_zeit)
        m_zeit->weckerAktivieren();
    else
        Hauptform::weckerAktivieren();
}

void Menüfeld::WeckDeaktivieren_Click() {
    Hauptform::WeckDeaktivieren_Click();
    if (m_zeit) m_zeit->WeckDeaktivieren_Click();
}

void Menüfeld::VorQMT_Click() {
    Hauptform::VorQMT_Click();
    if (m_zeit) m_zeit->VorQMT_Click();
}

void Menüfeld::erinnerungenPrüfen() {
    if (m_zeit) m_zeit->erinnerungenPrüfen();
}

void Menüfeld::weckfensterUhrzeit(const QString& uhrzeit) {
    if (m_zeit) m_zeit->weckfensterUhrzeit(uhrzeit);
}

void Menüfeld::Countdown_Click() {
    if (m_zeit) m_zeit->Countdown_Click();
}

void Menüfeld::WeckEinstell_Click() {
    if (m_zeit) m_zeit->WeckEinstell_Click();
}

void Menüfeld::WeckZeiten_Click() {
    if (m_zeit) m_zeit->WeckZeiten_Click();
}

void Menüfeld::Stoppuhr_Click() {
    if (m_zeit) m_zeit->Stoppuhr_Click();
}

void Menüfeld::countdownZeigen() {
    if (m_zeit) m_zeit->countdownZeigen();
}

} // namespace wexa::shell
