#include "LptFenster.h"

#include "core/Konvertierung.h"
#include "core/Programm.h"
#include "platform/Portzugang.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>

namespace wexa::lpt {

using namespace plattform;

QString hexText(int v) {
    return QString::number(v & 0xFF, 16).toUpper();
}

QString bitText(int v) {
    const QString b = QString::number(v & 0xFF, 2).rightJustified(8, QLatin1Char('0'));
    return b.left(4) + QLatin1Char(' ') + b.mid(4);
}

std::optional<int> binärLesen(const QString& text) {
    static const QRegularExpression nurBits(QStringLiteral("^[01]{1,8}$"));
    if (!nurBits.match(text).hasMatch()) return std::nullopt;
    return text.toInt(nullptr, 2);
}

Modus modusFür(const QString& code) {
    if (code == QLatin1String("000"))
        return {QStringLiteral("SPP"), QStringLiteral("Standard Parallel Port-Modus")};
    if (code == QLatin1String("010"))
        return {QStringLiteral("FIFO"), QStringLiteral("First-In/First-Out-Modus")};
    if (code == QLatin1String("011"))
        return {QStringLiteral("ECP"), QStringLiteral("Extended Capability Port-Modus")};
    if (code == QLatin1String("100"))
        return {QStringLiteral("EPP"), QStringLiteral("Enhanced Parallel Port-Modus  -Standard - ")};
    if (code == QLatin1String("110")) return {QStringLiteral("Testmode"), QStringLiteral("Test-Modus")};
    if (code == QLatin1String("111"))
        return {QStringLiteral("Config"), QStringLiteral("Configuration-Modus")};
    return {QStringLiteral("Unbekannt"), QStringLiteral("Unbekannter Modus: ") + code};
}

// The written arithmetic steps the low three bits while the code comes from
// bits 7..5; on real hardware this pulses STROBE, AUTOFD and INIT. That is
// how the tool has always cycled modes, so it stays.
std::pair<int, QString> nächsterModus(int c) {
    const QString code = bitText(c).left(3);
    if (code == QLatin1String("011")) return {c + 1, QStringLiteral("100")};
    if (code == QLatin1String("100")) return {c - 2, QStringLiteral("010")};
    if (code == QLatin1String("010")) return {c - 2, QStringLiteral("000")};
    if (code == QLatin1String("000")) return {c + 6, QStringLiteral("110")};
    if (code == QLatin1String("110")) return {c + 1, QStringLiteral("111")};
    return {(c & 0xF8) | 3, QStringLiteral("011")};
}

namespace {
const QString bereich = QStringLiteral("LPT-Steuerung");
const QString platzDec = QStringLiteral("Dec"), platzHex = QStringLiteral("Hex"),
              platzBin = QStringLiteral("Binär");

QPushButton* knopf(const char* name, const QString& text, QWidget* eltern) {
    auto* k = new QPushButton(text, eltern);
    k->setObjectName(QString::fromUtf8(name));
    return k;
}
QLineEdit* feld(const char* name, const QString& text, QWidget* eltern) {
    auto* f = new QLineEdit(text, eltern);
    f->setObjectName(QString::fromUtf8(name));
    return f;
}
} // namespace

LptFenster::LptFenster(Programm& p, Portzugang& port, Rückrufe r)
    : m_p(p), m_port(port), m_r(std::move(r)), m_wache(p, bereich), m_beansprucht(p.einstellungen.datenport) {
    setObjectName(QStringLiteral("LPTSteuerung"));
    setWindowTitle(QStringLiteral("LPT1-Steuerung v1.6"));
    auto* mitte = new QWidget(this);
    auto* raster = new QGridLayout(mitte);
    setCentralWidget(mitte);

    Eingabe_dec = feld("Eingabe_dec", platzDec, mitte);
    Eingabe_hex = feld("Eingabe_hex", platzHex, mitte);
    Eingabe_bin = feld("Eingabe_bin", platzBin, mitte);
    Eingabe_bin->setMaxLength(8);
    bin_counter = new QLabel(QStringLiteral("= 0 Bits."), mitte);
    bin_counter->setObjectName(QStringLiteral("bin_counter"));
    Ausgabeknopf = knopf("Ausgabeknopf", QStringLiteral("Daten Ausgeben"), mitte);
    Inkr = knopf("Inkr", QStringLiteral("  >  Plus 1  <"), mitte);
    Dekr = knopf("Dekr", QStringLiteral("  > Minus 1 <"), mitte);
    Links = knopf("Links", QStringLiteral("  >  Links   <"), mitte);
    Rechts = knopf("Rechts", QStringLiteral("  > Rechts <"), mitte);
    Alle = knopf("Alle", QStringLiteral(">FF<"), mitte);
    Keine = knopf("Keine", QStringLiteral("> 0 <"), mitte);
    Einlesen_dec = feld("Einlesen_dec", platzDec, mitte);
    Einlesen_hex = feld("Einlesen_hex", platzHex, mitte);
    Einlesen_bin = feld("Einlesen_bin", platzBin, mitte);
    for (QLineEdit* f : {Einlesen_dec, Einlesen_hex, Einlesen_bin})
        f->setReadOnly(true);
    Einlesenknopf = knopf("Einlesenknopf", QStringLiteral("Jetzt Einlesen"), mitte);
    Perm_Einlesen = new QCheckBox(QStringLiteral("permanent Einlesen"), mitte);
    Perm_Einlesen->setObjectName(QStringLiteral("Perm_Einlesen"));
    C_Bit[1] = knopf("C_Bit5", QStringLiteral("C Bit5"), mitte);
    C_Bit[0] = knopf("C_Bit4", QStringLiteral("C Bit4"), mitte);
    ModusKnopf = knopf("Modus", QStringLiteral("Moduswahl!"), mitte);
    auto* label1 = new QLabel(QStringLiteral("vom Fenko"), mitte);
    label1->setObjectName(QStringLiteral("Label1"));

    raster->addWidget(Eingabe_dec, 0, 0);
    raster->addWidget(Eingabe_hex, 0, 1);
    raster->addWidget(Eingabe_bin, 0, 2);
    raster->addWidget(bin_counter, 0, 3);
    raster->addWidget(Ausgabeknopf, 1, 0);
    raster->addWidget(Inkr, 1, 1);
    raster->addWidget(Dekr, 1, 2);
    raster->addWidget(Links, 2, 1);
    raster->addWidget(Rechts, 2, 2);
    raster->addWidget(Alle, 2, 0);
    raster->addWidget(Keine, 2, 3);
    raster->addWidget(Einlesen_dec, 3, 0);
    raster->addWidget(Einlesen_hex, 3, 1);
    raster->addWidget(Einlesen_bin, 3, 2);
    raster->addWidget(Einlesenknopf, 4, 0);
    raster->addWidget(Perm_Einlesen, 4, 1);
    raster->addWidget(C_Bit[1], 5, 0);
    raster->addWidget(C_Bit[0], 5, 1);
    raster->addWidget(ModusKnopf, 5, 2);
    raster->addWidget(label1, 5, 3);

    for (int i = 0; i < 3; ++i) {
        panel[i] = new QLabel(this);
        statusBar()->addWidget(panel[i], 1);
    }

    QMenu* datei = menuBar()->addMenu(QStringLiteral("Allgemein"));
    datei->setObjectName(QStringLiteral("Datei"));
    PortÄndern = datei->addAction(QStringLiteral("Port ändern (888)"));
    restart = datei->addAction(QStringLiteral("Neu Laden"));
    datei->addSeparator();
    Schließen = datei->addAction(QStringLiteral("Schließen"));
    QMenu* extras = menuBar()->addMenu(QStringLiteral("Extras"));
    extras->setObjectName(QStringLiteral("Extras"));
    Unter_Extras[0] = extras->addAction(QStringLiteral("Zeit"));
    Unter_Extras[1] = extras->addAction(QStringLiteral("Nummer"));
    Unter_Extras[4] = extras->addSeparator();
    Unter_Extras[4]->setVisible(false);
    Verlauf = extras->addMenu(QStringLiteral("Verlauf"));
    Verlauf->setObjectName(QStringLiteral("Verlauf"));
    for (int i = 0; i <= 10; ++i) {
        Lesen[i] = Verlauf->addAction(i == 0 ? QStringLiteral("> Verlauf löschen <") : QStringLiteral("..."));
        Lesen[i]->setCheckable(i > 0);
        Lesen[i]->setVisible(i == 0);
        connect(Lesen[i], &QAction::triggered, this, [this, i] { Lesen_Click(i); });
    }
    Generator = menuBar()->addAction(QStringLiteral("Generatorkonsole"));

    connect(Ausgabeknopf, &QPushButton::clicked, this, &LptFenster::Ausgabeknopf_Click);
    connect(Inkr, &QPushButton::clicked, this, &LptFenster::Inkr_Click);
    connect(Dekr, &QPushButton::clicked, this, &LptFenster::Dekr_Click);
    connect(Links, &QPushButton::clicked, this, &LptFenster::Links_Click);
    connect(Rechts, &QPushButton::clicked, this, &LptFenster::Rechts_Click);
    connect(Alle, &QPushButton::clicked, this, &LptFenster::Alle_Click);
    connect(Keine, &QPushButton::clicked, this, &LptFenster::Keine_Click);
    connect(Einlesenknopf, &QPushButton::clicked, this, &LptFenster::Einlesenknopf_Click);
    connect(C_Bit[1], &QPushButton::clicked, this, [this] { C_Bit_Click(5); });
    connect(C_Bit[0], &QPushButton::clicked, this, [this] { C_Bit_Click(4); });
    connect(ModusKnopf, &QPushButton::clicked, this, &LptFenster::Modus_Click);
    connect(Perm_Einlesen, &QCheckBox::toggled, this,
            [this](bool an) { an ? Timer1.start() : Timer1.stop(); });
    connect(Eingabe_bin, &QLineEdit::textChanged, this, &LptFenster::binZähler);
    connect(PortÄndern, &QAction::triggered, this, &LptFenster::PortÄndern_Click);
    connect(restart, &QAction::triggered, this, &LptFenster::restart_Click);
    connect(Schließen, &QAction::triggered, this, &LptFenster::Schließen_Click);
    connect(Generator, &QAction::triggered, this, &LptFenster::Generator_Click);
    connect(Unter_Extras[0], &QAction::triggered, this, [this] { Unter_Extras_Click(0); });
    connect(Unter_Extras[1], &QAction::triggered, this, [this] { Unter_Extras_Click(1); });
    for (QLineEdit* f : {Eingabe_dec, Eingabe_hex, Eingabe_bin})
        f->installEventFilter(this);
    Timer1.setInterval(100);
    Timer2.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &LptFenster::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &LptFenster::Timer2_Timer);
    m_port.beanspruchen(m_beansprucht);
}

