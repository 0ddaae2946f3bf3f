/*
 * The countdown window: a large time label over a shadow label, a hidden settings panel, and the
 * Countdown it owns, which drives the window through the Countdownansicht calls. Mouse releases on
 * the time and on the panel entries all pass through one event filter. The filter sends clicks to
 * the countdown or to the window's own toggles, and it also does the hover colouring. Positions
 * and sizes reach the countdown's helpers in twips and come back in pixels, converted with
 * twipsProPixel. A close is refused while the countdown waits for an answer; otherwise the
 * countdown receives the window's position.
 */
#include "CountdownFenster.h"

#include "Farbwert.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace wexa::zeit {

namespace {

// Fixed window size; every label rectangle below is derived from it.
constexpr QSize fenstergröße(440, 230);
// Zeit2 sits this far right and down of Zeit, so it shows as a shadow behind the digits.
constexpr QPoint schattenVersatz(4, 4);
constexpr qint32 gelb = 65535;        // an entry under the mouse
constexpr qint32 hellgrau = 14737632; // the entries otherwise

// Pixel sizes become twips, the unit the countdown's placement helpers compare in.
QSize twips(QSize pixel) {
    return pixel * twipsProPixel;
}

// A child's Window colour is only painted when autoFillBackground is on, so both are set together.
void hintergrund(QWidget& w, const QColor& farbe) {
    QPalette p = w.palette();
    p.setColor(QPalette::Window, farbe);
    w.setPalette(p);
    w.setAutoFillBackground(true);
}

void schriftfarbe(QLabel& l, const QColor& farbe) {
    QPalette p = l.palette();
    p.setColor(QPalette::WindowText, farbe);
    l.setPalette(p);
}

} // namespace

