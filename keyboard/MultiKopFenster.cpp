#include "MultiKopFenster.h"

#include "Faecher.h"

#include "core/Programm.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wexa::tasten {

MultiKopFenster::MultiKopFenster(Programm& programm, Fächer& fächer, QWidget* parent)
    : QWidget(parent), m_p(programm), m_fächer(fächer) {
    setObjectName(QStringLiteral("MultiKopFenster"));
    setWindowTitle(QStringLiteral("Wexa - Multiples Kopieren und Einfügen"));

    auto* anleitung = new QGridLayout(&Frame1);
    anleitung->addWidget(&Label1, 0, 0);
    anleitung->addWidget(&Label2, 0, 1);
    anleitung->addWidget(&Label3, 1, 0);
    anleitung->addWidget(&Label4, 1, 1);

    auto* übersicht = new QGridLayout(&Frame2);
    for (int i = 0; i < 10; ++i) {
        FachLabel[i].setText(QStringLiteral("Fach %1:").arg(i));
        FachLabel[i].setObjectName(QStringLiteral("Label%1").arg(i + 5));
        FachMiniText[i].setObjectName(QStringLiteral("FachMiniText%1").arg(i));
        FachMiniText[i].setReadOnly(true);
        FachMiniText[i].installEventFilter(this);
        übersicht->addWidget(&FachLabel[i], i, 0);
        übersicht->addWidget(&FachMiniText[i], i, 1);
    }

    Verwerfen.setToolTip(QStringLiteral("Das Fach neu laden und anzeigen"));
    übernehmen.setToolTip(QStringLiteral("Das Fach mit den Änderungen speichern"));
    auto* inhalt = new QVBoxLayout(&Fachinhalt);
    inhalt->addWidget(&FachText);
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(&Verwerfen);
    knöpfe->addWidget(&übernehmen);
    inhalt->addLayout(knöpfe);

    // Shown as the combination in use; it cannot be changed.
    auto* kombination = new QHBoxLayout(&Frame3);
    Combo1.addItem(QStringLiteral("Strg"));
    Combo2.addItem(QStringLiteral("Umschalt"));
    Combo3.addItem(QStringLiteral("Y"));
    for (QComboBox* c : {&Combo1, &Combo2, &Combo3}) {
        c->setEnabled(false);
        kombination->addWidget(c);
    }

    auto* spalteLinks = new QVBoxLayout;
    spalteLinks->addWidget(&Frame1);
    spalteLinks->addWidget(&Frame2);
    auto* spalteRechts = new QVBoxLayout;
    spalteRechts->addWidget(&Fachinhalt, 1);
    spalteRechts->addWidget(&MultiKopAkt);
    spalteRechts->addWidget(&Frame3);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(spalteLinks);
    haupt->addLayout(spalteRechts);

    AktTimer.setInterval(2000);
    QObject::connect(&AktTimer, &QTimer::timeout, this, [this] { AktTimer_Timer(); });
    QObject::connect(&FachText, &QPlainTextEdit::textChanged, this, [this] { FachText_Change(); });
    QObject::connect(&Verwerfen, &QPushButton::clicked, this, [this] { Verwerfen_Click(); });
    QObject::connect(&übernehmen, &QPushButton::clicked, this, [this] { übernehmen_Click(); });
    // Only the user's click, not the refresh that mirrors the menu.
    QObject::connect(&MultiKopAkt, &QCheckBox::clicked, this, [this] { MultiKopAkt_Click(); });

    Form_Load();
}

void MultiKopFenster::Form_Load() {
    übernehmen.setEnabled(false);
    aktualisieren();
    if (MultiKopAkt.isChecked())
        AktTimer.start();
    else
        AktTimer.stop();
}

void MultiKopFenster::aktualisieren() {
    MultiKopAkt.setChecked(m_p.menü.MultiKopieren);
    for (int i = 0; i < 10; ++i) {
        const Fach& f = m_fächer.fach(i);
        QString text;
        if (f.typ == QLatin1String("Text"))
            text = f.inhalt;
        else if (f.typ.isEmpty())
            text = QStringLiteral("[leer]");
        else
            text = QStringLiteral("[Grafik]");
        if (FachMiniText[i].text() != text) FachMiniText[i].setText(text);
    }
}

void MultiKopFenster::FachMiniText_Click(int index) {
    if (index < 0 || index > 9) return;
    Fachinhalt.setTitle(QStringLiteral("Inhalt von Fach %1:").arg(index));
    const Fach& f = m_fächer.fach(index);
    FachText.setPlainText(f.typ == QLatin1String("Text") ? f.inhalt : QString());
    Verwerfen.setEnabled(false);
    übernehmen.setEnabled(false);
}

int MultiKopFenster::gewählt() const {
    // The number is the character before the caption's final ":".
    const QString titel = Fachinhalt.title();
    if (titel.size() < 2 || !titel.endsWith(QLatin1Char(':'))) return -1;
    const QChar ziffer = titel.at(titel.size() - 2);
    return titel.startsWith(QLatin1String("Inhalt von Fach ")) && ziffer.isDigit() ? ziffer.digitValue() : -1;
}

void MultiKopFenster::FachText_Change() {
    // Before a compartment is chosen there is nothing to store the edit in.
    const bool gültig = gewählt() >= 0;
    Verwerfen.setEnabled(gültig);
    übernehmen.setEnabled(gültig);
}

void MultiKopFenster::Verwerfen_Click() {
    FachMiniText_Click(gewählt());
}

void MultiKopFenster::übernehmen_Click() {
    const int n = gewählt();
    if (n < 0) return;
    m_fächer.textSetzen(n, FachText.toPlainText());
    aktualisieren();
}

void MultiKopFenster::MultiKopAkt_Click() {
    m_p.menü.MultiKopieren = MultiKopAkt.isChecked();
    if (MultiKopAkt.isChecked())
        AktTimer.start();
    else
        AktTimer.stop();
}

bool MultiKopFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 10; ++i)
            if (objekt == &FachMiniText[i]) FachMiniText_Click(i);
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace wexa::tasten
