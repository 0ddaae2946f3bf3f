#include "BenutzerFenster.h"

#include "core/Programm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace wexa::shell {

BenutzerFenster::BenutzerFenster(Programm& programm, Hauptform& form, QWidget* parent)
    : QWidget(parent, Qt::Window), m_p(programm), m_v(programm, form) {
    setObjectName(QStringLiteral("BenutzerFenster"));
    setWindowTitle(QStringLiteral("Wexa - Benutzersteuerung"));

    rahmenAktuell = new QGroupBox(QStringLiteral("Aktueller Benutzer:"), this);
    rahmenListe = new QGroupBox(QStringLiteral("Benutzerliste:"), this);
    lblBenutzer = new QLabel(QStringLiteral("Nobody"), rahmenAktuell);
    lstBenutzer = new QListWidget(rahmenListe);
    const auto knopf = [this](const char* name, const QString& text) {
        auto* k = new QPushButton(text, this);
        k->setObjectName(QString::fromUtf8(name));
        return k;
    };
    btnHinzufügen = knopf("btnHinzufügen", QStringLiteral("Benutzer hinzufügen"));
    btnÄndern = knopf("btnÄndern", QStringLiteral("Namen/Passwort ändern"));
    btnLöschen = knopf("btnLöschen", QStringLiteral("Benutzer löschen"));
    btnWechseln = knopf("btnWechseln", QStringLiteral("Benutzer wechseln"));
    btnSchließen = knopf("btnSchließen", QStringLiteral("Schließen"));
    lblBenutzer->setObjectName(QStringLiteral("lblBenutzer"));
    lstBenutzer->setObjectName(QStringLiteral("lstBenutzer"));
    Timer1.setObjectName(QStringLiteral("Timer1"));

    QFont fett = lblBenutzer->font();
    fett.setBold(true);
    lblBenutzer->setFont(fett);
    (new QVBoxLayout(rahmenAktuell))->addWidget(lblBenutzer);
    (new QVBoxLayout(rahmenListe))->addWidget(lstBenutzer);
    auto* knöpfe = new QVBoxLayout;
    for (QPushButton* k : {btnWechseln, btnHinzufügen, btnÄndern, btnLöschen})
        knöpfe->addWidget(k);
    knöpfe->addStretch();
    knöpfe->addWidget(btnSchließen);
    auto* raster = new QGridLayout(this);
    raster->addWidget(rahmenAktuell, 0, 0);
    raster->addWidget(rahmenListe, 1, 0);
    raster->addLayout(knöpfe, 0, 1, 2, 1);
    raster->setRowStretch(1, 1);

    connect(btnHinzufügen, &QPushButton::clicked, this, [this] { btnHinzufügen_Click(); });
    connect(btnÄndern, &QPushButton::clicked, this, [this] { btnÄndern_Click(); });
    connect(btnLöschen, &QPushButton::clicked, this, [this] { btnLöschen_Click(); });
    connect(btnWechseln, &QPushButton::clicked, this, [this] { btnWechseln_Click(); });
    connect(btnSchließen, &QPushButton::clicked, this, [this] { btnSchließen_Click(); });
    // Moving the selection with the keys counts as a click as well.
    connect(lstBenutzer, &QListWidget::currentRowChanged, this, [this] { lstBenutzer_Click(); });
    connect(lstBenutzer, &QListWidget::itemDoubleClicked, this, [this] { lstBenutzer_DblClick(); });

    // Picks up users added or removed on other workstations.
    Timer1.setInterval(30000);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Timer1.start();

    benutzerZeigen();
}

QString BenutzerFenster::ausgewählt() const {
    const QListWidgetItem* eintrag = lstBenutzer->currentItem();
    return eintrag && eintrag->isSelected() ? eintrag->text() : QString();
}

void BenutzerFenster::BenutzerlisteLaden() {
    const Benutzerverwaltung::Liste liste = m_v.BenutzerlisteLaden();
    const QSignalBlocker still(lstBenutzer);
    lstBenutzer->clear();
    lstBenutzer->addItems(liste.namen);
    lstBenutzer->setCurrentRow(liste.auswahl);
    knöpfeSetzen();
}

void BenutzerFenster::benutzerZeigen() {
    lblBenutzer->setText(m_p.aktuellerBenutzer);
    BenutzerlisteLaden();
}

void BenutzerFenster::knöpfeSetzen() {
    const Benutzerverwaltung::Knöpfe k = m_v.knöpfe(ausgewählt());
    btnWechseln->setEnabled(k.wechseln);
    btnLöschen->setEnabled(k.löschen);
    btnÄndern->setEnabled(k.ändern);
}

void BenutzerFenster::lstBenutzer_Click() {
    knöpfeSetzen();
}

void BenutzerFenster::Timer1_Timer() {
    if (m_p.beschäftigt) return;
    const int zeile = lstBenutzer->currentRow();
    BenutzerlisteLaden();
    if (zeile >= 0 && zeile < lstBenutzer->count()) {
        const QSignalBlocker still(lstBenutzer);
        lstBenutzer->setCurrentRow(zeile);
    }
    knöpfeSetzen();
}

void BenutzerFenster::btnHinzufügen_Click() {
    m_v.hinzufügen();
    BenutzerlisteLaden();
}

void BenutzerFenster::btnÄndern_Click() {
    m_v.ändern();
    benutzerZeigen();
}

void BenutzerFenster::btnLöschen_Click() {
    if (m_v.löschen(ausgewählt())) BenutzerlisteLaden();
}

void BenutzerFenster::labelFarbe(const QColor& farbe) {
    QPalette p = lblBenutzer->palette();
    p.setColor(QPalette::WindowText, farbe);
    lblBenutzer->setPalette(p);
}

void BenutzerFenster::btnWechseln_Click() {
    const QString name = ausgewählt();
    if (!m_v.wechselnErlaubt(name)) return;
    labelFarbe(Qt::red);
    m_p.DoEvents();
    m_v.wechseln(name);
    lblBenutzer->setText(m_p.aktuellerBenutzer);
    knöpfeSetzen();
    labelFarbe(Qt::black);
}

void BenutzerFenster::btnSchließen_Click() {
    close();
}

} // namespace wexa::shell
