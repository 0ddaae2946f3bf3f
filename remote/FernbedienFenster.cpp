/*
 * Builds the FernbedienBar window: one group box per function slot, each with a code box and a
 * record button, extra path and key boxes for slots 17–20, and a bottom grid of switches, labels
 * and buttons. Every edit and click is forwarded by slot number to the Fernbedienung logic. The
 * window holds no state of its own; aktualisieren copies the logic's public fields back into the
 * controls. Closing saves through the logic and, once reception is off and no port transaction
 * runs, calls the entladen callback.
 */
#include "FernbedienFenster.h"

#include "Fernbedienung.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace wexa::fern {

namespace {

// Turns a slot's state colour into a style sheet. Standard gives an empty sheet, which restores
// the default look.
QString stil(Farbe f) {
    switch (f) {
    case Farbe::Gelb:
        return QStringLiteral("background-color: rgb(255, 255, 0);");
    case Farbe::Grün:
        return QStringLiteral("background-color: rgb(0, 255, 0);");
    case Farbe::Rot:
        return QStringLiteral("background-color: rgb(255, 0, 0);");
    case Farbe::Standard:
        break;
    }
    return {};
}

// Setting the text only when it differs leaves the cursor of a box being typed in where it is on
// each refresh.
void textSetzen(QLineEdit* box, const QString& text) {
    if (box->text() != text) box->setText(text);
}

} // namespace

QWidget* FernbedienFenster::platzRahmen(int platz) {
    // The constructor calls this once for each slot 0–22, matching the 23 entries of Code and
    // Command1.
    const auto s = static_cast<std::size_t>(platz);
    auto* rahmen = new QGroupBox(funktionsplätze()[s].caption);
    auto* zeile = new QHBoxLayout(rahmen);
    // The box starts with leer() as its text; aktualisieren then sets the logic's code.
    Code[s] = new QLineEdit(leer());
    Code[s]->setObjectName(QStringLiteral("Code%1").arg(platz));
    Code[s]->setToolTip(funktionsplätze()[s].tag);
    Code[s]->setMaximumWidth(70);
    Command1[s] = new QPushButton(QStringLiteral("Aufzeichnen"));
    Command1[s]->setObjectName(QStringLiteral("Command1_%1").arg(platz));
    zeile->addWidget(Code[s]);
    zeile->addWidget(Command1[s]);
    // textEdited fires for user typing only, not for setText, so refreshing from the logic never
    // feeds back into codeBearbeitet.
    connect(Code[s], &QLineEdit::textEdited, this,
            [this, platz](const QString& t) { m_logik.codeBearbeitet(platz, t); });
    connect(Command1[s], &QPushButton::clicked, this, [this, platz] { m_logik.Command1_Click(platz); });
    if (platz == 17 || platz == 18) {
        // A reference to the array entry, so the new box lands in Pfad[0] for slot 17 and Pfad[1]
        // for slot 18.
        auto*& box = Pfad[static_cast<std::size_t>(platz - 17)];
        box = new QLineEdit;
        box->setObjectName(QStringLiteral("Pfad%1").arg(platz));
        zeile->addWidget(box);
        // Paths are handed over only when editing finishes, so pfadBearbeitet's "|" check and
        // message box run once per edit, not per keystroke.
        connect(box, &QLineEdit::editingFinished, this,
                [this, platz, box] { m_logik.pfadBearbeitet(platz - 17, box->text()); });
    } else if (platz == 19 || platz == 20) {
        auto*& box = Tasten[static_cast<std::size_t>(platz - 19)];
        box = new QLineEdit;
        box->setObjectName(QStringLiteral("Tasten%1").arg(platz));
        zeile->addWidget(box);
        // Key sequences, unlike paths, go to the logic on each keystroke.
        connect(box, &QLineEdit::textEdited, this,
                [this, platz](const QString& t) { m_logik.tastenBearbeitet(platz - 19, t); });
    }
    return rahmen;
}