// m_schriften reads the installed families once; each redraw chooses the digit font from this
// list.
CountdownFenster::CountdownFenster(Programm& p, Hauptform& f, plattform::Zeitdienste dienste,
                                   std::function<void(float)> runterfahren, QWidget* parent)
    : QWidget(parent, Qt::Window), Zeit2(this), Zeit(this), Label1(this),
      frm_Einstellungen(QStringLiteral("Einstellungen:"), this),
      Cd_Vordergrund(QStringLiteral("Immer im Vordergrund")),
      RunterfahrenAkt(QStringLiteral("PC nach Ablauf runterfahren")),
      Cd_SSaverAkt(QStringLiteral("Bildschirmschoner zulassen")),
      ZeitBinär(QStringLiteral("Binäre Zeitanzeige")), ZeitNormal(QStringLiteral("Normale Zeitanzeige")),
      CountdownÄndern(QStringLiteral("Zielzeit ändern")), SchriftFarbe(QStringLiteral("Schriftfarbe ändern")),
      HintergrundFarbe(QStringLiteral("Hintergrundfarbe ändern")), Label4(QStringLiteral("X")), m_p(p),
      m_f(f), m_countdown(p, f, dienste, *this, std::move(runterfahren)),
      m_schriften(QFontDatabase::families()) {
    setObjectName(QStringLiteral("CountdownFenster"));
    setWindowTitle(m_countdown.titel(true));
    setFixedSize(fenstergröße);
    // An accepted close deletes the window, and with it the Countdown member.
    setAttribute(Qt::WA_DeleteOnClose);

    // Each child gets its member name as object name, so findChild can locate it by that name.
    const std::pair<QWidget*, const char*> namen[] = {
        {&Zeit, "Zeit"},
        {&Zeit2, "Zeit2"},
        {&Label1, "Label1"},
        {&frm_Einstellungen, "frm_Einstellungen"},
        {&Cd_Vordergrund, "Cd_Vordergrund"},
        {&RunterfahrenAkt, "RunterfahrenAkt"},
        {&Cd_SSaverAkt, "Cd_SSaverAkt"},
        {&ZeitBinär, "ZeitBinär"},
        {&ZeitNormal, "ZeitNormal"},
        {&CountdownÄndern, "CountdownÄndern"},
        {&SchriftFarbe, "SchriftFarbe"},
        {&HintergrundFarbe, "HintergrundFarbe"},
        {&Label4, "Label4"},
    };
    for (const auto& [w, name] : namen)
        w->setObjectName(QString::fromUtf8(name));

    Label1.setGeometry(10, 6, fenstergröße.width() - 20, 22);
    // The time fills the rest of the window: 420 × 184 px starting at (10, 36).
    const QRect zeitFläche(10, 36, fenstergröße.width() - 20, fenstergröße.height() - 46);
    Zeit.setGeometry(zeitFläche);
    // The shadow covers the same area moved by the offset, starting at (14, 40).
    Zeit2.setGeometry(zeitFläche.translated(schattenVersatz));
    for (QLabel* l : {&Zeit, &Zeit2})
        l->setAlignment(Qt::AlignCenter);
    // Zeit2 goes behind Zeit, so the shadow never covers the digits.
    Zeit2.lower();
    Zeit.setToolTip(QStringLiteral("Rechtsklick für Einstellungen, Linksklick für Undercovermodus"));
    Label1.setText(m_countdown.label1());

    // Switches on the left, actions on the right: the panel fits the window.
    auto* tafel = new QGridLayout(&frm_Einstellungen);
    tafel->setContentsMargins(6, 2, 6, 6);
    tafel->setVerticalSpacing(3);
    Label4.setAlignment(Qt::AlignRight);
    // Row 0 holds only the "X" that hides the panel.
    tafel->addWidget(&Label4, 0, 1, Qt::AlignRight);
    int zeile = 1;
    for (QCheckBox* c : {&Cd_Vordergrund, &RunterfahrenAkt, &Cd_SSaverAkt})
        tafel->addWidget(c, zeile++, 0);
    // The action labels restart at row 1, beside the check boxes.
    zeile = 1;
    for (QLabel* l : {&ZeitBinär, &ZeitNormal, &CountdownÄndern, &SchriftFarbe, &HintergrundFarbe})
        tafel->addWidget(l, zeile++, 1);
    // The panel is placed by move, not by a parent layout, so its size is fixed here;
    // einstellungenPlatz later reads this size.
    frm_Einstellungen.adjustSize();
    // The panel gets its own copy of the default window colour. farbenAnwenden later recolours
    // only the window, so the panel keeps this colour, and Leave restores the check boxes to it.
    hintergrund(frm_Einstellungen, palette().color(QPalette::Window));
    for (QLabel* l : {&ZeitBinär, &ZeitNormal, &CountdownÄndern, &SchriftFarbe, &HintergrundFarbe, &Label4}) {
        hintergrund(*l, farbeAusWert(hellgrau));
        l->setCursor(Qt::PointingHandCursor);
    }
    frm_Einstellungen.hide();

    // clicked fires only on user clicks, and the new checked state is already set when the handler
    // reads it.
    connect(&Cd_Vordergrund, &QCheckBox::clicked, this, [this] { Cd_Vordergrund_Click(); });
    connect(&RunterfahrenAkt, &QCheckBox::clicked, this,
            [this] { m_countdown.RunterfahrenAkt_Click(RunterfahrenAkt.isChecked()); });
    connect(&Cd_SSaverAkt, &QCheckBox::clicked, this,
            [this] { m_countdown.Cd_SSaverAkt_Click(Cd_SSaverAkt.isChecked()); });

    // The default chooser: an invalid colour means the dialog was cancelled, otherwise the colour
    // becomes a stored number.
    farbwahl = [this](qint32 anfang, const QString& titel) -> std::optional<qint32> {
        const QColor farbe = QColorDialog::getColor(farbeAusWert(anfang), this, titel);
        if (!farbe.isValid()) return std::nullopt;
        return wertAusFarbe(farbe);
    };

    // Label1 and Zeit2 are not watched, so clicks and hovering on them do nothing here.
    for (QWidget* w : std::initializer_list<QWidget*>{
             &Zeit, &frm_Einstellungen, &Cd_Vordergrund, &RunterfahrenAkt, &Cd_SSaverAkt, &ZeitBinär,
             &ZeitNormal, &CountdownÄndern, &SchriftFarbe, &HintergrundFarbe, &Label4})
        w->installEventFilter(this);
    // Colours and texts are complete before the first zeigen.
    farbenAnwenden();
    neuZeichnen();
}

