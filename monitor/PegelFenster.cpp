/*
 * Builds the load meter window and drives it. A QTimer calls Timer1_Timer, which asks the embedded
 * Pegelmesser for one tick and copies its captions into the labels, the bar and, while minimised,
 * the window title. The menu under Label4 sets the messer's output and bar flags and changes the
 * port, and the scroll bar sets the timer interval. The window claims its base address on
 * construction and releases that same address when destroyed or moved. Pegelfunktionen creates the
 * window on demand from two registered actions and drops it through the close callback, so each
 * reopening starts from the constructed state.
 */
#include "PegelFenster.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "lpt/Freigabe.h"
#include "platform/Portzugang.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>

namespace wexa::monitor {

namespace {
const QString titelAus = QStringLiteral("CPU-Auslastung (AUS)");
const QString titelEin = QStringLiteral("CPU-Auslastung (EIN)");
} // namespace

PegelFenster::PegelFenster(Programm& p, Hauptform& f, clsCPUload& last, plattform::Portzugang& port,
                           std::function<void()> geschlossen)
    : m_p(p), m_f(f), m_port(port), m_messer(p, last, port), m_geschlossen(std::move(geschlossen)),
      m_basis(p.einstellungen.datenport) {
    setObjectName(QStringLiteral("PegelTester"));
    setWindowTitle(QStringLiteral("CPU-Auslastung  (AUS)"));
    auto* raster = new QGridLayout(this);

    m_anAus = new QPushButton(QStringLiteral("Aktivieren"), this);
    m_anAus->setObjectName(QStringLiteral("AnAus"));
    m_anAus->setToolTip(QStringLiteral("Ein/Ausschalten der Auslastungs-Anzeige"));
    auto* label1 = new QLabel(QStringLiteral("Auslastung:"), this);
    m_auslastung = new QLabel(QStringLiteral("0%"), this);
    m_auslastung->setObjectName(QStringLiteral("Auslastung"));
    m_auslastung->setToolTip(QStringLiteral("Zeigt die momentane Auslatung  in % an"));
    m_balken = new QProgressBar(this);
    m_balken->setObjectName(QStringLiteral("ProgressBar1"));
    m_balken->setRange(0, 100);
    m_balken->setValue(0);
    auto* label2 = new QLabel(QStringLiteral("LED-Pegel:"), this);
    m_leds = new QLabel(QStringLiteral("0"), this);
    m_leds->setObjectName(QStringLiteral("LEDs"));
    m_leds->setToolTip(QStringLiteral("Gibt an, wieviele LEDs am LPT1-Adapter leuchten"));
    m_offset = new QLabel(QStringLiteral("Offset = 0"), this);
    m_offset->setObjectName(QStringLiteral("OffsetAnzeige"));
    m_offset->installEventFilter(this);
    m_volllast = new QPushButton(QStringLiteral("100% erzeugen"), this);
    m_volllast->setObjectName(QStringLiteral("VolllastKnopf"));
    m_scroll = new QScrollBar(Qt::Horizontal, this);
    m_scroll->setObjectName(QStringLiteral("HScroll2"));
    m_scroll->setRange(1, 5);
    // Position 4 matches the 100 ms interval and caption set below; valueChanged is connected only
    // later, so this value does not reach the timer.
    m_scroll->setValue(4);
    m_speed = new QLabel(QStringLiteral("Aktualisierungsgeschwindigkeit: 100ms"), this);
    m_speed->setObjectName(QStringLiteral("Speed"));
    m_speed->setToolTip(
        QStringLiteral("Bei geringer Prozessorleistung eine langsamere Geschwindigkeit wählen"));
    m_watchdog = new QLabel(QStringLiteral("."), this);
    m_watchdog->setObjectName(QStringLiteral("WatchdogPunkt"));
    m_watchdog->setToolTip(QStringLiteral("PC läuft stabil."));
    m_label3 = new QLabel(QStringLiteral("Doppel- klick mich"), this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setToolTip(
        QStringLiteral("Doppelklicken minimiert das Fenster und zeigt die Auslastung in der Taskleiste an"));
    m_label3->installEventFilter(this);
    m_label4 = new QLabel(QStringLiteral("Einstellungen"), this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->installEventFilter(this);

    raster->addWidget(m_anAus, 0, 0);
    raster->addWidget(m_volllast, 0, 1);
    raster->addWidget(label1, 1, 0);
    raster->addWidget(m_auslastung, 1, 1);
    raster->addWidget(m_balken, 2, 0, 1, 2);
    raster->addWidget(label2, 3, 0);
    raster->addWidget(m_leds, 3, 1);
    raster->addWidget(m_offset, 4, 0);
    raster->addWidget(m_watchdog, 4, 1);
    raster->addWidget(m_scroll, 5, 0, 1, 2);
    raster->addWidget(m_speed, 6, 0, 1, 2);
    raster->addWidget(m_label3, 7, 0);
    raster->addWidget(m_label4, 7, 1);

    // The settings menu, shown as a pop-up from Label4.
    m_menü = new QMenu(QStringLiteral("Einstellungen"), this);
    m_menü->setObjectName(QStringLiteral("UnterEinstellungen"));
    m_ausgabeAkt = m_menü->addAction(QStringLiteral("Ausgabe aktivieren"));
    m_ausgabeAkt->setObjectName(QStringLiteral("AusgabeAkt"));
    m_ausgabeAkt->setCheckable(true);
    m_portÄndern = m_menü->addAction(QStringLiteral("Port ändern (%1)").arg(m_basis));
    m_portÄndern->setObjectName(QStringLiteral("PortÄndern"));
    m_bargraph = m_menü->addAction(QStringLiteral("Bargraph-Ausgabe"));
    m_bargraph->setObjectName(QStringLiteral("Bargraph"));
    m_bargraph->setCheckable(true);
    m_menü->addSeparator();
    QAction* minimierenPunkt = m_menü->addAction(QStringLiteral("Minimieren"));
    QAction* schließenPunkt = m_menü->addAction(QStringLiteral("Schließen"));

    connect(m_anAus, &QPushButton::clicked, this, &PegelFenster::AnAus_Click);
    connect(m_volllast, &QPushButton::clicked, this, &PegelFenster::VolllastKnopf_Click);
    // Each move maps the position through aktualisierung to interval and caption, e.g. position 1
    // gives 2000 ms.
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int pos) {
        const Aktualisierung a = aktualisierung(pos);
        m_timer.setInterval(a.ms);
        m_speed->setText(a.text);
    });
    // The menu checks feed the messer directly; nothing reaches the port until the next load
    // change.
    connect(m_ausgabeAkt, &QAction::toggled, this, [this](bool an) { m_messer.ausgabeAkt = an; });
    connect(m_bargraph, &QAction::toggled, this, [this](bool an) { m_messer.bargraph = an; });
    connect(m_portÄndern, &QAction::triggered, this, &PegelFenster::PortÄndern_Click);
    connect(minimierenPunkt, &QAction::triggered, this, &PegelFenster::minimieren);
    connect(schließenPunkt, &QAction::triggered, this, &QWidget::close);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &PegelFenster::Timer1_Timer);

