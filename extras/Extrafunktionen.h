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

// The extras as one family: the daily quote, the chatbot and the tray
// icon's animations. Building it
// registers their actions by name in the program's action table.
class Extrafunktionen {
public:
    // `bildZeigen` puts a picture into the tray icon (an empty icon: the
    // normal icon again); `zufall` gives numbers in [0, 1).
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
    // True while the start's quote window is open: the settings are not
    // loaded yet, so an end now must not write them.
    bool startQuoteOffen() const;

    // The chatbot's menu item: shows or hides the window.
    void DazaraAkt_Click();
    bool dazaraAn() const { return m_dazaraAn; }
    DazaraFenster* dazaraFenster() const;

private:
    void quoteÖffnen(qint16 nr, std::function<void()> danach);

    Programm& m_p;
    Hauptform& m_f;
    Trayanimation m_animation;
    QPointer<QuoteFenster> m_quote;
    bool m_startQuote = false;
    QPointer<DazaraFenster> m_dazara;
    bool m_dazaraAn = false;
    // Last, so the actions go before what they use.
    Aktionsanmeldung m_anmeldung;
};

} // namespace wexa::extras
