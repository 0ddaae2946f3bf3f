/*
 * Shows one Tagesquote in a window that deletes itself when closed. The window keeps its own copy
 * of the quote, and the next button advances that copy and redraws the title and text. However it
 * is closed (button, key or window frame), closeEvent passes the copy to the callback, once, so
 * the caller can store the number it reached.
 */
#include "QuoteFenster.h"

#include "Bewegtbilder.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace wexa::extras {

QuoteFenster::QuoteFenster(const Tagesquote& quote, std::function<void(const Tagesquote&)> geschlossen)
    : m_quote(quote), m_geschlossen(std::move(geschlossen)) {
    setObjectName(QStringLiteral("QuoteFenster"));
    // Because of WA_DeleteOnClose, owners hold this window in a QPointer, as Extrafunktionen does.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Picture1"));
    bild->setPixmap(bewegtesBild(Bewegtstil::Pacman, 10).pixmap(32, 32));
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("QuoteText"));
    m_text->setWordWrap(true);
    m_text->setMinimumWidth(320);
    QFont schrift(QStringLiteral("Comic Sans MS"));
    schrift.setPointSize(11);
    m_text->setFont(schrift);
    m_weiter = new QPushButton(QStringLiteral("Psst, Quote von Morgen angucken??? [-klick-]"), this);
    m_weiter->setObjectName(QStringLiteral("NextQuote"));
    m_weiter->setFlat(true);
    m_weiter->setFocusPolicy(Qt::NoFocus);
    m_ok = new QPushButton(QStringLiteral("Schließen"), this);
    m_ok->setObjectName(QStringLiteral("OK"));
    m_ok->setDefault(true);
    connect(m_weiter, &QPushButton::clicked, this, [this] { NextQuote_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { close(); });

    auto* oben = new QHBoxLayout;
    oben->addWidget(bild, 0, Qt::AlignTop);
    oben->addWidget(m_text, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_weiter);
    unten->addStretch();
    unten->addWidget(m_ok);
    auto* alles = new QVBoxLayout(this);
    alles->addLayout(oben, 1);
    alles->addLayout(unten);
    anzeigen();
}

void QuoteFenster::anzeigen() {
    setWindowTitle(m_quote.titel());
    // The texts use CR as their line break, which is replaced with LF for the label.
    m_text->setText(QString(m_quote.text()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void QuoteFenster::NextQuote_Click() {
    // ShowQuote uses the number that the last show already advanced, so each click moves on by one
    // entry and marks the number as used.
    m_quote.ShowQuote();
    anzeigen();
}

void QuoteFenster::keyPressEvent(QKeyEvent* ereignis) {
    // Any key closes, as the button does; modifiers alone do not count.
    if (ereignis->key() == Qt::Key_Shift || ereignis->key() == Qt::Key_Control ||
        ereignis->key() == Qt::Key_Alt || ereignis->key() == Qt::Key_Meta) {
        QWidget::keyPressEvent(ereignis);
        return;
    }
    // close() runs closeEvent, which fires the callback; the window is then deleted.
    close();
}

void QuoteFenster::closeEvent(QCloseEvent* ereignis) {
    if (m_geschlossen) {
        // The callback is moved out and cleared before it runs, so a later close cannot call it a
        // second time.
        auto geschlossen = std::move(m_geschlossen);
        m_geschlossen = nullptr;
        geschlossen(m_quote);
    }
    // The close is always accepted; the window never refuses it.
    ereignis->accept();
}

} // namespace wexa::extras
