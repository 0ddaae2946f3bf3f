/*
 * Builds the chat window's send and receive panels plus a clickable label that shows and toggles
 * the messenger service. Senden_Click takes the target from the editable list and the text,
 * applies the rate limit, and delivers asynchronously; a failed delivery is reported in the main
 * form. Timer1 (500 ms) moves caught pop-ups into m_empfangen while catching is on, and Timer2 (2
 * s) refreshes the service state. Form_Load must run once after construction to add the fixed
 * entries and start both timers. closeEvent either hides the window and stops the timers, or
 * closes it for good and tells the owner through Rückrufe.
 */
#include "NetsendFenster.h"

#include "Popups.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "core/Textdatei.h"
#include "platform/Dateiersatz.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wexa::chat {

using namespace plattform;

namespace {
// A label that reports a click (the service state switches on a click).
class Klicklabel : public QLabel {
public:
    // The pointing-hand cursor shows that the label reacts to clicks.
    Klicklabel(std::function<void()> klick, QWidget* eltern) : QLabel(eltern), m_klick(std::move(klick)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        QLabel::mouseReleaseEvent(e);
        // Only a left-button release inside the label counts, so pressing and then dragging out
        // cancels the click.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) m_klick();
    }

private:
    std::function<void()> m_klick;
};
} // namespace