// frameGeometry includes the border and title bar, so the placement checks cover the whole window.
QSize CountdownFenster::fensterTwips() const {
    return twips(frameGeometry().size());
}

void CountdownFenster::positionieren() {
    // Falls back to the primary screen, and without any screen to a 1024 × 768 area.
    QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect fläche = bildschirm ? bildschirm->geometry() : QRect(0, 0, 1024, 768);
    const QString gespeichert = m_p.einstellungen.cdPosition;
    if (!gespeichert.isEmpty()) {
        if (const auto platz = gespeichertePosition(gespeichert, twips(fläche.size()), fensterTwips())) {
            // The twips result is scaled back to pixels and offset by the screen's top-left
            // corner.
            move(fläche.topLeft() + *platz / twipsProPixel);
            return;
        }
        // A malformed or off-screen value is logged, and the window is centred instead.
        m_p.FehlerLog(
            0, {}, QStringLiteral("Countdownposition fehlerhaft geladen (") + gespeichert + QLatin1Char(')'));
    }
    move(fläche.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void CountdownFenster::zeigen() {
    farbenAnwenden();
    // The window is placed only on the first show; later shows keep wherever the user moved it.
    if (!m_platziert) {
        positionieren();
        m_platziert = true;
    }
    show();
    raise();
}

void CountdownFenster::farbenAnwenden() {
    const auto& e = m_p.einstellungen;
    hintergrund(*this, farbeAusWert(e.cdHintergrund));
    schriftfarbe(Zeit, farbeAusWert(e.cdSchrift));
    schriftfarbe(Zeit2, farbeAusWert(e.cdSchatten));
}

void CountdownFenster::neuZeichnen() {
    QFont schrift(schriftfamilie(m_countdown.schrift(), m_schriften));
    schrift.setStyleHint(QFont::SansSerif);
    // The binary display has 17 marks, so it needs the smaller size to fit the 420 px width.
    schrift.setPixelSize(m_countdown.binär() ? 56 : 96);
    schrift.setBold(true);
    // Both labels get the same font and text, so the shadow matches the digits exactly.
    for (QLabel* l : {&Zeit, &Zeit2}) {
        l->setFont(schrift);
        l->setText(m_countdown.zeitText());
    }
    Label1.setText(m_countdown.label1());
    // A minimised window passes false, and the countdown then returns the display text as caption.
    setWindowTitle(m_countdown.titel(!(windowState() & Qt::WindowMinimized)));
    // The blockers hold until the function ends, so setting the marks from the countdown is not
    // taken as a user change.
    const QSignalBlocker a(RunterfahrenAkt), b(Cd_SSaverAkt);
    RunterfahrenAkt.setChecked(m_countdown.RunterfahrenAkt());
    Cd_SSaverAkt.setChecked(m_countdown.Cd_SSaverAkt());
}

// setWindowFlags hides the window and can move it, so the geometry is saved before and restored
// after, then the window is shown again.
void CountdownFenster::rahmen(Qt::WindowFlags flags) {
    const QRect vorher = geometry();
    setWindowFlags(flags);
    setGeometry(vorher);
    show();
}

void CountdownFenster::Cd_Vordergrund_Click() {
    rahmen(windowFlags().setFlag(Qt::WindowStaysOnTopHint, Cd_Vordergrund.isChecked()));
}

void CountdownFenster::undercoverUmschalten() {
    m_undercover = !m_undercover;
    rahmen(windowFlags().setFlag(Qt::FramelessWindowHint, m_undercover));
    // In undercover only the time remains; Label1 comes back with the frame.
    Label1.setVisible(!m_undercover);
    if (m_undercover)
        m_f.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("Undercover"), 2000);
    else
        m_f.MeldungAnzeigen(QStringLiteral("Countdown"), QStringLiteral("sichtbar"), 1000);
}

void CountdownFenster::Zeit_MouseUp(Qt::MouseButton knopf, QPoint punkt) {
    if (knopf == Qt::LeftButton) {
        // A left click first closes an open panel; it switches undercover only when no panel is
        // open.
        if (frm_Einstellungen.isVisible())
            frm_Einstellungen.hide();
        else
            undercoverUmschalten();
    } else if (knopf == Qt::RightButton) {
        frm_Einstellungen.hide();
        // The limits are the whole window's size, border included, so the
        // margin keeps the panel clear of the bottom edge under a title bar.
        const QPoint platz = einstellungenPlatz(punkt * twipsProPixel, twips(frm_Einstellungen.size()),
                                                fensterTwips(), !m_undercover);
        // The twips result comes back to pixels; the panel is a child, so this is a window
        // coordinate.
        frm_Einstellungen.move(platz / twipsProPixel);
        frm_Einstellungen.raise();
        frm_Einstellungen.show();
    }
}

void CountdownFenster::closeEvent(QCloseEvent* ereignis) {
    // A step that waits for an answer finishes first (and may close the window itself).
    if (m_countdown.fragtGerade()) {
        ereignis->ignore();
        return;
    }
    // A window that was never shown has no position worth storing, so nothing is passed then.
    std::optional<QPoint> platz;
    if (m_platziert) platz = frameGeometry().topLeft() * twipsProPixel;
    m_countdown.beimSchließen(platz);
    ereignis->accept();
}

void CountdownFenster::changeEvent(QEvent* ereignis) {
    // The caption depends on the minimised state, so each state change redraws it.
    if (ereignis->type() == QEvent::WindowStateChange) neuZeichnen();
    QWidget::changeEvent(ereignis);
}

bool CountdownFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    switch (ereignis->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* maus = static_cast<QMouseEvent*>(ereignis);
        if (objekt == &Zeit) {
            // The point is mapped to window coordinates, and returning true ends the release here.
            Zeit_MouseUp(maus->button(), Zeit.mapTo(this, maus->position().toPoint()));
            return true;
        }
        // Only a left release counts on the panel entries; other buttons go on to the base filter.
        if (maus->button() != Qt::LeftButton) break;
        if (objekt == &ZeitBinär)
            m_countdown.ZeitBinär_Click();
        else if (objekt == &ZeitNormal)
            m_countdown.ZeitNormal_Click();
        else if (objekt == &CountdownÄndern)
            m_countdown.CountdownÄndern_Click();
        else if (objekt == &SchriftFarbe)
            m_countdown.SchriftFarbe_Click(farbwahl);
        else if (objekt == &HintergrundFarbe)
            m_countdown.HintergrundFarbe_Click(farbwahl);
        else if (objekt == &Label4)
            frm_Einstellungen.hide();
        break;
    }
    // An entry under the mouse is highlighted; leaving it puts back the
    // panel's look (grey entries, check boxes in the panel's colour).
    case QEvent::Enter:
        // Entries and check boxes turn yellow; the time and the panel itself never change colour.
        if (objekt != &Zeit && objekt != &frm_Einstellungen)
            hintergrund(*static_cast<QWidget*>(objekt), farbeAusWert(gelb));
        break;
    case QEvent::Leave:
        // Check boxes go back to the panel's colour, labels to grey.
        if (qobject_cast<QCheckBox*>(objekt))
            hintergrund(*static_cast<QWidget*>(objekt), frm_Einstellungen.palette().color(QPalette::Window));
        else if (objekt != &Zeit && objekt != &frm_Einstellungen)
            hintergrund(*static_cast<QWidget*>(objekt), farbeAusWert(hellgrau));
        break;
    default:
        break;
    }
    // Apart from the time's release, every event continues to normal handling.
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace wexa::zeit
