/*
 * Owns the daily quote window, the chatbot window and the tray animation, and hooks them into the
 * program's action table. The constructor registers four actions whose handlers call back into
 * this object. Both windows are held in QPointer, so a window that deletes itself leaves a null
 * pointer rather than a dangling one. The destructor deletes whichever windows are still alive.
 */
#include "Extrafunktionen.h"

#include "DazaraFenster.h"
#include "QuoteFenster.h"

#include "core/Hauptform.h"
#include "core/Programm.h"
#include "core/Quotenummer.h"

namespace wexa::extras {

Extrafunktionen::Extrafunktionen(Programm& p, Hauptform& f, std::function<void(const QIcon&)> bildZeigen,
                                 std::function<double()> zufall)
    : m_p(p), m_f(f), m_animation(
                          p, std::move(zufall),
                          [zeigen = std::move(bildZeigen)](int, const QIcon& bild) {
                              // With an empty callback the animation's pictures are not shown; the
                              // index argument is ignored.
                              if (zeigen) zeigen(bild);
                          },
                          // The last picture hands back to the normal blue icon.
                          [this] { m_f.IconFarbe(QStringLiteral("Blau")); }),
      m_anmeldung(p.aktionen) {
    Aktionsanmeldung& a = m_anmeldung;
    a.registrieren(QStringLiteral("AnimationStarten"), [this] { m_animation.starten(QString()); });
    a.registrieren(QStringLiteral("AnimationStoppen"), [this] { m_animation.stoppen(); });
    a.registrieren(QStringLiteral("QuoteZeigen"), [this] { QuoteZeigen(); });
    // The second callback reports the menu item's checked state.
    a.registrieren(
        QStringLiteral("DazaraAkt"), [this] { DazaraAkt_Click(); }, [this] { return m_dazaraAn; });
}

Extrafunktionen::~Extrafunktionen() {
    delete m_quote.data();
    delete m_dazara.data();
}

DazaraFenster* Extrafunktionen::dazaraFenster() const {
    return m_dazara;
}

void Extrafunktionen::DazaraAkt_Click() {
    // The flag is flipped first. Hiding keeps the window and its transcript for the next show.
    m_dazaraAn = !m_dazaraAn;
    if (!m_dazaraAn) {
        if (m_dazara) m_dazara->hide();
        return;
    }
    // The window is built only on first show. Its callback clears the flag when the user closes
    // the window, so the next click shows it again instead of hiding it.
    if (!m_dazara) m_dazara = new DazaraFenster(m_p, [this] { m_dazaraAn = false; });
    // showNormal also restores a minimised window, such as one left minimised by the sulk.
    m_dazara->showNormal();
    m_dazara->raise();
    m_dazara->activateWindow();
}

QuoteFenster* Extrafunktionen::quoteFenster() const {
    return m_quote;
}

bool Extrafunktionen::startQuoteOffen() const {
    // Both parts must hold. The close callback clears the flag, and the pointer turns null once
    // the window is deleted.
    return m_startQuote && m_quote;
}

void Extrafunktionen::quoteBeimStart(std::function<void()> menüfeldLaden) {
    m_startQuote = true;
    quoteÖffnen(quotenummer::lesen(m_p.wexaIni()), [this, laden = std::move(menüfeldLaden)] {
        m_startQuote = false;
        if (laden) laden();
    });
}

void Extrafunktionen::QuoteZeigen() {
    // One window at a time; a second request brings it to the front.
    if (m_quote) {
        m_quote->raise();
        m_quote->activateWindow();
        return;
    }
    quoteÖffnen(m_p.einstellungen.quoteNr, {});
}

void Extrafunktionen::quoteÖffnen(qint16 nr, std::function<void()> danach) {
    Tagesquote quote;
    quote.öffnen(m_p.plattform.uhr.Now().date(), nr);
    m_quote = new QuoteFenster(quote, [this, danach = std::move(danach)](const Tagesquote& q) {
        // Only a number that was actually shown is written back, so a holiday greeting leaves the
        // stored number as it was.
        if (q.nummerBenutzt()) m_p.einstellungen.quoteNr = q.nummer();
        if (danach) danach();
    });
    m_quote->show();
    m_quote->raise();
    m_quote->activateWindow();
}

} // namespace wexa::extras
