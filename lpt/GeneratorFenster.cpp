#include "GeneratorFenster.h"

#include "core/Hauptform.h"
#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "platform/Portzugang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

#include <cmath>

namespace wexa::lpt {

namespace {
// Longer patterns are typing accidents, not signals.
constexpr qsizetype maxMusterlänge = 4096;
const QString musterTipp = QStringLiteral("0,L und [leerzeichen] = Low; 1, H, sonstige Zeichen = High");

QComboBox* kanalListe(const char* name, QWidget* eltern) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(QString::fromUtf8(name));
    for (int i = 0; i < 8; ++i)
        c->addItem(QString::number(i));
    return c;
}
} // namespace

GeneratorFenster::GeneratorFenster(Programm& p, Hauptform& f, plattform::Portzugang& port,
                                   std::function<void()> geschlossen)
    : m_p(p), m_f(f), m_gen(port), m_geschlossen(std::move(geschlossen)) {
    setObjectName(QStringLiteral("GeneratorFenster"));
    setWindowTitle(QStringLiteral("Signalgenerator (Unvollendet!!)"));
    auto* raster = new QGridLayout(this);
    Adresse = new QLineEdit(QStringLiteral("888"), this);
    Zeitbasis = new QLineEdit(QStringLiteral("0.1"), this);
    Übernehmen = new QPushButton(QStringLiteral("Einstellungen übernehmen"), this);
    Übernehmen->setEnabled(false);
    OptLoop = new QRadioButton(QStringLiteral("Fortlaufend ([L]oop)"), this);
    OptSingle = new QRadioButton(QStringLiteral("Einzeldurchlauf ([S]ingle)"), this);
    OptLoop->setChecked(true);
    Binärstring = new QLineEdit(QStringLiteral("0"), this);
    Binärstring->setToolTip(musterTipp);
    AusgabeKanal1 = kanalListe("AusgabeKanal1", this);
    Kanal2En = new QCheckBox(QStringLiteral("2. Ausgabekanal aktivieren"), this);
    auto* rahmen2 = new QGroupBox(this);
    auto* raster2 = new QGridLayout(rahmen2);
    Binärstring2 = new QLineEdit(QStringLiteral("0"), rahmen2);
    Binärstring2->setToolTip(musterTipp);
    AusgabeKanal2 = kanalListe("AusgabeKanal2", rahmen2);
    BasisAnz = new QLabel(QStringLiteral("0,1ms"), this);
    BasisAnz2 = new QLabel(QStringLiteral("0,1ms"), rahmen2);
    raster2->addWidget(new QLabel(QStringLiteral("Binärstring zum Ausgeben: Ein Zeichen = "), rahmen2), 0, 0);
    raster2->addWidget(BasisAnz2, 0, 1);
    raster2->addWidget(Binärstring2, 1, 0);
    raster2->addWidget(AusgabeKanal2, 1, 1);
    rahmen2->setEnabled(false);
    TaktEn = new QCheckBox(QStringLiteral("Takt auf Kanal"), this);
    TaktKanal = kanalListe("TaktKanal", this);
    Syncron = new QRadioButton(QStringLiteral("Syncron zu den Daten (Phi = 0°)"), this);
    Asyncron = new QRadioButton(QStringLiteral("Asyncron (Phi = 90°)"), this);
    Syncron->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{TaktKanal, Syncron, Asyncron})
        w->setEnabled(false);
    Identisch = new QLabel(QStringLiteral("<--- Kanäle sind identisch!"), this);
    Identisch2 = new QLabel(QStringLiteral("<--- Kanäle sind identisch!"), rahmen2);
    Identisch->hide();
    Identisch2->hide();
    raster2->addWidget(Identisch2, 1, 2);
    StartStop = new QPushButton(QStringLiteral("Start"), this);

    int z = 0;
    raster->addWidget(new QLabel(QStringLiteral("Adresse: (dec)"), this), z, 0);
    raster->addWidget(Adresse, z, 1);
    raster->addWidget(new QLabel(QStringLiteral("Zeitbasis: (ms)"), this), ++z, 0);
    raster->addWidget(Zeitbasis, z, 1);
    raster->addWidget(Übernehmen, ++z, 0, 1, 2);
    raster->addWidget(OptLoop, ++z, 0);
    raster->addWidget(OptSingle, z, 1);
    raster->addWidget(new QLabel(QStringLiteral("Binärstring zum Ausgeben: Ein Zeichen = "), this), ++z, 0);
    raster->addWidget(BasisAnz, z, 1);
    raster->addWidget(Binärstring, ++z, 0);
    raster->addWidget(AusgabeKanal1, z, 1);
    raster->addWidget(Identisch, z, 2);
    raster->addWidget(Kanal2En, ++z, 0, 1, 2);
    raster->addWidget(rahmen2, ++z, 0, 1, 3);
    raster->addWidget(TaktEn, ++z, 0);
    raster->addWidget(TaktKanal, z, 1);
    raster->addWidget(Syncron, ++z, 0);
    raster->addWidget(Asyncron, z, 1);
    raster->addWidget(StartStop, ++z, 0, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("vom Fenko"), this), z, 2);

    connect(Adresse, &QLineEdit::textChanged, this, [this] { Übernehmen->setEnabled(true); });
    connect(Zeitbasis, &QLineEdit::textChanged, this, [this] { Übernehmen->setEnabled(true); });
    connect(Übernehmen, &QPushButton::clicked, this, &GeneratorFenster::Übernehmen_Click);
    connect(StartStop, &QPushButton::clicked, this, &GeneratorFenster::StartStop_Click);
    connect(TaktEn, &QCheckBox::clicked, this, &GeneratorFenster::TaktEn_Click);
    connect(Kanal2En, &QCheckBox::toggled, rahmen2, &QWidget::setEnabled);
    m_scheibe.setSingleShot(true);
    m_scheibe.setTimerType(Qt::PreciseTimer);
    connect(&m_scheibe, &QTimer::timeout, this, &GeneratorFenster::scheibe);

    m_öffnungsTitel = windowTitle();
    m_f.MeldungAnzeigen(QStringLiteral("Signalgenerator"), QStringLiteral("gestartet"), 1000);
}

