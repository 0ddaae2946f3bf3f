/*
 * Lists the computers of the LAN and adds a chosen one to the chat window's target list. A search
 * first lists this computer, then asks the directory asynchronously: names arrive through the
 * first callback, and the second ends the search, appends the chat peers from nachbarn and reports
 * any error. The window deletes itself when closed, so both callbacks check a QPointer before
 * touching it.
 */
#include "PcsFenster.h"

#include "core/Programm.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::chat {

using namespace plattform;

netsendPCsFenster::netsendPCsFenster(Programm& p, Verzeichnis& verzeichnis,
                                     std::function<QStringList()> nachbarn, QComboBox* ziele)
    : m_p(p), m_verzeichnis(verzeichnis), m_nachbarn(std::move(nachbarn)), m_ziele(ziele) {
    setObjectName(QStringLiteral("netsendPCsFenster"));
    setWindowTitle(QStringLiteral("PCs online:"));
    // Deletes the window on close; the owner's QPointer turns null and the next request builds a
    // new window.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    auto* Label1 = new QLabel(QStringLiteral("Liste der verfügbaren Computer:"), this);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    Label1->setBuddy(List1);
    l->addWidget(Label1);
    l->addWidget(List1);
    PCsuche = new QPushButton(QStringLiteral("LAN durchsuchen..."), this);
    PCsuche->setObjectName(QStringLiteral("PCsuche"));
    PCdazu = new QPushButton(QStringLiteral("> PC als Zielcomputer hinzufügen"), this);
    PCdazu->setObjectName(QStringLiteral("PCdazu"));
    Abbrechen = new QPushButton(QStringLiteral("Schließen"), this);
    Abbrechen->setObjectName(QStringLiteral("Abbrechen"));
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addWidget(PCsuche);
    knöpfe->addWidget(PCdazu);
    knöpfe->addWidget(Abbrechen);
    l->addLayout(knöpfe);
    QObject::connect(PCsuche, &QPushButton::clicked, this, [this] { PCsuche_Click(); });
    QObject::connect(PCdazu, &QPushButton::clicked, this, [this] { PCdazu_Click(); });
    QObject::connect(Abbrechen, &QPushButton::clicked, this, [this] { Abbrechen_Click(); });
    // A double click adds the entry like the add button.
    QObject::connect(List1, &QListWidget::itemDoubleClicked, this, [this] { PCdazu_Click(); });
}

void netsendPCsFenster::PCsuche_Click() {
    // Only one search runs at a time; the disabled window also blocks the buttons.
    if (m_sucht) return;
    List1->clear();
    List1->addItem(m_p.plattform.system.ComputerName());
    // The window waits for the answer; the tray and the chat window do not.
    m_sucht = true;
    setEnabled(false);
    setCursor(Qt::WaitCursor);
    QPointer<netsendPCsFenster> selbst(this);
    m_verzeichnis.computerSuchen(
        [selbst](const QStringList& namen) {
            // The window may have been closed and deleted before the answer arrives.
            if (!selbst) return;
            for (const QString& n : namen)
                if (!n.isEmpty()) selbst->List1->addItem(n);
        },
        [selbst](const std::optional<Verzeichnisfehler>& fehler) {
            if (!selbst) return;
            // The search ends before the peers are added and any error box appears, so the window
            // is usable again.
            selbst->suchEnde();
            // Then the chat peers the LAN announces, which no directory lists.
            if (selbst->m_nachbarn)
                for (const QString& n : selbst->m_nachbarn())
                    selbst->List1->addItem(n);
            if (fehler)
                selbst->m_p.plattform.dialoge.MsgBox(QStringLiteral("Fehler beim Suchvorgang!\r") +
                                                         QString::number(fehler->nummer) +
                                                         QStringLiteral(" = ") + fehler->text,
                                                     vbCritical, QStringLiteral("Fatal Error"));
        });
}

void netsendPCsFenster::suchEnde() {
    m_sucht = false;
    setEnabled(true);
    unsetCursor();
}

void netsendPCsFenster::PCdazu_Click() {
    const QListWidgetItem* gewählt = List1->currentItem();
    if (!gewählt || !m_ziele) return;
    const QString name = gewählt->text();
    if (name.isEmpty()) return;
    // Only an exact, case-sensitive match counts as already present.
    const int da = m_ziele->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Adding a name that is already present offers to remove it instead, so the button toggles a
    // target.
    if (da >= 0) {
        if (m_p.plattform.dialoge.MsgBox(
                name + QStringLiteral(" steht schon in der Liste. Soll es wieder entfernt werden?"),
                vbYesNo | vbQuestion, QStringLiteral("Unklarheit aufgetreten")) == vbYes)
            m_ziele->removeItem(da);
        return;
    }
    m_ziele->addItem(name);
    // The new target becomes current, so the next message goes to it.
    m_ziele->setCurrentIndex(m_ziele->count() - 1);
}

void netsendPCsFenster::Abbrechen_Click() {
    // Closing also deletes the window, because of WA_DeleteOnClose.
    close();
}

} // namespace wexa::chat
