#include "LinuxTastatur.h"

#include "../SendKeys.h"

#include <QCoreApplication>
#include <QThread>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <algorithm>
#include <optional>
#include <vector>

namespace wexa::plattform {

namespace {

using sendkeys::Sondertaste;

unsigned long keysymFür(Sondertaste t) {
    if (t >= Sondertaste::F1 && t <= Sondertaste::F16)
        return XK_F1 + (static_cast<int>(t) - static_cast<int>(Sondertaste::F1));
    switch (t) {
    case Sondertaste::BS:
        return XK_BackSpace;
    case Sondertaste::BREAK:
        return XK_Pause;
    case Sondertaste::CAPSLOCK:
        return XK_Caps_Lock;
    case Sondertaste::DEL:
        return XK_Delete;
    case Sondertaste::DOWN:
        return XK_Down;
    case Sondertaste::END:
        return XK_End;
    case Sondertaste::ENTER:
        return XK_Return;
    case Sondertaste::ESC:
        return XK_Escape;
    case Sondertaste::HELP:
        return XK_Help;
    case Sondertaste::HOME:
        return XK_Home;
    case Sondertaste::INS:
        return XK_Insert;
    case Sondertaste::LEFT:
        return XK_Left;
    case Sondertaste::NUMLOCK:
        return XK_Num_Lock;
    case Sondertaste::PGDN:
        return XK_Next;
    case Sondertaste::PGUP:
        return XK_Prior;
    case Sondertaste::PRTSC:
        return XK_Print;
    case Sondertaste::RIGHT:
        return XK_Right;
    case Sondertaste::SCROLLLOCK:
        return XK_Scroll_Lock;
    case Sondertaste::TAB:
        return XK_Tab;
    case Sondertaste::UP:
        return XK_Up;
    case Sondertaste::ADD:
        return XK_KP_Add;
    case Sondertaste::SUBTRACT:
        return XK_KP_Subtract;
    case Sondertaste::MULTIPLY:
        return XK_KP_Multiply;
    case Sondertaste::DIVIDE:
        return XK_KP_Divide;
    default:
        return NoSymbol;
    }
}

// Latin-1 characters are their own key symbols; everything else of Unicode
// lives at 0x01000000 + code point.
unsigned long keysymFür(char32_t c) {
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return c;
    return 0x01000000UL + c;
}

// Where a key symbol sits in the current layout: the keycode and the
// modifiers that select its shift level.
struct Ort {
    KeyCode taste = 0;
    unsigned mods = 0;
};

class Tastaturbild {
public:
    explicit Tastaturbild(Display* d) : m_d(d), m_xkb(XkbGetMap(d, XkbAllClientInfoMask, XkbUseCoreKbd)) {
        XkbStateRec zustand;
        if (XkbGetState(d, XkbUseCoreKbd, &zustand) == Success) {
            m_gruppe = zustand.group;
            m_gesperrt = zustand.locked_mods;
        }
        m_modmap = XGetModifierMapping(d);
    }
    ~Tastaturbild() {
        if (m_xkb) XkbFreeKeyboard(m_xkb, 0, True);
        if (m_modmap) XFreeModifiermap(m_modmap);
    }
    Tastaturbild(const Tastaturbild&) = delete;
    Tastaturbild& operator=(const Tastaturbild&) = delete;

    bool gültig() const { return m_xkb != nullptr && m_modmap != nullptr; }
    unsigned gesperrt() const { return m_gesperrt; }

    // Only the active group counts: a symbol reached only in another group
    // is typed through a spare keycode instead.
    std::optional<Ort> finden(unsigned long ks) const {
        for (int kc = m_xkb->min_key_code; kc <= m_xkb->max_key_code; ++kc) {
            const int gruppen = XkbKeyNumGroups(m_xkb, kc);
            if (gruppen == 0) continue;
            const int g = m_gruppe < gruppen ? m_gruppe : 0;
            const int breite = XkbKeyGroupWidth(m_xkb, kc, g);
            for (int ebene = 0; ebene < breite; ++ebene) {
                if (XkbKeySymEntry(m_xkb, kc, ebene, g) != ks) continue;
                if (const auto mods = modsFürEbene(kc, g, ebene)) return Ort{static_cast<KeyCode>(kc), *mods};
            }
        }
        return std::nullopt;
    }