netsendFenster::netsendFenster(Programm& p, Hauptform& f, Chatdienste d, Popupliste& popups, Rückrufe r)
    : m_p(p), m_f(f), m_d(d), m_popups(popups), m_r(std::move(r)) {
    setObjectName(QStringLiteral("netsendFenster"));
    setWindowTitle(QStringLiteral("net send - Steuerung (Chatter)"));
    auto* haupt = new QVBoxLayout(this);

    auto* SendeFrame = new QGroupBox(QStringLiteral("Senden"), this);
    SendeFrame->setObjectName(QStringLiteral("SendeFrame"));
    auto* s = new QGridLayout(SendeFrame);
    auto* Label1 = new QLabel(QStringLiteral("Zielcomputer:"), SendeFrame);
    PcListe = new QComboBox(SendeFrame);
    PcListe->setObjectName(QStringLiteral("PcListe"));
    // The list is editable so a name can be typed; NoInsert keeps typed text out of the items. The
    // prompt text is replaced when Form_Load selects the separator.
    PcListe->setEditable(true);
    PcListe->setInsertPolicy(QComboBox::NoInsert);
    PcListe->setEditText(QStringLiteral("Rechner oder Funktion auswählen"));
    PcListe->setMinimumContentsLength(24);
    Label1->setBuddy(PcListe);
    auto* Label2 = new QLabel(QStringLiteral("Zu sendende Nachricht:"), SendeFrame);
    SendeText = new QPlainTextEdit(SendeFrame);
    SendeText->setObjectName(QStringLiteral("SendeText"));
    SendeText->setTabChangesFocus(true);
    // Three text lines plus a fixed margin.
    SendeText->setFixedHeight(SendeText->fontMetrics().lineSpacing() * 3 + 12);
    // Lets eventFilter turn Ctrl+Enter into a send.
    SendeText->installEventFilter(this);
    Label2->setBuddy(SendeText);
    Senden = new QPushButton(QStringLiteral("Abschicken"), SendeFrame);
    Senden->setObjectName(QStringLiteral("Senden"));
    s->addWidget(Label1, 0, 0);
    s->addWidget(PcListe, 0, 1);
    s->addWidget(Label2, 1, 0, 1, 2);
    s->addWidget(SendeText, 2, 0, 1, 2);
    s->addWidget(Senden, 3, 1, Qt::AlignRight);
    haupt->addWidget(SendeFrame);

    auto* Empfangen = new QGroupBox(QStringLiteral("Empfangen"), this);
    Empfangen->setObjectName(QStringLiteral("Empfangen"));
    auto* e = new QGridLayout(Empfangen);
    Abfangen = new QCheckBox(QStringLiteral("Nachrichtendienst abfangen"), Empfangen);
    Abfangen->setObjectName(QStringLiteral("Abfangen"));
    Abfangen->setToolTip(QStringLiteral(
        "Bei neuen Nachrichten wird die Meldung gelesen und das Nachrichtendienstfenster geschlossen."));
    EmpfangenLabel = new QLabel(QStringLiteral("Empfangene Nachrichten:"), Empfangen);
    EmpfangsText = new QPlainTextEdit(Empfangen);
    EmpfangsText->setObjectName(QStringLiteral("EmpfangsText"));
    EmpfangsText->setReadOnly(true);
    EmpfangsText->setMinimumHeight(140);
    ListeSpeichern = new QPushButton(QStringLiteral("Liste speichern unter..."), Empfangen);
    ListeSpeichern->setObjectName(QStringLiteral("ListeSpeichern"));
    ListeSpeichern->setToolTip(QStringLiteral("Nachrichten als Textdatei speichern"));
    ListeLöschen = new QPushButton(QStringLiteral("Liste löschen"), Empfangen);
    ListeLöschen->setObjectName(QStringLiteral("ListeLoeschen"));
    ListeLöschen->setToolTip(QStringLiteral("Wie gesagt..."));
    e->addWidget(Abfangen, 0, 0, 1, 2);
    e->addWidget(EmpfangenLabel, 1, 0, 1, 2);
    e->addWidget(EmpfangsText, 2, 0, 1, 2);
    e->addWidget(ListeSpeichern, 3, 0);
    e->addWidget(ListeLöschen, 3, 1);
    haupt->addWidget(Empfangen);

    NdMeldung = new Klicklabel([this] { NdMeldung_Click(); }, this);
    NdMeldung->setObjectName(QStringLiteral("NdMeldung"));
    NdMeldung->setText(QStringLiteral("Nachrichtendienst"));
    haupt->addWidget(NdMeldung);
    auto* Label4 = new QLabel(
        QStringLiteral(
            "  Hinweis!\nBestandteil von 'Wexa - nützliche Funktionen'. Benutzung auf eigenes Risiko!"),
        this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    haupt->addWidget(Label4);

    // Keyboard order: target, text, send, then catching and the list's
    // buttons before the list itself.
    setTabOrder(PcListe, SendeText);
    setTabOrder(SendeText, Senden);
    setTabOrder(Senden, Abfangen);
    setTabOrder(Abfangen, ListeSpeichern);
    setTabOrder(ListeSpeichern, ListeLöschen);
    setTabOrder(ListeLöschen, EmpfangsText);

    // The timers only get their intervals here; Form_Load and wiederZeigen start them.
    Timer1.setInterval(500);
    Timer2.setInterval(2000);
    QObject::connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    QObject::connect(&Timer2, &QTimer::timeout, this, [this] { Timer2_Timer(); });
    QObject::connect(Senden, &QPushButton::clicked, this, [this] { Senden_Click(); });
    // activated fires only on a user choice, including a repeated choice of the same entry, so
    // "PCs suchen..." can be picked again and again.
    QObject::connect(PcListe, &QComboBox::activated, this, [this](int i) { PcListe_Click(i); });
    QObject::connect(Abfangen, &QCheckBox::clicked, this, [this] { Abfangen_Click(); });
    QObject::connect(ListeSpeichern, &QPushButton::clicked, this, [this] { ListeSpeichern_Click(); });
    QObject::connect(ListeLöschen, &QPushButton::clicked, this, [this] { ListeLöschen_Click(); });
    // Applies the initially unchecked box, so the receive widgets start disabled.
    Abfangen_Click();
}

void netsendFenster::ListeFuellen() {
    // Only an empty list is filled, so repeated calls never duplicate the fixed entries.
    if (PcListe->count() == 0) PcListe->addItems(festeEinträge());
}

void netsendFenster::Form_Load() {
    ListeFuellen();
    m_listeWirdGefüllt = true;
    // Selecting the separator shows no real target; Senden_Click refuses the fixed entries.
    PcListe->setCurrentIndex(EintragTrenner);
    m_listeWirdGefüllt = false;
    PcListe->setFocus();
    DienstStatusAnzeigen();
    Timer1.start();
    Timer2.start();
}

void netsendFenster::wiederZeigen() {
    DienstStatusAnzeigen();
    Timer1.start();
    Timer2.start();
}

void netsendFenster::DienstStatusAnzeigen() {
    const int status = m_d.dienst.Status();
    // Red is the default for a stopped service and for an unknown status; only an active service
    // turns green.
    QColor farbe(Qt::red);
    if (status == Nachrichtendienst::Aktiv) {
        NdMeldung->setText(QStringLiteral("Nachrichtendienst ist aktiv"));
        farbe = QColor(0, 128, 0);
    } else if (status == Nachrichtendienst::Gestoppt) {
        NdMeldung->setText(QStringLiteral("Nachrichtendienst ist deaktiviert"));
    } else {
        NdMeldung->setText(QStringLiteral("Nachrichtendienst ist zur Zeit seltsam... (Status: ") +
                           QString::number(status) + QLatin1Char(')'));
    }
    QPalette pal = NdMeldung->palette();
    pal.setColor(QPalette::WindowText, farbe);
    NdMeldung->setPalette(pal);
}

void netsendFenster::NdMeldung_Click() {
    Dienstfehler fehler;
    const int status = m_d.dienst.Status();
    bool ok = true;
    // Only the two known states are toggled; any other status leaves ok true, so the label is
    // simply refreshed.
    if (status == Nachrichtendienst::Aktiv)
        ok = m_d.dienst.Stop(&fehler);
    else if (status == Nachrichtendienst::Gestoppt)
        ok = m_d.dienst.Start(&fehler);
    if (!ok)
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Dienste-an/abschalt-Fehler: ") +
                                         QString::number(fehler.nummer) + QStringLiteral("\r\n") +
                                         fehler.text,
                                     vbCritical, QStringLiteral("Fehler beim Fuschen"));
    DienstStatusAnzeigen();
}

