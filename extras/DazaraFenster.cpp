/*
 * A chat window around a DazaraModul. senden trims the input, echoes it into the transcript and
 * asks the module for an answer. It then acts on the answer's flags: it clears the transcript,
 * minimises the window or hides it. The transcript's background follows DazaraModul::farbe for the
 * program's zuneigung setting. Closing only hides the window and calls the given callback.
 */
#include "DazaraFenster.h"

#include "core/Programm.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

namespace wexa::extras {

DazaraFenster::DazaraFenster(Programm& p, std::function<void()> versteckt)
    : m_p(p), m_modul(p), m_versteckt(std::move(versteckt)) {
    setObjectName(QStringLiteral("DazaraFenster"));
    setWindowTitle(QStringLiteral("Dazara"));
    m_verlauf = new QPlainTextEdit(this);
    m_verlauf->setObjectName(QStringLiteral("VerlaufText"));
    m_verlauf->setReadOnly(true);
    m_verlauf->setPlainText(QStringLiteral("Taach!"));
    m_eingabe = new QLineEdit(this);
    m_eingabe->setObjectName(QStringLiteral("EingabeText"));
    connect(m_eingabe, &QLineEdit::returnPressed, this, [this] { senden(); });
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(m_verlauf, 1);
    spalte->addWidget(m_eingabe);
    resize(360, 300);
}

void DazaraFenster::anhängen(const QString& text) {
    // The transcript keeps CR LF between lines; the box shows them as lines.
    m_verlauf->setPlainText(m_verlauf->toPlainText() +
                            QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Moves the cursor to the end and the scroll bar to its maximum, so the newest line stays in
    // view.
    m_verlauf->moveCursor(QTextCursor::End);
    m_verlauf->verticalScrollBar()->setValue(m_verlauf->verticalScrollBar()->maximum());
}

void DazaraFenster::einfärben() {
    // When farbe yields no colour, the palette is left as it is and the last colour stays.
    if (const auto f = DazaraModul::farbe(m_p.einstellungen.zuneigung)) {
        QPalette palette = m_verlauf->palette();
        palette.setColor(QPalette::Base, *f);
        palette.setColor(QPalette::Text, Qt::black);
        m_verlauf->setPalette(palette);
    }
}

void DazaraFenster::senden() {
    const QString eingabe = m_eingabe->text().trimmed();
    // The trimmed text is written back, so the box shows exactly what was sent.
    m_eingabe->setText(eingabe);
    if (eingabe.isEmpty()) return;
    anhängen(QStringLiteral("\r\n") + eingabe);
    const DazaraAntwort a = m_modul.antworten(eingabe);
    // The clearing comes after the echo, so it erases the echoed input as well.
    if (a.verlaufLöschen) m_verlauf->clear();
    // The colour is set again after every answer, so a change in zuneigung shows at once.
    einfärben();
    if (!a.antwort.isEmpty()) {
        anhängen(QStringLiteral("\r\n> ") + a.antwort);
        m_eingabe->setFocus();
    }
    // Selecting all means the next typing replaces the last input.
    m_eingabe->selectAll();
    if (a.verkleinern) showMinimized();
    // close goes through closeEvent, so the window is only hidden.
    if (a.verstecken) close();
}

void DazaraFenster::showEvent(QShowEvent* ereignis) {
    QWidget::showEvent(ereignis);
    m_eingabe->setFocus();
    einfärben();
}

void DazaraFenster::closeEvent(QCloseEvent* ereignis) {
    // Stays loaded: hidden, the menu mark cleared.
    ereignis->ignore();
    hide();
    if (m_versteckt) m_versteckt();
}

} // namespace wexa::extras
