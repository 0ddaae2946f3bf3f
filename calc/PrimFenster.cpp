/*
 * Runs a prime check of one typed number from a window. starten reads the input and creates a
 * Primtest, the zero-interval work timer calls arbeiten to run it in slices, and beenden reports
 * the outcome and releases the test. m_test is non-null while a test runs or is being cancelled.
 * m_abbrechen marks a cancel that the next slice or abbrechenSofort completes, and m_liste keeps
 * the divisor lines for a click on the result label. The one-second timer only refreshes the
 * percentage in the title.
 */
#include "PrimFenster.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::rechner {

namespace {

// Colours in the byte layout teilbarkeitFarbe reads: red in the low byte, green in the next, blue
// in the third.
constexpr int rot = 255;
constexpr int grün = 65280;

// Wraps one widget in a titled group box; the box has no parent until the grid layout adds it to
// the window.
QGroupBox* rahmen(const QString& titel, QWidget* inhalt) {
    auto* box = new QGroupBox(titel);
    auto* l = new QVBoxLayout(box);
    l->addWidget(inhalt);
    return box;
}

} // namespace

PrimFenster::PrimFenster(Programm& p, Hauptform& f, std::function<void()> geschlossen, QWidget* eltern)
    : QWidget(eltern, Qt::Window), m_p(p), m_f(f), m_geschlossen(std::move(geschlossen)) {
    setObjectName(QStringLiteral("PRIMfensterV2"));
    setWindowTitle(QStringLiteral("PRIM V2"));

    m_eingabe = new QLineEdit;
    m_eingabe->setObjectName(QStringLiteral("Eingabe"));
    m_eingabe->setToolTip(QStringLiteral(
        "Hier die zu berechnende Zahl eingeben.Je nach CPU ohne Speedmodus ab 100000 zeitaufwändig"));
    m_berechnen = new QPushButton(QStringLiteral("Berechnen"));
    m_berechnen->setObjectName(QStringLiteral("Berechnen"));
    m_berechnen->setToolTip(QStringLiteral("Berechnung starten"));
    m_speed = new QCheckBox(QStringLiteral("Speedmodus"));
    m_speed->setObjectName(QStringLiteral("SpeedModusAkt"));
    m_speed->setToolTip(
        QStringLiteral("Rechnet ca. 20-mal schneller, dafür ohne Statusanzeige und Teilbarkeitszähler"));
    m_teilbarkeit = new QLabel(QStringLiteral("Teilbarkeit"));
    m_teilbarkeit->setObjectName(QStringLiteral("Teilbarkeit"));
    m_teilbarkeit->setCursor(Qt::PointingHandCursor);
    m_teilbarkeit->installEventFilter(this);
    m_dauer = new QLabel;
    m_dauer->setObjectName(QStringLiteral("Dauer"));
    m_statusBar = new QProgressBar;
    m_statusBar->setObjectName(QStringLiteral("StatusBar"));
    m_statusBar->setRange(0, 100);
    m_statusBar->setValue(0);
    m_statusFrame = rahmen(QStringLiteral("Status:"), m_statusBar);
    m_statusFrame->setObjectName(QStringLiteral("StatusFrame"));
    m_label4 = new QLabel(QStringLiteral("  Hinweis!"));
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setToolTip(
        QStringLiteral("Bestandteil von 'Wexa - nützliche Funktionen'. Benutzung auf eigenes "
                       "Risiko! (Gefahr von 'egoistischer' CPU-Nutzung)!"));

    auto* raster = new QGridLayout(this);
    raster->addWidget(rahmen(QStringLiteral("Eingabe:"), m_eingabe), 0, 0, 1, 2);
    raster->addWidget(m_berechnen, 1, 0);
    raster->addWidget(m_speed, 1, 1);
    raster->addWidget(rahmen(QStringLiteral("Ergebnis:"), m_teilbarkeit), 2, 0);
    raster->addWidget(rahmen(QStringLiteral("Rechendauer:"), m_dauer), 2, 1);
    raster->addWidget(m_statusFrame, 3, 0, 1, 2);
    raster->addWidget(m_label4, 4, 1, Qt::AlignRight);

    m_timer1.setInterval(1000);
    connect(&m_timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // With interval 0, arbeiten runs on each pass of the event loop, so the window and the other
    // timers stay responsive between slices.
    m_arbeit.setInterval(0);
    connect(&m_arbeit, &QTimer::timeout, this, [this] { arbeiten(); });
    // Only the user's typing runs the input rules; their own rewrite does not.
    connect(m_eingabe, &QLineEdit::textEdited, this, [this] { Eingabe_Change(); });
    connect(m_eingabe, &QLineEdit::returnPressed, this, [this] { Berechnen_Click(); });
    connect(m_berechnen, &QPushButton::clicked, this, [this] { Berechnen_Click(); });
}

PrimFenster::~PrimFenster() = default;

// Two decimals without grouping, in the program's locale: 12.5 becomes "12,50" where the comma is
// the decimal separator.
QString PrimFenster::prozent(double wert) const {
    QLocale g = m_p.gebietsschema;
    g.setNumberOptions(QLocale::OmitGroupSeparator);
    return g.toString(wert, 'f', 2);
}

// A negative value restores the default palette and turns background filling off. Otherwise the
// background takes its channels from the low, middle and high byte, so 255 gives (255, 0, 0).
void PrimFenster::teilbarkeitFarbe(int farbe) {
    if (farbe < 0) {
        m_teilbarkeit->setAutoFillBackground(false);
        m_teilbarkeit->setPalette(QPalette());
        return;
    }
    QPalette pal = m_teilbarkeit->palette();
    pal.setColor(QPalette::Window, QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF));
    m_teilbarkeit->setPalette(pal);
    m_teilbarkeit->setAutoFillBackground(true);
}