    // Keycodes without any symbol, free to be mapped for a moment.
    std::vector<KeyCode> freieTasten() const {
        std::vector<KeyCode> frei;
        for (int kc = m_xkb->max_key_code; kc >= m_xkb->min_key_code; --kc)
            if (XkbKeyNumGroups(m_xkb, kc) == 0) frei.push_back(static_cast<KeyCode>(kc));
        return frei;
    }

    // The key that sets a modifier bit (Shift → Shift_L ...).
    KeyCode modifikatorTaste(int bit) const {
        for (int i = 0; i < m_modmap->max_keypermod; ++i)
            if (KeyCode kc = m_modmap->modifiermap[bit * m_modmap->max_keypermod + i]) return kc;
        return 0;
    }

    KeyCode tasteFür(unsigned long ks) const { return XKeysymToKeycode(m_d, ks); }

private:
    // The modifiers of a level in the key's type; the entry with the fewest
    // modifiers wins, Lock never (it may already be on).
    std::optional<unsigned> modsFürEbene(int kc, int g, int ebene) const {
        if (ebene == 0) return 0u;
        const XkbKeyTypePtr typ = XkbKeyKeyType(m_xkb, kc, g);
        std::optional<unsigned> bester;
        for (int i = 0; i < typ->map_count; ++i) {
            const XkbKTMapEntryRec& e = typ->map[i];
            if (!e.active || e.level != ebene || (e.mods.mask & LockMask)) continue;
            if (!bester || __builtin_popcount(e.mods.mask) < __builtin_popcount(*bester))
                bester = e.mods.mask;
        }
        return bester;
    }

