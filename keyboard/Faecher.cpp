#include "Faecher.h"

#include "core/Hauptform.h"
#include "core/Programm.h"

namespace wexa::tasten {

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
    Gesichert g;
    auto& a = m_d.ablage;
    if (a.HatText())
        g.text = a.Text();
    else if (a.HatBild())
        g.bild = a.Bild();
    return g;
}

void Fächer::zurücklegen(const Gesichert& g) {
    if (g.text)
        m_d.ablage.SetText(*g.text);
    else if (!g.bild.isNull())
        m_d.ablage.SetBild(g.bild);
}

void Fächer::FachKopieren(int n) {
    if (n < 0 || n > 9) return;
    auto& a = m_d.ablage;
    const Gesichert gesichert = sichern();
    a.Clear();
    // Held hot keys would turn Ctrl+C into another combination.
    if (!aufTastenWarten()) {
        zurücklegen(gesichert);
        return;
    }
    m_p.Warten(1);
    m_d.sender.SendKeys(QStringLiteral("^c"), true);
    m_p.Warten(5);
    // The program with the selection answers on its own time.
    wartenBis([&a] { return a.HatText() || a.HatBild(); }, ankunftMs);

    std::optional<QString> text;
    QImage bild;
    if (a.HatText())
        text = a.Text();
    else if (a.HatBild())
        bild = a.Bild();
    const bool nochDa = text             ? (a.HatText() && a.Text() == *text)
                        : !bild.isNull() ? (a.HatBild() && a.Bild() == bild)
                                         : !(a.HatText() || a.HatBild());
    // A compartment keeps its content when the copy brought nothing.
    if (text)
        m_fächer[static_cast<size_t>(n)] = Fach{*text, QStringLiteral("Text"), {}};
    else if (!bild.isNull())
        m_fächer[static_cast<size_t>(n)] = Fach{{}, QStringLiteral("Grafik"), bild};

    if (nochDa) {
        a.Clear();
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
    a.Clear();
    m_p.Warten(grafik ? 10 : 5);
    if (grafik)
        a.SetBild(fach.bild);
    else
        a.SetText(fach.inhalt);
    m_p.Warten(1);
    if (aufTastenWarten()) {
        m_p.Warten(5);
        m_d.sender.SendKeys(QStringLiteral("^v"), true);
        // The receiver fetches the content only once it handles the keystroke;
        // putting the old content back before that would paste the old one.
        if (wartenBis([&a] { return a.Abholungen() > 0 || !a.HältEigenes(); }, ankunftMs)) m_p.Warten(20);
    }
    if (a.HältEigenes()) {
        a.Clear();
        zurücklegen(gesichert);
    }
}

} // namespace wexa::tasten