LptFenster::~LptFenster() {
    m_port.freigeben(m_beansprucht);
}

qint16 LptFenster::basis() const {
    return m_p.einstellungen.datenport;
}

void LptFenster::Form_Load() {
    Verlauf->menuAction()->setVisible(false);
    m_öffnungsTitel = windowTitle();
    Timer2.start();
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Load"))) {
        Timer1.stop();
        Perm_Einlesen->setChecked(false);
        deaktiviert();
    }
}

void LptFenster::deaktiviert() {
    Timer2.stop();
    panel[0]->setText(QStringLiteral("deaktiviert"));
    panel[1]->clear();
    panel[2]->clear();
}

void LptFenster::Ausgeben(int v) {
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Ausgabe"))) return;
    if (v < 0) v = 255;
    if (v > 255) v = 0;
    m_port.Out32(basis(), static_cast<qint16>(v));
    m_wert = v;
    Eingabefelder(v);
    Menüs();
}

void LptFenster::eingabeUngültig(const QString& text) {
    m_p.plattform.dialoge.MsgBox(text, vbExclamation, QStringLiteral("LPT-Steuerung"));
}

void LptFenster::Ausgabeknopf_Click() {
    const QString dec = Eingabe_dec->text();
    if (dec != platzDec) {
        if (dec.isEmpty()) return Rücksetzen();
        bool ok = false;
        const int v = dec.trimmed().toInt(&ok);
        if (ok && v >= 0 && v <= 255) return Ausgeben(v);
    }
    const QString hex = Eingabe_hex->text();
    if (hex != platzHex) {
        if (hex.isEmpty()) return Rücksetzen();
        static const QRegularExpression nurHex(QStringLiteral("^[0-9A-Fa-f]{1,4}$"));
        if (!nurHex.match(hex.trimmed()).hasMatch())
            return eingabeUngültig(QStringLiteral("\"%1\" ist keine Hexadezimalzahl (0 bis FF).").arg(hex));
        return Ausgeben(static_cast<int>(Val(QStringLiteral("&H") + hex.trimmed())));
    }
    const QString bin = Eingabe_bin->text();
    if (bin == platzBin) return;
    if (bin.isEmpty()) return Rücksetzen();
    const auto v = binärLesen(bin);
    if (!v) return eingabeUngültig(QStringLiteral("Binär bitte nur mit den Ziffern 0 und 1 (höchstens 8)."));
    Ausgeben(*v);
}

