#pragma once
#include "Trayanimation.h"
#include "core/Aktionen.h"

#include <QPointer>

#include <QIcon>
#include <functional>

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::extras {

class DazaraFenster;
class QuoteFenster;
class VeraZuzoFenster;

// The extras as one family: the daily quote, the chatbot, the VeraZuzo game
// and the tray icon's animations. Building it registers their actions by
// name in the program's action table.
class Extrafunktionen {
public:
    // `bildZeigen` puts a picture into the tray icon (an empty icon: the
    // normal icon again); `zufall` gives numbers in [0, 1) (the animation's
    // style, the game's deflection).
    Extrafunktionen(Programm& p, Hauptform& f, std::function<void(const QIcon&)> bildZeigen,
                    std::function<double()> zufall);
    ~Extrafunktionen();
    Extrafunktionen(const Extrafunktionen&) = delete;
    Extrafunktionen& operator=(const Extrafunktionen&) = delete;

    Trayanimation& animation() { return m_animation; }

    // The quote window at start: `menüfeldLaden` runs when it closes. The
    // number comes from Wexa.ini and is kept in the settings once used.
    void quoteBeimStart(std::function<void()> menüfeldLaden);
    // The quote window later on (the menu switched quotes on), with the
    // number the settings hold.
    void QuoteZeigen();
    QuoteFenster* quoteFenster() const;
    // True from the start's quote window until the main form's load begins:
    // the settings are not loaded yet, so an end now must not write them.
    bool startQuoteOffen() const;

    // The chatbot's menu item: shows or hides the window.
    void DazaraAkt_Click();
    bool dazaraAn() const { return m_dazaraAn; }
    DazaraFenster* dazaraFenster() const;

    // The game's menu item: opens the window, or asks it to close (during a
    // game that only pauses it).
    void VeraZuzoAkt_Click();
    bool veraZuzoAn() const { return m_veraZuzoAn; }
    VeraZuzoFenster* veraZuzoFenster() const;

private:
    void quoteÖffnen(qint16 nr, std::function<void()> danach);

    Programm& m_p;
    Hauptform& m_f;
    Trayanimation m_animation;
    std::function<double()> m_zufall;
    QPointer<QuoteFenster> m_quote;
    bool m_startQuote = false;
    QPointer<DazaraFenster> m_dazara;
    bool m_dazaraAn = false;
    QPointer<VeraZuzoFenster> m_veraZuzo;
    bool m_veraZuzoAn = false;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::extras