GeneratorFenster::~GeneratorFenster() {
    m_läuft = false;
}

void GeneratorFenster::Übernehmen_Click() {
    const double adresse = [this] {
        try {
            return rundeGerade(Val(Adresse->text()));
        } catch (const LaufzeitFehler&) {
            return 1e9;
        }
    }();
    if (adresse < -32768 || adresse > 32767) {
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Die Adresse muss zwischen -32768 und 32767 liegen."),
                                     plattform::vbExclamation, windowTitle());
        return;
    }
    m_gen.adresse = static_cast<qint16>(adresse);
    double basis = 0;
    try {
        basis = Val(Zeitbasis->text());
    } catch (const LaufzeitFehler&) {
        basis = 0;
    }
    m_zeitbasisMs = std::isfinite(basis) && basis > 0 ? static_cast<float>(std::min(basis, 3.6e6)) : 0.0f;
    Übernehmen->setEnabled(false);
    const QString text = m_p.gebietsschema.toString(m_zeitbasisMs, 'g', 7) + QStringLiteral("ms");
    BasisAnz->setText(text);
    BasisAnz2->setText(text);
}

bool GeneratorFenster::kanalPrüfung() {
    m_gen.kanal1 = AusgabeKanal1->currentIndex();
    m_gen.kanal2 = AusgabeKanal2->currentIndex();
    m_gen.taktKanal = TaktKanal->currentIndex();
    m_gen.taktAn = TaktEn->isChecked();
    m_gen.kanal2An = Kanal2En->isChecked();
    const bool konflikt = m_gen.kanäleIdentisch();
    Identisch->setVisible(konflikt);
    Identisch2->setVisible(konflikt);
    if (konflikt)
        m_f.MeldungAnzeigen(QStringLiteral("Kanäle sind identisch!"), QStringLiteral("ERROR"), 2000);
    return !konflikt;
}

void GeneratorFenster::TaktEn_Click() {
    for (QWidget* w : std::initializer_list<QWidget*>{TaktKanal, Syncron, Asyncron})
        w->setEnabled(TaktEn->isChecked());
    if (TaktEn->isChecked() || Kanal2En->isChecked()) kanalPrüfung();
}

