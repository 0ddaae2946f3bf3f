#include "LinuxTastatur.h"

#include <QSocketNotifier>

#include <X11/XF86keysym.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

namespace wexa::plattform {

XVerbindung::XVerbindung() : m_d(XOpenDisplay(nullptr)) {}
XVerbindung::~XVerbindung() {
    if (m_d) XCloseDisplay(m_d);
}

std::array<quint8, 2> XiTastenstatus::codesFürKeysym(unsigned long ks) {
    using C = std::array<quint8, 2>;
    if (ks >= XK_a && ks <= XK_z) return C{static_cast<quint8>(65 + (ks - XK_a)), 0};
    if (ks >= XK_A && ks <= XK_Z) return C{static_cast<quint8>(65 + (ks - XK_A)), 0};
    if (ks >= XK_0 && ks <= XK_9) return C{static_cast<quint8>(48 + (ks - XK_0)), 0};
    if (ks >= XK_KP_0 && ks <= XK_KP_9) return C{static_cast<quint8>(96 + (ks - XK_KP_0)), 0};
    if (ks >= XK_F1 && ks <= XK_F24) return C{static_cast<quint8>(112 + (ks - XK_F1)), 0};
    switch (ks) {
    // Modifiers: the generic code and the side's own, as the classic API reports them.
    case XK_Shift_L:
        return C{16, 160};
    case XK_Shift_R:
        return C{16, 161};
    case XK_Control_L:
        return C{17, 162};
    case XK_Control_R:
        return C{17, 163};
    case XK_Alt_L:
    case XK_Meta_L:
        return C{18, 164};
    case XK_Alt_R:
    case XK_Meta_R:
    case XK_ISO_Level3_Shift:
    case XK_Mode_switch:
        return C{18, 165};
    case XK_Super_L:
        return C{91, 0};
    case XK_Super_R:
        return C{92, 0};
    case XK_Menu:
        return C{93, 0};
    case XK_Break:
        return C{3, 0};
    case XK_BackSpace:
        return C{8, 0};
    case XK_Tab:
    case XK_ISO_Left_Tab:
    case XK_KP_Tab:
        return C{9, 0};
    case XK_Clear:
    case XK_KP_Begin:
        return C{12, 0};
    case XK_Return:
    case XK_KP_Enter:
        return C{13, 0};
    case XK_Pause:
        return C{19, 0};
    case XK_Caps_Lock:
        return C{20, 0};
    case XK_Escape:
        return C{27, 0};
    case XK_space:
    case XK_KP_Space:
        return C{32, 0};
    case XK_Prior:
    case XK_KP_Prior:
        return C{33, 0};
    case XK_Next:
    case XK_KP_Next:
        return C{34, 0};
    case XK_End:
    case XK_KP_End:
        return C{35, 0};
    case XK_Home:
    case XK_KP_Home:
        return C{36, 0};
    case XK_Left:
    case XK_KP_Left:
        return C{37, 0};
    case XK_Up:
    case XK_KP_Up:
        return C{38, 0};
    case XK_Right:
    case XK_KP_Right:
        return C{39, 0};
    case XK_Down:
    case XK_KP_Down:
        return C{40, 0};
    case XK_Select:
        return C{41, 0};
    case XK_Execute:
        return C{43, 0};
    case XK_Print:
    case XK_Sys_Req:
        return C{44, 0};
    case XK_Insert:
    case XK_KP_Insert:
        return C{45, 0};
    case XK_Delete:
    case XK_KP_Delete:
        return C{46, 0};
    case XK_Help:
        return C{47, 0};
    case XF86XK_Sleep:
        return C{95, 0};
    case XK_KP_Multiply:
        return C{106, 0};
    case XK_KP_Add:
        return C{107, 0};
    case XK_KP_Separator:
        return C{108, 0};
    case XK_KP_Subtract:
        return C{109, 0};
    case XK_KP_Decimal:
        return C{110, 0};
    case XK_KP_Divide:
        return C{111, 0};
    case XK_Num_Lock:
        return C{144, 0};
    case XK_Scroll_Lock:
        return C{145, 0};
    case XF86XK_Back:
        return C{166, 0};
    case XF86XK_Forward:
        return C{167, 0};
    case XF86XK_Reload:
    case XF86XK_Refresh:
        return C{168, 0};
    case XF86XK_Stop:
        return C{169, 0};
    case XF86XK_Search:
        return C{170, 0};
    case XF86XK_Favorites:
        return C{171, 0};
    case XF86XK_HomePage:
        return C{172, 0};
    case XF86XK_AudioMute:
        return C{173, 0};
    case XF86XK_AudioLowerVolume:
        return C{174, 0};
    case XF86XK_AudioRaiseVolume:
        return C{175, 0};
    case XF86XK_AudioNext:
        return C{176, 0};
    case XF86XK_AudioPrev:
        return C{177, 0};
    case XF86XK_AudioStop:
        return C{178, 0};
    case XF86XK_AudioPlay:
    case XF86XK_AudioPause:
        return C{179, 0};
    case XF86XK_Mail:
        return C{180, 0};
    case XF86XK_AudioMedia:
        return C{181, 0};
    case XF86XK_MyComputer:
        return C{182, 0};
    case XF86XK_Calculator:
        return C{183, 0};
    // Punctuation keys by the symbol on their first level: the US layout and
    // the German one, which shares comma, minus, period and "<" with it.
    case XK_semicolon:
    case XK_udiaeresis:
        return C{186, 0};
    case XK_equal:
    case XK_plus:
        return C{187, 0};
    case XK_comma:
        return C{188, 0};
    case XK_minus:
        return C{189, 0};
    case XK_period:
        return C{190, 0};
    case XK_slash:
    case XK_numbersign:
        return C{191, 0};
    case XK_grave:
    case XK_odiaeresis:
        return C{192, 0};
    case XK_bracketleft:
    case XK_ssharp:
        return C{219, 0};
    case XK_backslash:
    case XK_asciicircum:
    case XK_dead_circumflex:
        return C{220, 0};
    case XK_bracketright:
    case XK_dead_acute:
    case XK_dead_grave:
        return C{221, 0};
    case XK_apostrophe:
    case XK_adiaeresis:
        return C{222, 0};
    case XK_less:
        return C{226, 0};
    default:
        return C{0, 0};
    }
}

XiTastenstatus::XiTastenstatus() {
    Display* d = m_x.d();
    if (!d) return;
    int ereignis = 0, fehler = 0;
    int major = XkbMajorVersion, minor = XkbMinorVersion, xkbOpcode = 0;
    if (XkbQueryExtension(d, &xkbOpcode, &m_xkbEreignis, &fehler, &major, &minor)) {
        XkbSelectEvents(d, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask,
                        XkbNewKeyboardNotifyMask | XkbMapNotifyMask);
        XkbSelectEventDetails(d, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask, XkbGroupStateMask);
        XkbStateRec zustand;
        if (XkbGetState(d, XkbUseCoreKbd, &zustand) == Success) m_gruppe = zustand.group;
        m_numLockMaske = XkbKeysymToModifiers(d, XK_Num_Lock);
    } else {
        m_xkbEreignis = -1;
    }

    int opcode = 0;
    if (XQueryExtension(d, "XInputExtension", &opcode, &ereignis, &fehler)) {
        int xiMajor = 2, xiMinor = 2;
        if (XIQueryVersion(d, &xiMajor, &xiMinor) == Success) {
            unsigned char maske[XIMaskLen(XI_LASTEVENT)] = {};
            XISetMask(maske, XI_RawKeyPress);
            XISetMask(maske, XI_RawKeyRelease);
            XISetMask(maske, XI_RawButtonPress);
            XIEventMask auswahl{XIAllMasterDevices, static_cast<int>(sizeof(maske)), maske};
            if (XISelectEvents(d, DefaultRootWindow(d), &auswahl, 1) == Success) m_xiOpcode = opcode;
        }
    }
    tabelleAufbauen();

    // Keys held already count as held, not as fresh presses.
    char tasten[32];
    XQueryKeymap(d, tasten);
    for (int kc = 0; kc < 256; ++kc)
        m_tasteUnten[kc] = (tasten[kc / 8] >> (kc % 8)) & 1;

    m_melder = std::make_unique<QSocketNotifier>(ConnectionNumber(d), QSocketNotifier::Read);
    QObject::connect(m_melder.get(), &QSocketNotifier::activated, m_melder.get(),
                     [this] { ereignisseLesen(false); });
    XFlush(d);
}

XiTastenstatus::~XiTastenstatus() = default;

void XiTastenstatus::tabelleAufbauen() {
    Display* d = m_x.d();
    int min = 0, max = 0;
    XDisplayKeycodes(d, &min, &max);
    for (auto& t : m_tabelle)
        for (auto& e : t)
            e = {0, 0};
    const auto symbol = [&](int kc, int ebene) -> unsigned long {
        // A key with fewer groups than the active one uses its first group.
        KeySym ks = XkbKeycodeToKeysym(d, static_cast<KeyCode>(kc), m_gruppe, ebene);
        if (ks == NoSymbol && m_gruppe != 0) ks = XkbKeycodeToKeysym(d, static_cast<KeyCode>(kc), 0, ebene);
        return ks;
    };
    for (int kc = std::max(min, 0); kc <= std::min(max, 255); ++kc) {
        const unsigned long erste = symbol(kc, 0);
        m_tabelle[0][kc] = codesFürKeysym(erste);
        // With NumLock on, the number pad gives its digits (second level).
        const unsigned long zweite = symbol(kc, 1);
        const bool ziffernblock =
            (zweite >= XK_KP_0 && zweite <= XK_KP_9) || zweite == XK_KP_Decimal || zweite == XK_KP_Separator;
        m_tabelle[1][kc] = ziffernblock ? codesFürKeysym(zweite) : m_tabelle[0][kc];
    }
}

void XiTastenstatus::ereignisVerarbeiten(void* roh) {
    Display* d = m_x.d();
    XEvent& e = *static_cast<XEvent*>(roh);
    m_ereignisSeitAbfrage = true;
    if (e.type == GenericEvent && e.xcookie.extension == m_xiOpcode) {
        if (!XGetEventData(d, &e.xcookie)) return;
        const auto* r = static_cast<const XIRawEvent*>(e.xcookie.data);
        const int detail = r->detail;
        switch (e.xcookie.evtype) {
        case XI_RawKeyPress:
            // Auto-repeat is not a new press; neither is a press the server
            // reports again for a key that is down already.
            if (detail > 0 && detail < 256 && !(r->flags & XIKeyRepeat) && !m_tasteUnten[detail]) {
                m_tasteUnten[detail] = true;
                if (wirdGelesen())
                    for (quint8 code : m_tabelle[m_numLock ? 1 : 0][detail])
                        if (code != 0 && m_anschläge[code] < 10000) {
                            ++m_anschläge[code];
                            m_neueFolge.append(code);
                        }
            }
            break;
        case XI_RawKeyRelease:
            if (detail > 0 && detail < 256) m_tasteUnten[detail] = false;
            break;
        case XI_RawButtonPress: {
            // Left, middle, right and the two side buttons; the wheel has no code.
            static constexpr int knopfCode[10] = {0, 1, 4, 2, 0, 0, 0, 0, 5, 6};
            if (detail > 0 && detail < 10 && knopfCode[detail] != 0 && wirdGelesen() &&
                m_anschläge[knopfCode[detail]] < 10000) {
                ++m_anschläge[knopfCode[detail]];
                m_neueFolge.append(knopfCode[detail]);
            }
            break;
        }
        default:
            break;
        }
        XFreeEventData(d, &e.xcookie);
        return;
    }
    if (e.type == MappingNotify) {
        XRefreshKeyboardMapping(&e.xmapping);
        tabelleAufbauen();
        return;
    }
    if (m_xkbEreignis >= 0 && e.type == m_xkbEreignis) {
        const auto& xkb = reinterpret_cast<const XkbEvent&>(e);
        if (xkb.any.xkb_type == XkbStateNotify) {
            if (xkb.state.group != m_gruppe) {
                m_gruppe = xkb.state.group;
                tabelleAufbauen();
            }
        } else if (xkb.any.xkb_type == XkbMapNotify || xkb.any.xkb_type == XkbNewKeyboardNotify) {
            tabelleAufbauen();
        }
    }
}

void XiTastenstatus::ereignisseLesen(bool nurGepuffert) {
    Display* d = m_x.d();
    if (!d) return;
    // During an update only what arrived before the snapshot's reply counts.
    while (nurGepuffert ? XEventsQueued(d, QueuedAlready) > 0 : XPending(d) > 0) {
        XEvent e;
        XNextEvent(d, &e);
        ereignisVerarbeiten(&e);
    }
}

bool XiTastenstatus::wirdGelesen() const {
    return m_gelesen.isValid() && m_gelesen.elapsed() <= pauseMs;
}

void XiTastenstatus::aktualisieren() {
    Display* d = m_x.d();
    if (!d) return;
    // An idle keyboard costs no round trip to the server: two per poll, ten
    // polls a second, all day long.
    ereignisseLesen(false);
    if (!m_ereignisSeitAbfrage && m_unten.none() && m_tasteUnten.none() && m_ruhig < ruhigeUpdates) {
        ++m_ruhig;
        m_gelesen.start();
        m_folge.clear();
        return;
    }
    m_ruhig = 0;
    m_ereignisSeitAbfrage = false;
    m_gelesen.start();
    char tasten[32];
    XQueryKeymap(d, tasten);
    Window wurzel = 0, kind = 0;
    int wx = 0, wy = 0, x = 0, y = 0;
    unsigned maske = 0;
    XQueryPointer(d, DefaultRootWindow(d), &wurzel, &kind, &wx, &wy, &x, &y, &maske);
    ereignisseLesen(true);
    m_folge.swap(m_neueFolge);
    m_neueFolge.clear();
    m_numLock = m_numLockMaske != 0 && (maske & m_numLockMaske) != 0;

    m_unten.reset();
    const auto& tabelle = m_tabelle[m_numLock ? 1 : 0];
    for (int byte = 0; byte < 32; ++byte) {
        if (tasten[byte] == 0) continue;
        for (int bit = 0; bit < 8; ++bit)
            if ((tasten[byte] >> bit) & 1)
                for (quint8 code : tabelle[byte * 8 + bit])
                    if (code != 0) m_unten[code] = true;
    }
    if (maske & Button1Mask) m_unten[1] = true;
    if (maske & Button2Mask) m_unten[4] = true;
    if (maske & Button3Mask) m_unten[2] = true;
    // A key the events say is down but that two snapshots in a row found up
    // lost its release: it must not make the next press look like a repeat.
    // (One snapshot is not enough: the events drained above may be newer
    // than the snapshot.)
    std::bitset<256> oben;
    for (int kc = 0; kc < 256; ++kc)
        oben[kc] = !((tasten[kc / 8] >> (kc % 8)) & 1);
    m_tasteUnten &= ~(oben & m_vorherOben);
    m_vorherOben = oben;
}

Tastenzustand XiTastenstatus::lesen(int code) {
    if (code <= 0 || code >= 256) return {};
    Tastenzustand z{m_unten[code], m_anschläge[code]};
    m_anschläge[code] = 0;
    return z;
}

} // namespace wexa::plattform