void PrimFenster::Eingabe_Change() {
    m_teilbarkeit->setText(QStringLiteral("Teilbarkeit"));
    teilbarkeitFarbe(-1);
    m_liste.clear();
    const QString hinweis = QStringLiteral("Nur Zahlen!");
    QString t = m_eingabe->text().trimmed();
    // A digit typed in front of the hint replaces it.
    if (t.size() == hinweis.size() + 1 && t.at(0).isDigit() && t.mid(1) == hinweis) t = t.left(1);
    // Any non-digit turns the whole field into the hint, while an empty field stays empty.
    // Example: "12a" becomes "Nur Zahlen!". Typing "5" in front then gives "5Nur Zahlen!", which
    // the step above reduces to "5".
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            t = hinweis;
            break;
        }
    if (t != m_eingabe->text()) m_eingabe->setText(t);
    // The title shows the number in groups of three, e.g. "1234567" as "Zahl: 1.234.567".
    setWindowTitle(t.isEmpty() || t == hinweis ? QStringLiteral("PRIM V2")
                                               : QStringLiteral("Zahl: ") + dreiergruppen(t));
}

void PrimFenster::Berechnen_Click() {
    if (m_test)
        abbrechen();
    else
        starten();
}

// Input below 2 or not all digits stops here with a message in the title. The field is rewritten
// in canonical form, e.g. "007" as "7", before it is locked. The clock is read before the test is
// built, so the duration covers the whole run.
void PrimFenster::starten() {
    const std::optional<std::uint64_t> n = primzahlLesen(m_eingabe->text());
    if (!n) {
        setWindowTitle(QStringLiteral("Zahl zu klein oder ungültig!"));
        return;
    }
    m_eingabe->setText(QString::number(*n));
    m_f.IconFarbe(QStringLiteral("Rot"));
    m_berechnen->setText(QStringLiteral("Abbrechen"));
    setWindowTitle(QStringLiteral("Berechnung läuft...") + prozent(0) + QLatin1Char('%'));
    m_eingabe->setEnabled(false);
    m_statusBar->setValue(0);
    m_statusFrame->setTitle(QStringLiteral("Status:"));
    teilbarkeitFarbe(-1);
    m_abbrechen = false;
    m_timer1.start();
    m_start = m_p.plattform.uhr.QueryPerformanceCounter();
    m_liste.clear();
    m_test = std::make_unique<Primtest>(*n, m_speed->isChecked());
    m_arbeit.start();
}

void PrimFenster::arbeiten() {
    if (!m_test) {
        m_arbeit.stop();
        return;
    }
    // The program is ending: stop without touching anything else.
    if (m_p.beschäftigt) {
        m_arbeit.stop();
        m_timer1.stop();
        m_test.reset();
        return;
    }
    // A cancel marked by abbrechen is completed here, at the next slice.
    if (m_abbrechen) {
        beenden();
        return;
    }
    const bool fertig = m_test->schritt(std::chrono::milliseconds(10));
    // Slow mode shows the running divisor count in red after each slice. Speed mode stops at its
    // first divisor, so there is nothing to count.
    if (!m_test->schnell() && m_test->anzahl() > 0) {
        m_teilbarkeit->setText(QString::number(m_test->anzahl()) + QStringLiteral("-mal teilbar."));
        teilbarkeitFarbe(rot);
    }
    m_statusBar->setValue(static_cast<int>(m_test->fortschritt()));
    if (fertig) beenden();
}

void PrimFenster::Timer1_Timer() {
    if (m_p.beschäftigt || !m_test) return;
    setWindowTitle(QStringLiteral("Berechnung läuft...") + prozent(m_test->fortschritt()) + QLatin1Char('%'));
}