void GeneratorFenster::StartStop_Click() {
    if (m_läuft) return stoppen();
    QString t1 = Binärstring->text(), t2 = Binärstring2->text();
    m_gen.kanal2An = Kanal2En->isChecked();
    m_gen.einzeln = OptSingle->isChecked();
    const bool bereit = m_gen.vorbereiten(t1, t2);
    Binärstring->setText(t1);
    Binärstring2->setText(t2);
    if (t1.size() > maxMusterlänge || t2.size() > maxMusterlänge) {
        m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Ein Binärstring darf höchstens %1 Zeichen lang sein.").arg(maxMusterlänge),
            plattform::vbExclamation, windowTitle());
        return;
    }
    if (!bereit) {
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Bitte zuerst einen Binärstring eingeben."),
                                     plattform::vbExclamation, windowTitle());
        return;
    }
    if ((TaktEn->isChecked() || Kanal2En->isChecked()) && !kanalPrüfung()) return;
    m_gen.kanal1 = AusgabeKanal1->currentIndex();
    m_gen.kanal2 = AusgabeKanal2->currentIndex();
    setWindowTitle(m_öffnungsTitel + QStringLiteral("   [aktiv]"));
    StartStop->setText(QStringLiteral("Stop"));
    m_läuft = true;
    if (schrittZeiten) schrittZeiten->clear();
    m_frequenz = m_p.plattform.uhr.QueryPerformanceFrequency();
    m_fällig = jetzt();
    m_scheibe.start(0);
}

void GeneratorFenster::stoppen() {
    m_läuft = false;
    m_scheibe.stop();
    setWindowTitle(m_öffnungsTitel);
    StartStop->setText(QStringLiteral("Start"));
}

qint64 GeneratorFenster::jetzt() const {
    return m_p.plattform.uhr.QueryPerformanceCounter();
}

void GeneratorFenster::scheibe() {
    // The counter difference in 64 bits, divided in double: exact at any uptime.
    const auto periode =
        static_cast<qint64>(std::llround(double(m_zeitbasisMs) * double(m_frequenz) / 1000.0));
    const qint64 millisekunde = m_frequenz / 1000;
    QElapsedTimer echt;
    echt.start();
    while (m_läuft && !m_p.beschäftigt) {
        const qint64 rest = m_fällig - jetzt();
        if (rest > 0) {
            if (rest >= 2 * millisekunde && m_zeitbasisMs >= 2.0f) {
                // Sleep in the event loop until about 1 ms before the deadline.
                m_scheibe.start(static_cast<int>((rest - millisekunde) / millisekunde));
                return;
            }
            // Short waits spin, but a slice gives the event loop its turn.
            if (echt.nsecsElapsed() > 5'000'000) break;
            continue;
        }
        if (schrittZeiten) schrittZeiten->push_back(jetzt());
        if (verspätungen) verspätungen->push_back(-rest);
        const bool weiter = m_gen.schritt();
        // The next deadline on the grid, so the mean period holds even when the
        // scheduler takes the core away for a few ms; after a long stall (a
        // modal box, a suspend) a fresh grid instead of a burst of missed steps.
        m_fällig += periode;
        if (jetzt() - m_fällig > std::max(periode, 50 * millisekunde)) m_fällig = jetzt() + periode;
        if (!weiter) return stoppen();
        if (echt.nsecsElapsed() > 5'000'000) break;
    }
    if (m_p.beschäftigt) return stoppen();
    if (m_läuft) m_scheibe.start(0);
}

void GeneratorFenster::closeEvent(QCloseEvent* e) {
    stoppen();
    m_f.MeldungAnzeigen(QStringLiteral("Signalgenerator"), QStringLiteral("geschlossen"), 1000);
    if (m_geschlossen) m_geschlossen();
    e->accept();
}

void GeneratorFenster::hideEvent(QHideEvent* e) {
    // Never loop on unseen.
    stoppen();
    QWidget::hideEvent(e);
}

void GeneratorFenster::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() & Qt::ControlModifier && e->key() == Qt::Key_S) {
        OptSingle->setChecked(true);
    } else if (e->modifiers() & Qt::ControlModifier && e->key() == Qt::Key_L) {
        OptLoop->setChecked(true);
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        StartStop_Click();
    } else {
        QWidget::keyPressEvent(e);
    }
}

} // namespace wexa::lpt