void netsendFenster::Senden_Click() {
    DienstStatusAnzeigen();
    const QString ziel = PcListe->currentText().trimmed();
    if (ziel.isEmpty()) {
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Erst Computer auswählen bzw. eintragen!"), vbOKOnly,
                                     QStringLiteral("Fatal Error"));
        return;
    }
    const int i = PcListe->currentIndex();
    // Refuses silently when one of the three fixed entries is selected and the edit text still
    // equals that entry, so the prompt entries are never sent to.
    if (i >= 0 && i <= EintragTrenner && PcListe->currentText() == PcListe->itemText(i)) return;
    const QString text = SendeText->toPlainText();
    // An empty message is ignored and uses no rate slot, because the rate check comes after it.
    if (text.isEmpty()) return;
    if (!m_rate.erlaubt(m_p.plattform.uhr.GetTickCount())) {
        m_p.plattform.dialoge.MsgBox(QStringLiteral("Nicht so schnell!!!"), vbExclamation,
                                     QStringLiteral("Spammer!"));
        return;
    }
    // The text stays in the box: selected, so the next message replaces it,
    // and there to send again should this one not arrive.
    SendeText->setFocus();
    SendeText->selectAll();
    // The callback captures the main form and a copy of the target instead of this window, so the
    // answer needs nothing from the window; the second argument is unused.
    Hauptform* form = &m_f;
    m_d.dienst.senden(ziel, text, [form, ziel](bool zugestellt, const QString&) {
        if (!zugestellt)
            form->MeldungAnzeigen(QStringLiteral("Nachricht an ") + ziel, QStringLiteral("nicht zugestellt"),
                                  4000);
    });
}

void netsendFenster::PcListe_Click(int index) {
    if (m_listeWirdGefüllt) return;
    if (index == EintragSuchen) {
        if (m_r.pcsSuchen) m_r.pcsSuchen();
    } else if (index == EintragEingeben) {
        // A cancelled or blank input trims to empty and adds nothing.
        const QString neu =
            m_p.plattform.dialoge
                .InputBox(QStringLiteral("Neuen Ziel-Computernamen, IP oder Netzwerk eingeben."),
                          QStringLiteral("Opfer ausmachen"))
                .trimmed();
        if (neu.isEmpty()) return;
        // The typed target is appended after the fixed entries and becomes the current one.
        PcListe->addItem(neu);
        PcListe->setCurrentIndex(PcListe->count() - 1);
    } else if (index == EintragTrenner) {
        // The separator also serves as "clear the target list", and only a Yes answer clears it.
        if (m_p.plattform.dialoge.MsgBox(QStringLiteral("Soll die Liste der PC's gelöscht werden?"),
                                         vbYesNo | vbQuestion,
                                         QStringLiteral("Unklarheit aufgetreten")) != vbYes)
            return;
        m_listeWirdGefüllt = true;
        // clear also removes the fixed entries; ListeFuellen restores them before the separator is
        // selected again, under the flag.
        PcListe->clear();
        ListeFuellen();
        PcListe->setCurrentIndex(EintragTrenner);
        m_listeWirdGefüllt = false;
    }
}