void LptFenster::Inkr_Click() {
    int v = m_port.Inp32(basis()) + 1;
    if (v == 256) v = 0;
    Ausgeben(v);
}
void LptFenster::Dekr_Click() {
    int v = m_port.Inp32(basis()) - 1;
    if (v == -1) v = 255;
    Ausgeben(v);
}
void LptFenster::Links_Click() {
    Ausgeben(m_port.Inp32(basis()) * 2);
}
void LptFenster::Rechts_Click() {
    Ausgeben(m_port.Inp32(basis()) / 2);
}
void LptFenster::Alle_Click() {
    Eingabe_dec->setText(platzDec);
    Eingabe_bin->setText(platzBin);
    Eingabe_hex->setText(QStringLiteral("FF"));
    Ausgabeknopf_Click();
}
void LptFenster::Keine_Click() {
    Eingabe_dec->setText(platzDec);
    Eingabe_bin->setText(platzBin);
    Eingabe_hex->setText(QStringLiteral("0"));
    Ausgabeknopf_Click();
}

void LptFenster::Einlesenknopf_Click() {
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Einlesen"))) return;
    m_wert = m_port.Inp32(basis());
    Eingabefelder(m_wert);
    StatusLeiste();
    Menüs();
}

void LptFenster::Timer1_Timer() {
    // A question of this window is open: this tick waits its turn.
    if (m_p.beschäftigt || m_wache.frageOffen()) return;
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Timer1"))) {
        Timer1.stop();
        Perm_Einlesen->setChecked(false);
        return;
    }
    Einlesenknopf_Click();
}