    // The address claimed here is the one the destructor and PortÄndern_Click release, so m_basis
    // must change only between a release and a claim.
    m_port.beanspruchen(m_basis);
    m_messer.nullAusgeben();
}

PegelFenster::~PegelFenster() {
    m_port.freigeben(m_basis);
}

void PegelFenster::AnAus_Click() {
    const bool an = !m_messer.misst();
    m_messer.setMessen(an);
    if (an) {
        m_anAus->setText(QStringLiteral("Deaktivieren"));
        setWindowTitle(titelEin);
        m_timer.start();
    } else {
        m_anAus->setText(QStringLiteral("Aktivieren"));
        setWindowTitle(titelAus);
        m_timer.stop();
        m_auslastung->setText(QStringLiteral("0%"));
        // Kept in step with the label so a later minimise titles the window "CPU: 0%".
        m_lastText = m_auslastung->text();
        m_leds->setText(QStringLiteral("0"));
        m_balken->setValue(0);
    }
    m_anAus->setStyleSheet(an ? QStringLiteral("background-color: #c8f0c8;") : QString());
}

void PegelFenster::Timer1_Timer() {
    // While Programm reports itself busy the whole tick is skipped: no reading, no port write, no
    // caption change.
    if (m_p.beschäftigt) return;
    const bool minimiert = isMinimized();
    // Nobody sees the dot or the bar of a minimised window: no relayout, no repaint.
    if (!minimiert) m_watchdog->setVisible(!m_watchdog->isVisible());
    const Pegelmesser::Anzeige a = m_messer.tick();
    m_offset->setToolTip(a.offsetTip);
    m_lastText = a.text;
    m_auslastung->setText(a.text);
    if (!minimiert) m_balken->setValue(a.balken);
    if (a.rot != m_rot) {
        // Restyling is costly; only when the colour really changes.
        m_rot = a.rot;
        QFont schrift = m_auslastung->font();
        schrift.setBold(a.rot);
        m_auslastung->setFont(schrift);
        m_auslastung->setStyleSheet(a.rot ? QStringLiteral("color: red;") : QString());
    }
    m_leds->setText(QString::number(a.leds));
    // The title is set only when its text differs, so it stays "CPU: 57%" across ticks at 57 %.
    if (minimiert && windowTitle() != QStringLiteral("CPU: ") + a.text)
        setWindowTitle(QStringLiteral("CPU: ") + a.text);
}