    Display* m_d;
    XkbDescPtr m_xkb;
    XModifierKeymap* m_modmap = nullptr;
    int m_gruppe = 0;
    unsigned m_gesperrt = 0;
};

} // namespace

XTestTastensender::XTestTastensender() {
    int ereignis = 0, fehler = 0, major = 0, minor = 0;
    m_verfügbar = m_x && XTestQueryExtension(m_x.d(), &ereignis, &fehler, &major, &minor);
    m_freigabe.setSingleShot(true);
    m_freigabe.setInterval(500);
    QObject::connect(&m_freigabe, &QTimer::timeout, &m_freigabe, [this] { reserveFreigeben(); });
}

XTestTastensender::~XTestTastensender() {
    reserveFreigeben();
}

void XTestTastensender::reserveFreigeben() {
    m_freigabe.stop();
    if (m_reserven.empty() || !m_x) return;
    for (KeyCode kc : m_reserven) {
        KeySym leer = NoSymbol;
        XChangeKeyboardMapping(m_x.d(), kc, 1, &leer, 1);
    }
    XFlush(m_x.d());
    m_reserven.clear();
}

bool XTestTastensender::SendKeys(const QString& folge, bool warten, QString* fehler) {
    const auto melden = [fehler](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    const sendkeys::Zerlegung z = sendkeys::zerlegen(folge);
    if (!z.gültig()) return melden(z.fehler);
    if (!m_verfügbar)
        return melden(QStringLiteral("Tastendrücke lassen sich ohne X-Anzeige mit XTest nicht senden."));
    Display* d = m_x.d();
    Tastaturbild bild(d);
    if (!bild.gültig()) return melden(QStringLiteral("Die Tastaturbelegung lässt sich nicht lesen."));

    const KeyCode strg = bild.tasteFür(XK_Control_L), umschalt = bild.tasteFür(XK_Shift_L),
                  alt = bild.tasteFür(XK_Alt_L);
    // Every key is found before the first one is typed: nothing half-typed.
    struct Schritt {
        KeyCode taste;
        std::vector<KeyCode> halten;
        unsigned long reserveSymbol = NoSymbol; // typed through the spare keycode
    };
    std::vector<Schritt> schritte;
    for (const sendkeys::Anschlag& a : z.anschläge) {
        Schritt s{};
        const unsigned long ks = a.taste != Sondertaste::Keine ? keysymFür(a.taste) : keysymFür(a.zeichen);
        if (a.strg && strg) s.halten.push_back(strg);
        if (a.alt && alt) s.halten.push_back(alt);
        if (a.umschalt && umschalt) s.halten.push_back(umschalt);
        if (const auto ort = bild.finden(ks)) {
            s.taste = ort->taste;
            for (int bit = 0; bit < 8; ++bit)
                if (ort->mods & (1u << bit))
                    if (KeyCode m = bild.modifikatorTaste(bit);
                        m && std::find(s.halten.begin(), s.halten.end(), m) == s.halten.end())
                        s.halten.push_back(m);
        } else {
            s.reserveSymbol = ks;
        }
        schritte.push_back(std::move(s));
    }
    // Symbols the layout lacks get spare keycodes of their own, all mapped
    // before typing starts: a receiver looks a key up only when it handles it.
    const bool brauchtReserve = std::any_of(schritte.begin(), schritte.end(),
                                            [](const Schritt& s) { return s.reserveSymbol != NoSymbol; });
    std::vector<KeyCode> frei = bild.freieTasten();
    for (KeyCode kc : m_reserven) // still mapped from the previous sequence
        if (std::find(frei.begin(), frei.end(), kc) == frei.end()) frei.insert(frei.begin(), kc);
    if (brauchtReserve && frei.empty())
        return melden(
            QStringLiteral("Die Tastaturbelegung hat keine freie Taste für Zeichen außerhalb des Layouts."));

    // Caps Lock would turn the typed letters around; it is off while typing.
    const bool feststell = (bild.gesperrt() & LockMask) != 0;
    if (feststell) XkbLockModifiers(d, XkbUseCoreKbd, LockMask, 0);

    m_freigabe.stop();
    std::vector<std::pair<unsigned long, KeyCode>> belegung; // symbol → spare keycode, this round
    // Maps the missing symbols from step `ab` on, in the order they are needed,
    // as far as the spare keys go.
    const auto runde = [&](size_t ab) {
        if (!belegung.empty()) {
            // The keys of the previous round must have been read before their
            // keycodes change meaning.
            XSync(d, False);
            QThread::msleep(50);
        }
        belegung.clear();
        for (size_t i = ab; i < schritte.size() && belegung.size() < frei.size(); ++i) {
            const unsigned long ks = schritte[i].reserveSymbol;
            if (ks == NoSymbol ||
                std::any_of(belegung.begin(), belegung.end(), [ks](const auto& b) { return b.first == ks; }))
                continue;
            const KeyCode kc = frei[belegung.size()];
            // Both levels, so the symbol arrives with or without Shift.
            KeySym symbole[2] = {ks, ks};
            XChangeKeyboardMapping(d, kc, 2, symbole, 1);
            belegung.emplace_back(ks, kc);
            if (std::find(m_reserven.begin(), m_reserven.end(), kc) == m_reserven.end())
                m_reserven.push_back(kc);
        }
        XSync(d, False);
    };
    if (brauchtReserve) runde(0);
    for (size_t i = 0; i < schritte.size(); ++i) {
        const Schritt& s = schritte[i];
        KeyCode taste = s.taste;
        if (s.reserveSymbol != NoSymbol) {
            const auto finde = [&] {
                return std::find_if(belegung.begin(), belegung.end(),
                                    [&](const auto& b) { return b.first == s.reserveSymbol; });
            };
            auto it = finde();
            if (it == belegung.end()) {
                // More different symbols than spare keys: the next round.
                runde(i);
                it = finde();
            }
            taste = it->second;
        }
        for (KeyCode m : s.halten)
            XTestFakeKeyEvent(d, m, True, CurrentTime);
        XTestFakeKeyEvent(d, taste, True, CurrentTime);
        XTestFakeKeyEvent(d, taste, False, CurrentTime);
        for (auto it = s.halten.rbegin(); it != s.halten.rend(); ++it)
            XTestFakeKeyEvent(d, *it, False, CurrentTime);
    }
    if (feststell) XkbLockModifiers(d, XkbUseCoreKbd, LockMask, LockMask);
    if (warten)
        XSync(d, False);
    else
        XFlush(d);
    if (!m_reserven.empty()) {
        // The spare keys keep their symbols for a moment, for receivers that
        // look the keys up late.
        if (QCoreApplication::instance()) {
            m_freigabe.start();
        } else {
            XSync(d, False);
            QThread::msleep(200);
            reserveFreigeben();
        }
    }
    return true;
}

} // namespace wexa::plattform