void LptFenster::Timer2_Timer() {
    if (m_p.beschäftigt || m_wache.frageOffen()) return;
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Timer2"))) {
        deaktiviert();
    } else {
        StatusLeiste();
    }
    setWindowTitle(m_öffnungsTitel);
}

void LptFenster::StatusLeiste() {
    panel[0]->setText(QStringLiteral("Daten: ") + bitText(m_port.Inp32(basis())));
    panel[1]->setText(QStringLiteral("Status: ") + bitText(m_port.Inp32(static_cast<qint16>(basis() + 1))));
    const int c = m_port.Inp32(static_cast<qint16>(basis() + 2));
    panel[2]->setText(QStringLiteral("Control: ") + bitText(c));
    C_Bit[1]->setText(c & 0x20 ? QStringLiteral("Eingang") : QStringLiteral("Ausgang"));
    C_Bit[0]->setText(c & 0x10 ? QStringLiteral("Int. ein") : QStringLiteral("Int. aus"));
    const Modus m = modusFür(bitText(c).left(3));
    ModusKnopf->setText(m.caption);
    ModusKnopf->setToolTip(m.tip);
}

void LptFenster::C_Bit_Click(int bit) {
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("C-Bit"))) return;
    const qint16 adresse = static_cast<qint16>(basis() + 2);
    const int c = m_port.Inp32(adresse);
    const int maske = 1 << bit;
    const bool war = (c & maske) != 0;
    m_port.Out32(adresse, static_cast<qint16>(war ? c - maske : c + maske));
    QPushButton* k = C_Bit[bit == 5 ? 1 : 0];
    if (bit == 5)
        k->setText(war ? QStringLiteral("Ausgang") : QStringLiteral("Eingang"));
    else
        k->setText(war ? QStringLiteral("Int. aus") : QStringLiteral("Int. ein"));
}

void LptFenster::Modus_Click() {
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Modus"))) return;
    const qint16 adresse = static_cast<qint16>(basis() + 2);
    const auto [wert, code] = nächsterModus(m_port.Inp32(adresse));
    m_port.Out32(adresse, static_cast<qint16>(wert));
    const Modus m = modusFür(code);
    ModusKnopf->setText(m.caption);
    ModusKnopf->setToolTip(m.tip);
}

void LptFenster::Eingabefelder(int v) {
    Einlesen_dec->setText(QString::number(v));
    Einlesen_hex->setText(hexText(v));
    Einlesen_bin->setText(bitText(v));
}

void LptFenster::Rücksetzen() {
    Eingabe_dec->setText(platzDec);
    Eingabe_hex->setText(platzHex);
    Eingabe_bin->setText(platzBin);
    Einlesen_dec->setText(platzDec);
    Einlesen_hex->setText(platzHex);
    Einlesen_bin->setText(platzBin);
    bin_counter->setText(QStringLiteral("= 0 Bits."));
}

