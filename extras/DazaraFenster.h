#pragma once
#include "DazaraModul.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace wexa::extras {

// The chat window: the transcript above, the input line below; Enter sends.
// Closing only hides it (`versteckt` tells the family), so the transcript
// stays for the next time.
class DazaraFenster final : public QWidget {
public:
    DazaraFenster(Programm& p, std::function<void()> versteckt);

    // What Enter in the input line does.
    void senden();
    // Colours the transcript box by the affection.
    void einfärben();

    QPlainTextEdit* VerlaufText() const { return m_verlauf; }
    QLineEdit* EingabeText() const { return m_eingabe; }

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;

private:
    void anhängen(const QString& text);

    Programm& m_p;
    DazaraModul m_modul;
    std::function<void()> m_versteckt;
    QPlainTextEdit* m_verlauf;
    QLineEdit* m_eingabe;
};

} // namespace wexa::extras