FernbedienFenster::FernbedienFenster(Fernbedienung& logik, std::function<void()> entladen,
                                     std::function<void()> lautstärkeZeigen)
    : m_logik(logik), m_entladen(std::move(entladen)), m_lautstärkeZeigen(std::move(lautstärkeZeigen)) {
    setObjectName(QStringLiteral("FernbedienFenster"));
    setWindowTitle(QStringLiteral("FernbedienBar"));
    auto* haupt = new QVBoxLayout(this);
    auto* rahmenZeile = new QHBoxLayout;
    // Each group lists its slots top to bottom in the given order. Across the four groups every
    // slot 0–22 appears once, so all Code and Command1 entries exist before aktualisieren reads
    // them.
    const auto gruppe = [this](const QString& titel, std::initializer_list<int> plätze) {
        auto* g = new QGroupBox(titel);
        auto* l = new QVBoxLayout(g);
        for (int p : plätze)
            l->addWidget(platzRahmen(p));
        l->addStretch();
        return g;
    };
    rahmenZeile->addWidget(gruppe(QStringLiteral("Allgemein"), {22, 21, 14, 16, 15, 6, 5, 0}));
    auto* mitte = new QVBoxLayout;
    mitte->addWidget(gruppe(QStringLiteral("WinAmp"), {4, 3, 2, 1}));
    mitte->addWidget(gruppe(QStringLiteral("Benutzerdefiniert"), {20, 19, 18, 17}));
    rahmenZeile->addLayout(mitte);
    rahmenZeile->addWidget(gruppe(QStringLiteral("Tastenverknüpfungen"), {13, 12, 11, 10, 9, 8, 7}));
    haupt->addLayout(rahmenZeile);

    RemoteAn = new QCheckBox(QStringLiteral("Fernbedienung aktivieren"));
    FunktionenAkt = new QCheckBox(QStringLiteral("Funktionen aktivieren (ausschalten zum testen)"));
    // aktualisieren at the end of the constructor sets this from the logic's funktionenAkt anyway.
    FunktionenAkt->setChecked(true);
    Message = new QLabel;
    LetzterCode = new QLabel;
    PortEinstellen = new QLabel;
    PortEinstellen->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal; eventFilter below turns a mouse release on it into
    // PortEinstellen_Click.
    PortEinstellen->installEventFilter(this);
    StoppKnopf = new QPushButton(QStringLiteral("Aktion stoppen"));
    ResetKnopf = new QPushButton(QStringLiteral("Reset"));
    ResetKnopf->setToolTip(QStringLiteral("PIC rücksetzen und alles aufräumen..."));
    SchließenKnopf = new QPushButton(QStringLiteral("Schließen"));
    SchließenKnopf->setToolTip(QStringLiteral("Fenster schließen, Funktionen bleiben erhalten"));
    btn_leiser = new QPushButton;
    btn_lauter = new QPushButton;
    for (QPushButton* b : {btn_leiser, btn_lauter})
        b->setFixedSize(12, 12);
    RemoteAn->setObjectName(QStringLiteral("RemoteAn"));
    FunktionenAkt->setObjectName(QStringLiteral("FunktionenAkt"));
    Message->setObjectName(QStringLiteral("Message"));
    LetzterCode->setObjectName(QStringLiteral("LetzterCode"));
    PortEinstellen->setObjectName(QStringLiteral("PortEinstellen"));
    StoppKnopf->setObjectName(QStringLiteral("StoppKnopf"));
    ResetKnopf->setObjectName(QStringLiteral("ResetKnopf"));
    SchließenKnopf->setObjectName(QStringLiteral("SchliessenKnopf"));

    auto* unten = new QGridLayout;
    unten->addWidget(RemoteAn, 0, 0);
    unten->addWidget(FunktionenAkt, 1, 0);
    unten->addWidget(Message, 0, 1);
    unten->addWidget(LetzterCode, 1, 1);
    unten->addWidget(PortEinstellen, 2, 1);
    unten->addWidget(StoppKnopf, 0, 2);
    unten->addWidget(ResetKnopf, 1, 2);
    unten->addWidget(SchließenKnopf, 2, 2);
    auto* klein = new QHBoxLayout;
    klein->addWidget(btn_leiser);
    klein->addWidget(btn_lauter);
    unten->addLayout(klein, 2, 0);
    haupt->addLayout(unten);

    // Only the user's clicks switch: the logic sets the boxes itself.
    connect(RemoteAn, &QCheckBox::clicked, this, [this](bool an) { m_logik.RemoteAn_Click(an); });
    connect(FunktionenAkt, &QCheckBox::clicked, this, [this](bool an) { m_logik.FunktionenAkt_Click(an); });
    connect(StoppKnopf, &QPushButton::clicked, this, [this] { m_logik.StoppKnopf_Click(); });
    connect(ResetKnopf, &QPushButton::clicked, this, [this] { m_logik.ResetKnopf_Click(); });
    connect(SchließenKnopf, &QPushButton::clicked, this, [this] { SchließenKnopf_Click(); });
    // The volume callback is optional; with an empty one the button does nothing.
    connect(btn_leiser, &QPushButton::clicked, this, [this] {
        if (m_lautstärkeZeigen) m_lautstärkeZeigen();
    });
    // Fills every control from the logic once all widgets exist, since aktualisieren dereferences
    // each pointer.
    aktualisieren();
}

void FernbedienFenster::aktualisieren() {
    // Runs over all 23 slots; text, colour and the record button's enabled state follow the
    // logic's per-slot arrays.
    for (std::size_t i = 0; i < Code.size(); ++i) {
        textSetzen(Code[i], m_logik.code[i]);
        Code[i]->setStyleSheet(stil(m_logik.farbe[i]));
        Command1[i]->setEnabled(m_logik.aufzeichnenAktiv[i]);
    }
    for (std::size_t k = 0; k < 2; ++k) {
        textSetzen(Pfad[k], m_logik.pfad[k]);
        textSetzen(Tasten[k], m_logik.tasten[k]);
    }
    // setChecked does not emit clicked, so these refreshes never call back into RemoteAn_Click or
    // FunktionenAkt_Click.
    RemoteAn->setChecked(m_logik.remoteAn);
    FunktionenAkt->setChecked(m_logik.funktionenAkt);
    Message->setText(m_logik.message);
    LetzterCode->setText(m_logik.letzterCode);
    PortEinstellen->setText(m_logik.portText);
    StoppKnopf->setEnabled(m_logik.stoppAktiv);
    ResetKnopf->setEnabled(m_logik.resetAktiv);
}

void FernbedienFenster::SchließenKnopf_Click() {
    // close() goes through closeEvent below, where saving and unloading happen.
    close();
}

void FernbedienFenster::closeEvent(QCloseEvent* e) {
    // Saved on every close, whether the window is only hidden or also unloaded.
    m_logik.Fernbedienung_Save();
    e->accept();
    // Reception goes on with the window hidden; only an idle window unloads.
    if (!m_logik.remoteAn && !m_logik.transaktionLäuft() && m_entladen) m_entladen();
}

bool FernbedienFenster::eventFilter(QObject* o, QEvent* e) {
    // Only a mouse-button release on the port label counts, and it is consumed; other events take
    // the default path.
    if (o == PortEinstellen && e->type() == QEvent::MouseButtonRelease) {
        m_logik.PortEinstellen_Click();
        return true;
    }
    return QWidget::eventFilter(o, e);
}

} // namespace wexa::fern