void netsendFenster::Abfangen_Click() {
    const bool an = Abfangen->isChecked();
    // The whole receive panel follows the checkbox, including the list's text.
    for (QWidget* w : {static_cast<QWidget*>(EmpfangenLabel), static_cast<QWidget*>(EmpfangsText),
                       static_cast<QWidget*>(ListeLöschen), static_cast<QWidget*>(ListeSpeichern)})
        w->setEnabled(an);
}

void netsendFenster::Timer1_Timer() {
    // While the program is busy or catching is off, nothing is taken from the pop-up list.
    if (m_p.beschäftigt || !Abfangen->isChecked()) return;
    // At most one message per tick, so a burst of three messages takes three ticks, about 1.5 s.
    const auto n = m_popups.fangen();
    if (!n) return;
    m_empfangen = angehängt(m_empfangen, eintrag(*n));
    empfangenZeigen();
}

void netsendFenster::empfangenZeigen() {
    // A copy is converted to LF for display, so m_empfangen keeps CR LF for saving.
    EmpfangsText->setPlainText(QString(m_empfangen).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EmpfangsText->moveCursor(QTextCursor::End);
    // Scrolls to the end so the newest entry is visible.
    EmpfangsText->verticalScrollBar()->setValue(EmpfangsText->verticalScrollBar()->maximum());
}

void netsendFenster::ListeLöschen_Click() {
    m_empfangen.clear();
    EmpfangsText->clear();
}

void netsendFenster::ListeSpeichern_Click() {
    const QString pfad =
        m_d.dateiwahl.speichernUnter(QStringLiteral("Liste speichern unter..."), m_p.programmordner,
                                     QStringLiteral("Textdateien (*.txt)"));
    // An empty path means the dialog was cancelled.
    if (pfad.isEmpty()) return;
    QByteArray inhalt;
    QString fehler;
    bool ok = true;
    // An existing file is read in full so the new block can follow its old content.
    if (QFileInfo::exists(pfad)) {
        m_p.plattform.dialoge.MsgBox(
            QStringLiteral("Die Liste wird ans Ende der bestehenden Datei angehängt."));
        QFile alt(pfad);
        ok = alt.open(QIODevice::ReadOnly);
        if (ok)
            inhalt = alt.readAll();
        else
            fehler = alt.errorString();
    }
    // The old content and the new block replace the file in one step: a
    // failure leaves the file as it was, and the list stays in the window.
    if (ok)
        ok = dateiErsetzen(pfad,
                           inhalt + textdatei::kodieren(
                                        listenBlock(m_p.plattform.uhr.Now(), m_p.gebietsschema, m_empfangen)),
                           &fehler);
    if (!ok)
        m_p.plattform.dialoge.MsgBox(textdatei::schreibfehlerMeldung({QFileInfo(pfad).fileName()}) +
                                         QLatin1Char('\r') + fehler,
                                     vbCritical, QStringLiteral("Wexa - Chatter - Liste speichern"));
}

void netsendFenster::closeEvent(QCloseEvent* e) {
    if (m_p.plattform.system.Programmname() == QLatin1String("Wexa")) {
        // Under its own name the window stays loaded: targets and received
        // messages are there when it is opened again.
        Timer1.stop();
        Timer2.stop();
        hide();
        // The ignored close keeps the window alive without calling the owner's callback, so
        // netsend_Click finds it hidden and calls wiederZeigen.
        e->ignore();
        return;
    }
    Timer1.stop();
    Timer2.stop();
    e->accept();
    // For the chat window built by Chatfunktionen, this callback schedules the window's deletion.
    if (m_r.geschlossen) m_r.geschlossen();
}

bool netsendFenster::eventFilter(QObject* o, QEvent* e) {
    // Ctrl+Return or Ctrl+Enter sends, and the event is consumed so no line break is inserted;
    // plain Enter still breaks the line.
    if (o == SendeText && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & Qt::ControlModifier)) {
            Senden_Click();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace wexa::chat
