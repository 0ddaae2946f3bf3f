#include "MeldungAblauf.h"

#include "core/Programm.h"

#include <algorithm>

namespace wexa::shell {

namespace {
constexpr int startGroesse = 10;
constexpr int wachsenBreite = 160, wachsenHoehe = 35;
constexpr int schrumpfenBreite = 300, schrumpfenHoehe = 50;
constexpr int mindestBreite = 300;
constexpr int intervall1 = 50, intervall2 = 40, intervall3 = 3000;
constexpr int mindestZeit = 100, ersatzZeit = 1000;
} // namespace

Anzeigeablauf::Anzeigeablauf(Programm& programm, Meldungsflaeche& flaeche, Takt& timer1, Takt& timer2,
                             Takt& timer3)
    : m_p(programm), m_flaeche(flaeche), m_timer1(timer1), m_timer2(timer2), m_timer3(timer3) {
    intervalleZuruecksetzen();
}

Anzeigeablauf::Phase Anzeigeablauf::phase() const {
    if (!m_geladen) return Phase::Entladen;
    if (m_timer1.enabled()) return Phase::Wachsen;
    if (m_timer2.enabled()) return Phase::Schrumpfen;
    return Phase::Halten;
}

void Anzeigeablauf::MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) {
    if (!m_p.meldungenAn) return;
    // Allowing the resource-saving mode means no notifications at all.
    if (m_p.menü.ResSparen) return;
    if (ms < mindestZeit) ms = ersatzZeit;

    if (!m_geladen) Form_Load();
    m_zeile1 = zeile1;
    m_zeile2 = zeile2;
    ++m_nummer;
    m_flaeche.texteSetzen(zeile1, zeile2);

    // The display time starts anew with this message.
    auto& uhr = m_p.plattform.uhr;
    m_timer3.setEnabled(false);
    m_timer3.setInterval(2000);
    uhr.Sleep(50);
    m_timer3.setInterval(ms);
    m_timer3.setEnabled(true);
    uhr.Sleep(20);
}

void Anzeigeablauf::Form_Load() {
    m_vorher = m_p.plattform.fenster.GetForegroundWindow();
    intervalleZuruecksetzen();
    m_links = 0;
    m_breite = startGroesse;
    m_hoehe = startGroesse;
    // Three eighths down the screen: the height in twips over 40, as pixels.
    m_oben = m_flaeche.bildschirmhoehePx() * twipsProPixel / 40;
    m_geladen = true;
    anwenden();
    m_flaeche.zeigen();
    m_weggeklickt = false;
    m_timer1.setEnabled(true);
    m_timer2.setEnabled(false);
    m_timer3.setEnabled(false);
}

void Anzeigeablauf::entladen() {
    m_timer1.setEnabled(false);
    m_timer2.setEnabled(false);
    m_timer3.setEnabled(false);
    intervalleZuruecksetzen();
    m_geladen = false;
    m_flaeche.verbergen();
}

void Anzeigeablauf::intervalleZuruecksetzen() {
    m_timer1.setInterval(intervall1);
    m_timer2.setInterval(intervall2);
    m_timer3.setInterval(intervall3);
}

void Anzeigeablauf::anwenden() {
    m_flaeche.geometrieSetzen(m_links, m_oben, m_breite, m_hoehe);
}

void Anzeigeablauf::vollGroesse() {
    m_links = 0;
    m_breite = volleBreite;
    m_hoehe = volleHoehe;
    anwenden();
}

// A message is new to the animation when its first line differs from the one
// last seen, and also when a later call repeated the same first line: that
// call, too, must bring the window back and be shown for its time.
bool Anzeigeablauf::neueMeldung() const {
    return m_zeile1 != m_gezeigterText || m_nummer != m_gezeigteNummer;
}

void Anzeigeablauf::gezeigtMerken() {
    m_gezeigterText = m_zeile1;
    m_gezeigteNummer = m_nummer;
}

// Only when the window manager handed the focus to this window is it given
// back; asking for the previous window unconditionally would pull it in front
// of a program the user switched to meanwhile.
void Anzeigeablauf::fokusZurueckgeben() {
    auto& fenster = m_p.plattform.fenster;
    if (m_vorher != 0 && fenster.GetForegroundWindow() == m_flaeche.kennung())
        fenster.SetForegroundWindow(m_vorher);
}

void Anzeigeablauf::aktiviert() {
    if (m_geladen && m_vorher != 0 && m_vorher != m_flaeche.kennung())
        m_p.plattform.fenster.SetForegroundWindow(m_vorher);
}

void Anzeigeablauf::Timer1_Timer() {
    if (m_p.beschäftigt || !m_geladen) return;
    fokusZurueckgeben();
    m_timer3.setEnabled(false);
    gezeigtMerken();
    if (m_breite >= volleBreite) {
        m_timer1.setEnabled(false);
        m_timer3.setEnabled(true);
        return;
    }
    m_breite += wachsenBreite;
    m_hoehe += wachsenHoehe;
    anwenden();
}

void Anzeigeablauf::Timer3_Timer() {
    if (m_p.beschäftigt || !m_geladen) return;
    if (neueMeldung()) {
        gezeigtMerken();
        vollGroesse();
        m_timer3.setEnabled(false);
        m_timer3.setEnabled(true);
        return;
    }
    m_timer2.setEnabled(true);
    m_timer3.setEnabled(false);
}

void Anzeigeablauf::Timer2_Timer() {
    if (m_p.beschäftigt || !m_geladen) return;
    if (neueMeldung()) {
        gezeigtMerken();
        vollGroesse();
        m_timer2.setEnabled(false);
        m_timer3.setEnabled(true);
        return;
    }
    if (m_breite <= mindestBreite) {
        entladen();
        return;
    }
    // The right edge stays where it is.
    m_breite -= schrumpfenBreite;
    m_links += schrumpfenBreite;
    m_hoehe = std::max(startGroesse, m_hoehe - schrumpfenHoehe);
    anwenden();
}

void Anzeigeablauf::Form_MouseMove() {
    if (!m_geladen) return;
    m_timer1.setEnabled(false);
    m_timer3.setEnabled(false);
    m_timer2.setEnabled(true);
}

void Anzeigeablauf::AnzeigeText_Click() {
    if (!m_geladen) return;
    m_weggeklickt = true;
    entladen();
}

bool Anzeigeablauf::Form_QueryUnload() {
    if (!m_geladen) return true;
    if (!m_weggeklickt) {
        m_timer2.setEnabled(true);
        intervalleZuruecksetzen();
        return false;
    }
    entladen();
    return true;
}

} // namespace wexa::shell