// Only marks the cancel and restores the controls; the test object stays until arbeiten or
// abbrechenSofort calls beenden. The progress is saved here, so the final title shows where the
// cancel came.
void PrimFenster::abbrechen() {
    if (!m_test) return;
    m_abbrechen = true;
    m_abbruchBei = m_test->fortschritt();
    m_timer1.stop();
    m_berechnen->setText(QStringLiteral("Berechnen"));
    m_eingabe->setEnabled(true);
    m_eingabe->setFocus();
    setWindowTitle(QStringLiteral("Abbruch bei ") + prozent(m_abbruchBei) + QLatin1Char('%'));
    m_statusFrame->setTitle(QStringLiteral("Status: Abgebrochen"));
    m_f.IconFarbe(QStringLiteral("Blau"));
}

void PrimFenster::abbrechenSofort() {
    if (!m_test) return;
    abbrechen();
    beenden();
}

// Requires a non-null m_test, which both callers check. The test is copied out before the pointer
// is reset, so läuft() is already false while the results are reported.
void PrimFenster::beenden() {
    m_arbeit.stop();
    m_timer1.stop();
    const Primtest test = *m_test;
    m_test.reset();
    const auto& uhr = m_p.plattform.uhr;
    const double sekunden = static_cast<double>(uhr.QueryPerformanceCounter() - m_start) /
                            static_cast<double>(uhr.QueryPerformanceFrequency());
    QLocale g = m_p.gebietsschema;
    g.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString komma = g.decimalPoint();
    if (test.schnell()) {
        // Four decimals at least, nine at most.
        QString d = g.toString(sekunden, 'f', 9);
        // Example: "0,123400000" loses trailing zeros until four digits follow the separator,
        // giving "0,1234".
        while (d.endsWith(QLatin1Char('0')) && d.size() - d.indexOf(komma) > 5)
            d.chop(1);
        m_dauer->setText(d + QLatin1Char('s'));
        if (test.teiler() != 0) {
            m_teilbarkeit->setText(QStringLiteral("Z.B. durch ") + QString::number(test.teiler()) +
                                   QStringLiteral(" teilbar."));
            teilbarkeitFarbe(rot);
        } else if (!m_abbrechen) {
            m_teilbarkeit->setText(QStringLiteral("Nicht teilbar."));
        }
    } else {
        // Slow mode always reports its count, also when cancelled; in that case the count covers
        // only the candidates tried.
        m_dauer->setText(g.toString(sekunden, 'f', 2) + QLatin1Char('s'));
        m_teilbarkeit->setText(QString::number(test.anzahl()) + QStringLiteral("-mal teilbar."));
    }
    m_liste = test.teilerliste();
    m_eingabe->setEnabled(true);
    m_eingabe->setFocus();
    // The hint is added whenever a divisor was counted; the click shows m_liste.
    if (test.anzahl() > 0) m_teilbarkeit->setText(m_teilbarkeit->text() + QStringLiteral(" [klick]"));
    if (m_abbrechen) {
        // A cancelled test proves nothing: no verdict, the progress stays where it stopped.
        setWindowTitle(QStringLiteral("Abgebrochen bei ") + prozent(m_abbruchBei) + QLatin1Char('%'));
    } else {
        m_statusBar->setValue(100);
        // Example in slow mode: n = 4 finds the divisor 2, so it is no prime. n = 2 and n = 3 have
        // no candidate up to n ÷ 2, so they end with no divisor and are reported as primes.
        if (test.anzahl() > 0) {
            setWindowTitle(QStringLiteral("Keine Primzahl."));
        } else {
            setWindowTitle(QStringLiteral("PRIMZAHL!!!"));
            teilbarkeitFarbe(grün);
        }
    }
    m_abbrechen = false;
    m_berechnen->setText(QStringLiteral("Berechnen"));
    m_f.IconFarbe(QStringLiteral("Blau"));
}

void PrimFenster::Teilbarkeit_Click() {
    if (m_liste.isEmpty()) return;
    m_p.plattform.dialoge.MsgBox(m_liste.join(QLatin1Char('\r')), plattform::vbOKOnly,
                                 QStringLiteral("Teilbarkeiten"));
}

// Cancels any running test before the owner's callback learns that the window is gone.
void PrimFenster::closeEvent(QCloseEvent* e) {
    abbrechenSofort();
    e->accept();
    if (m_geschlossen) m_geschlossen();
}

// Spontaneous hides, such as the user minimising the window, let a test go on.
void PrimFenster::hideEvent(QHideEvent* e) {
    // Hidden by the program (menu, end): no test goes on unseen.
    if (!e->spontaneous()) abbrechenSofort();
    QWidget::hideEvent(e);
}

// QLabel has no click signal, so a mouse release on the result label counts as a click; the event
// is still passed on.
bool PrimFenster::eventFilter(QObject* o, QEvent* e) {
    if (o == m_teilbarkeit && e->type() == QEvent::MouseButtonRelease) Teilbarkeit_Click();
    return QWidget::eventFilter(o, e);
}

} // namespace wexa::rechner
