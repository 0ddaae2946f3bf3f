#pragma once
#include <QString>
#include <QTimer>
#include <functional>

namespace wexa {
class Hauptform;
class Programm;
namespace plattform {
class Signalton;
}
} // namespace wexa

namespace wexa::zeit {

// The alarm clock and the preset break reminders. The alarm window's hour,
// minute, title and message boxes live in the program state (the settings
// store reads and writes them); the shut-down choice and its delay box are
// held here. The window shows and edits all of them.
class Wecker {
public:
    // `runterfahren` opens the delayed shut-down with a delay in seconds.
    Wecker(Programm& p, Hauptform& f, plattform::Signalton& ton, std::function<void(float)> runterfahren);
    Wecker(const Wecker&) = delete;
    Wecker& operator=(const Wecker&) = delete;

    enum class Ergebnis { Scharf, StundenFalsch, MinutenFalsch, VerzögerungFalsch };
    // The alarm window's OK: checks the boxes and arms the alarm (mode User).
    Ergebnis OKButton_Click();
    // Mode Off: the alarm stops and the window's boxes go back to their
    // first contents (the stored hour and minute stay).
    void WeckDeaktivieren_Click();
    // Mode Preset: the alarm stops; the window keeps its contents.
    void VorQMT_Click();
    void WeckZeiten_Click();

    // The alarm tick (every 500 ms while armed).
    void Timer2_Timer();
    // The preset reminders, once per status tick.
    void erinnerungenPrüfen();

    bool scharf() const { return Timer2.isActive(); }
    bool ausgelöst() const { return m_ausgelöst; }
    float runterfahrVerzögerung() const { return m_verzögerung; }
    bool frühstückGegeben() const { return m_frühstück; }
    bool mittagGegeben() const { return m_mittag; }
    bool feierabendGegeben() const { return m_feierabend; }

    // Window fields that are no settings.
    bool WeckRunterfahrenCheck = false;
    QString RMinEinstell = QStringLiteral("1");

    QTimer Timer2;

private:
    void erinnern(const char* titel, const char* text);

    Programm& m_p;
    Hauptform& m_f;
    plattform::Signalton& m_ton;
    std::function<void(float)> m_runterfahren;
    bool m_ausgelöst = false;
    float m_verzögerung = 60;
    bool m_frühstück = false, m_mittag = false, m_feierabend = false;
};

} // namespace wexa::zeit