void PegelFenster::VolllastKnopf_Click() {
    m_volllast->setStyleSheet(QStringLiteral("background-color: #f0c8c8;"));
    // The button is tinted only while volllast reads the raw load; the labels catch up on the next
    // tick, and only the offset tooltip is refreshed here.
    const qint16 roh = m_messer.volllast();
    Q_UNUSED(roh);
    m_offset->setToolTip(QStringLiteral("Offset = %1").arg(m_p.cpuOffset));
    m_volllast->setStyleSheet(QString());
}

void PegelFenster::OffsetAnzeige_Click() {
    // Reached by releasing the mouse on the offset label, through eventFilter.
    m_messer.offsetZurücksetzen();
    m_offset->setToolTip(QStringLiteral("Offset = 0, wurde zurückgesetzt"));
}

void PegelFenster::PortÄndern_Click() {
    const auto neu = lpt::portÄndernPegel(m_p);
    // An empty result means no new address was chosen; the old claim stays.
    if (!neu) return;
    // Release, store, claim in this order, so the old address is never left claimed and the
    // setting, m_basis and the claim name the same address.
    m_port.freigeben(m_basis);
    m_p.einstellungen.datenport = *neu;
    m_basis = *neu;
    m_port.beanspruchen(m_basis);
    // Clears the messer's reported flag so a failure at the new address is reported once again.
    m_messer.adresseGeändert();
    m_portÄndern->setText(QStringLiteral("Port ändern (%1)").arg(m_basis));
}

void PegelFenster::minimieren() {
    showMinimized();
}

void PegelFenster::programmEndet() {
    // Set first so that a close that follows skips the notification, the zero write there and the
    // callback that would store the meter as off.
    m_programmEnde = true;
    m_timer.stop();
    m_messer.nullAusgeben();
}

void PegelFenster::closeEvent(QCloseEvent* e) {
    // Stopped first so no tick writes to the port after the zero below.
    m_timer.stop();
    if (!m_programmEnde) {
        m_f.MeldungAnzeigen(QStringLiteral("CPU-Auslastung"), QStringLiteral("geschlossen"), 1000);
        m_messer.nullAusgeben();
        // For windows made by Pegelfunktionen this clears cpuLastAn and schedules the window's
        // deletion.
        if (m_geschlossen) m_geschlossen();
    }
    e->accept();
}

