#pragma once
#include "Quotes.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;

namespace wexa::extras {

// The daily quote window: the greeting or quote, a button for the next one
// and one to close; any key closes too. `geschlossen` runs once, with the
// number to store when one was used.
class QuoteFenster final : public QWidget {
public:
    QuoteFenster(const Tagesquote& quote, std::function<void(const Tagesquote&)> geschlossen);

    void NextQuote_Click();
    const Tagesquote& quote() const { return m_quote; }
    QLabel* QuoteText() const { return m_text; }
    QPushButton* NextQuote() const { return m_weiter; }
    QPushButton* OK() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void anzeigen();

    Tagesquote m_quote;
    std::function<void(const Tagesquote&)> m_geschlossen;
    QLabel* m_text;
    QPushButton* m_weiter;
    QPushButton* m_ok;
};

} // namespace wexa::extras