void LptFenster::binZähler() {
    const QString t = Eingabe_bin->text();
    const qsizetype n = t == platzBin ? 0 : t.size();
    bin_counter->setText(
        QStringLiteral("= %1%2").arg(n).arg(n == 1 ? QStringLiteral(" Bit.") : QStringLiteral(" Bits.")));
    QFont schrift = bin_counter->font();
    schrift.setBold(n == 8);
    bin_counter->setFont(schrift);
    bin_counter->setStyleSheet(n == 8 ? QStringLiteral("color: rgb(0, 255, 0);")
                                      : QStringLiteral("color: black;"));
}

void LptFenster::Menüs() {
    const QString jetzt = m_p.zeit();
    Unter_Extras[0]->setText(QStringLiteral("Es war ") + jetzt + QStringLiteral(" bei"));
    ++m_lesezahl;
    Unter_Extras[1]->setText(QStringLiteral("Lesevorgang Nr:  %1").arg(m_lesezahl));
    Verlauf->menuAction()->setVisible(false);
    Unter_Extras[4]->setVisible(true);
    Lesen[0]->setText(QStringLiteral("> Verlauf löschen <"));
    ++m_slot;
    Lesen[m_slot]->setVisible(true);
    Lesen[m_slot]->setText(QStringLiteral("%1.  %2  um %3").arg(m_lesezahl).arg(Einlesen_dec->text(), jetzt));
    Lesen[m_slot == 1 ? 10 : m_slot - 1]->setChecked(false);
    Lesen[m_slot]->setChecked(true);
    if (m_slot == 10) m_slot = 0;
    if (Lesen[1]->isVisible()) Verlauf->menuAction()->setVisible(true);
}

void LptFenster::Lesen_Click(int index) {
    if (index != 0) {
        // Choosing an entry only shows it; its mark stays where the last reading put it.
        Lesen[index]->setChecked(index == (m_slot == 0 ? 10 : m_slot));
        return;
    }
    for (int i = 1; i <= 10; ++i)
        Lesen[i]->setVisible(false);
    Unter_Extras[4]->setVisible(false);
    Verlauf->menuAction()->setVisible(false);
    Timer2.stop();
    Timer2.start();
    m_slot = 0;
    setWindowTitle(QStringLiteral("Verlauf gelöscht."));
}

void LptFenster::Unter_Extras_Click(int index) {
    if (index == 0)
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Unterprogramm 1:\r\nDie momentane Zeit ist ") +
                                     m_p.zeit() + QLatin1Char('.'));
    else if (index == 1)
        m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Es wurden bisher %1 Einlesevorgänge gezählt.").arg(m_lesezahl));
    else
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Fehler!\r\n- Nix gefunden.\r\n- Neu programmieren!"));
}

void LptFenster::restart_Click() {
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Restart"))) return;
    hide();
    Rücksetzen();
    m_port.Out32(basis(), 0);
    Perm_Einlesen->setChecked(false);
    show();
    Einlesenknopf->setFocus();
}

void LptFenster::Generator_Click() {
    if (!m_wache.AnsteuerungErlaubt(QStringLiteral("Generator"))) return;
    if (m_r.generatorÖffnen) m_r.generatorÖffnen();
}

void LptFenster::PortÄndern_Click() {
    const auto neu = portÄndernLpt(m_p);
    if (!neu) return;
    m_p.einstellungen.datenport = *neu;
    m_port.freigeben(m_beansprucht);
    m_beansprucht = *neu;
    m_port.beanspruchen(m_beansprucht);
    PortÄndern->setText(QStringLiteral("Port ändern (%1)").arg(*neu));
}

void LptFenster::Schließen_Click() {
    // Ends the whole program, but through its orderly end: settings written,
    // end lines logged.
    m_beenden = true;
    close();
    if (m_r.programmBeenden) m_r.programmBeenden();
}

void LptFenster::closeEvent(QCloseEvent* e) {
    Timer1.stop();
    Timer2.stop();
    if (m_r.geschlossen) m_r.geschlossen();
    e->accept();
}

bool LptFenster::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // Exactly one input field holds a number.
        for (QLineEdit* f : {Eingabe_dec, Eingabe_hex, Eingabe_bin}) {
            if (f == o)
                f->clear();
            else
                f->setText(f == Eingabe_dec ? platzDec : f == Eingabe_hex ? platzHex : platzBin);
        }
    }
    return QMainWindow::eventFilter(o, e);
}

} // namespace wexa::lpt