void PegelFenster::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange) {
        // Minimising shows the last load in the title; restoring while measuring puts back the on
        // title.
        if (isMinimized())
            setWindowTitle(QStringLiteral("CPU: ") + m_lastText);
        else if (m_messer.misst())
            setWindowTitle(titelEin);
    }
    QWidget::changeEvent(e);
}

bool PegelFenster::eventFilter(QObject* o, QEvent* e) {
    if (o == m_offset && e->type() == QEvent::MouseButtonRelease) {
        OffsetAnzeige_Click();
        // Returning true consumes the event, so the label itself sees none of these clicks.
        return true;
    }
    if (o == m_label3 && e->type() == QEvent::MouseButtonDblClick) {
        minimieren();
        return true;
    }
    if (o == m_label4 && e->type() == QEvent::MouseButtonRelease) {
        // Opens the menu just under the label, its bottom-left corner mapped to screen
        // coordinates.
        m_menü->popup(m_label4->mapToGlobal(m_label4->rect().bottomLeft()));
        return true;
    }
    return QWidget::eventFilter(o, e);
}

void PegelFenster::mouseDoubleClickEvent(QMouseEvent* e) {
    // A double-click on the window's own background minimises just like one on Label3.
    minimieren();
    e->accept();
}

Pegelfunktionen::Pegelfunktionen(Programm& p, Hauptform& f, clsCPUload& last, plattform::Portzugang& port)
    : m_p(p), m_f(f), m_last(last), m_port(port), m_anmeldung(p.aktionen) {
    // Both actions report cpuLastAn as their state; the first toggles the window, the second
    // switches it on.
    m_anmeldung.registrieren(
        QStringLiteral("CPU_Last_Anz"), [this] { CPU_Last_Anz_Click(); },
        [this] { return m_p.einstellungen.cpuLastAn; });
    // A stored "on" brings the meter up measuring and minimised, without the
    // notification.
    m_anmeldung.registrieren(
        QStringLiteral("CPU_Last_an"), [this] { cpuLastEinschalten(); },
        [this] { return m_p.einstellungen.cpuLastAn; });
}

Pegelfunktionen::~Pegelfunktionen() {
    if (m_fenster) {
        // The settings were written before: the stored state stays "on".
        m_fenster->programmEndet();
        // Deleting runs ~PegelFenster, which releases the claimed port address.
        delete m_fenster;
    }
}

void Pegelfunktionen::CPU_Last_Anz_Click() {
    bool& an = m_p.einstellungen.cpuLastAn;
    // The setting is flipped before the window is shown or closed, so the close callback finds it
    // already false.
    an = !an;
    PegelTesterZeigen(an);
    m_f.MeldungAnzeigen(QStringLiteral("CPU-Auslastung"),
                        an ? QStringLiteral("geöffnet") : QStringLiteral("geschlossen"), 1000);
}

void Pegelfunktionen::PegelTesterZeigen(bool an) {
    if (an) {
        if (!m_fenster)
            m_fenster = new PegelFenster(m_p, m_f, m_last, m_port, [this] {
                m_p.einstellungen.cpuLastAn = false;
                // Unloaded: the next opening starts from the design state.
                if (m_fenster) m_fenster->deleteLater();
                // With the pointer cleared, the next PegelTesterZeigen(true) builds a new window.
                m_fenster = nullptr;
            });
        m_fenster->show();
        m_fenster->raise();
    } else if (m_fenster) {
        // Closing runs closeEvent, whose callback unloads the window and clears m_fenster.
        m_fenster->close();
    }
}

void Pegelfunktionen::cpuLastEinschalten() {
    m_p.einstellungen.cpuLastAn = true;
    PegelTesterZeigen(true);
    m_p.Warten(100);
    // AnAus_Click toggles, so it is called only while not yet measuring; otherwise a stored on
    // state would stop the meter. m_fenster is checked again after the wait.
    if (m_fenster && !m_fenster->messer().misst()) m_fenster->AnAus_Click();
    if (m_fenster) m_fenster->minimieren();
}

} // namespace wexa::monitor
