#include "Faecher.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

namespace wexa::tasten {

namespace {

// Terminals take Ctrl+C as an interrupt for the running job and Ctrl+V as a
// literal character; these copy and paste with Shift added. Matched on either
// name of the window's class. (xterm and rxvt have no such keys by default.)
bool istTerminal(const QStringList& klasse) {
    static const char* const terminals[] = {"gnome-terminal",
                                            "gnome-terminal-server",
                                            "konsole",
                                            "xfce4-terminal",
                                            "mate-terminal",
                                            "lxterminal",
                                            "qterminal",
                                            "terminator",
                                            "tilix",
                                            "alacritty",
                                            "kitty",
                                            "sakura",
                                            "terminology",
                                            "guake",
                                            "tilda",
                                            "wezterm",
                                            "org.wezfurlong.wezterm",
                                            "foot",
                                            "footclient",
                                            "kgx",
                                            "org.gnome.console",
                                            "ptyxis",
                                            "org.gnome.ptyxis",
                                            "deepin-terminal",
                                            "io.elementary.terminal",
                                            "cool-retro-term",
                                            "st",
                                            "st-256color",
                                            "x-terminal-emulator"};
    for (const QString& name : klasse)
        for (const char* t : terminals)
            if (name.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

} // namespace

QString Fächer::tasten(char taste) {
    auto& fenster = m_p.plattform.fenster;
    const bool terminal = istTerminal(fenster.Fensterklasse(fenster.GetForegroundWindow()));
    return QStringLiteral("^") + (terminal ? QStringLiteral("+") : QString()) + QLatin1Char(taste);
}

Fächer::Fächer(Hauptform& form, plattform::Tastaturdienste dienste)
    : m_f(form), m_p(form.programm()), m_d(dienste) {}

void Fächer::textSetzen(int n, const QString& text) {
    if (n < 0 || n > 9) return;
    m_fächer[static_cast<size_t>(n)] = Fach{text, QStringLiteral("Text"), {}};
}

bool Fächer::aufTastenWarten(int höchstensMs) {
    auto& uhr = m_p.plattform.uhr;
    const qint64 anfang = uhr.GetTickCount();
    for (;;) {
        m_d.status.aktualisieren();
        bool aktiv = false;
        // Every code is read, so the presses of this pass are used up.
        for (int code = 1; code <= 255; ++code)
            aktiv = m_d.status.lesen(code).aktiv() || aktiv;
        if (!aktiv) return true;
        if (uhr.GetTickCount() - anfang > höchstensMs) return false;
        m_p.DoEvents();
        uhr.Sleep(10);
    }
}

template <typename F> bool Fächer::wartenBis(F fertig, int ms) {
    const qint64 anfang = m_p.plattform.uhr.GetTickCount();
    while (!fertig()) {
        if (m_p.plattform.uhr.GetTickCount() - anfang > ms) return false;
        m_p.Warten(5);
    }
    return true;
}

Fächer::Gesichert Fächer::sichern() {
    return m_d.ablage.Inhalt();
}

void Fächer::zurücklegen(const Gesichert& g) {
    if (g)
        m_d.ablage.SetInhalt(*g);
    else
        m_d.ablage.Clear();
}

void Fächer::FachKopieren(int n) {
    if (n < 0 || n > 9) return;
    auto& a = m_d.ablage;
    const Gesichert gesichert = sichern();
    // Held hot keys would turn Ctrl+C into another combination.
    if (!aufTastenWarten()) return;
    m_p.Warten(1);
    // The clipboard is not emptied first: a clipboard manager would refill
    // it at once, and the refill would pass for the selection. The copy is
    // the change that follows the keystroke.
    const int vorher = a.Änderungen();
    m_d.sender.SendKeys(tasten('c'), true);
    m_p.Warten(5);
    // The program with the selection answers on its own time.
    const bool neu = wartenBis([&a, vorher] { return a.Änderungen() != vorher; }, ankunftMs);

    std::optional<QString> text;
    QImage bild;
    if (neu && a.HatText())
        text = a.Text();
    else if (neu && a.HatBild())
        bild = a.Bild();
    const bool nochDa = text             ? (a.HatText() && a.Text() == *text)
                        : !bild.isNull() ? (a.HatBild() && a.Bild() == bild)
                                         : !(a.HatText() || a.HatBild());
    // A compartment keeps its content when the copy brought nothing.
    if (text)
        m_fächer[static_cast<size_t>(n)] = Fach{*text, QStringLiteral("Text"), {}};
    else if (!bild.isNull())
        m_fächer[static_cast<size_t>(n)] = Fach{{}, QStringLiteral("Grafik"), bild};

    // Set straight over the copy: emptied first, a clipboard manager could
    // refill it after the user's content was back.
    if (neu && nochDa) {
        m_p.Warten(10);
        zurücklegen(gesichert);
    }
    if (text)
        m_f.MeldungAnzeigen(QStringLiteral("Text in Fach ") + QString::number(n), QStringLiteral("kopiert"),
                            200);
    else if (!bild.isNull())
        m_f.MeldungAnzeigen(QStringLiteral("Grafik in Fach ") + QString::number(n), QStringLiteral("kopiert"),
                            200);
    else
        m_f.MeldungAnzeigen(QStringLiteral("Fach ") + QString::number(n), QStringLiteral("nichts kopiert"),
                            1000);
}

void Fächer::FachEinfügen(int n) {
    if (n < 0 || n > 9) return;
    const Fach fach = m_fächer[static_cast<size_t>(n)];
    if (fach.typ.isEmpty()) return;
    auto& a = m_d.ablage;
    const bool grafik = fach.typ == QLatin1String("Grafik");
    const Gesichert gesichert = sichern();
    // Set over the user's content, not after emptying the clipboard: a
    // clipboard manager would refill it, maybe after the compartment's
    // content was set, and the old content would be pasted.
    m_p.Warten(grafik ? 10 : 5);
    if (grafik)
        a.SetBild(fach.bild);
    else
        a.SetText(fach.inhalt);
    m_p.Warten(1);
    if (aufTastenWarten()) {
        m_p.Warten(5);
        // A clipboard manager fetches every new content too; only a fetch
        // after the keystroke is the paste.
        const int vorher = a.Abholungen();
        m_d.sender.SendKeys(tasten('v'), true);
        // The receiver fetches the content only once it handles the keystroke;
        // putting the old content back before that would paste the old one.
        if (wartenBis([&a, vorher] { return a.Abholungen() > vorher || !a.HältEigenes(); }, ankunftMs))
            m_p.Warten(20);
    }
    if (a.HältEigenes()) zurücklegen(gesichert);
}

} // namespace wexa::tasten
