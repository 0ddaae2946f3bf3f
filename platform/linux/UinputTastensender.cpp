#include "UinputTastensender.h"

#include "../SendKeys.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <libevdev/libevdev-uinput.h>
#include <libevdev/libevdev.h>
#include <linux/input.h>
#include <optional>
#include <unistd.h>
#include <vector>
#include <xkbcommon/xkbcommon.h>

namespace wexa::plattform {

namespace {

using sendkeys::Sondertaste;

class UinputTastatur final : public VirtuelleTastatur {
public:
    explicit UinputTastatur(libevdev_uinput* u) : m_u(u) {}
    ~UinputTastatur() override { libevdev_uinput_destroy(m_u); }
    int fd() const override { return libevdev_uinput_get_fd(m_u); }

private:
    libevdev_uinput* m_u;
};

int codeFür(Sondertaste t) {
    static constexpr int fTasten[] = {KEY_F1, KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,  KEY_F7,  KEY_F8,
                                      KEY_F9, KEY_F10, KEY_F11, KEY_F12, KEY_F13, KEY_F14, KEY_F15, KEY_F16};
    if (t >= Sondertaste::F1 && t <= Sondertaste::F16)
        return fTasten[static_cast<int>(t) - static_cast<int>(Sondertaste::F1)];
    switch (t) {
    case Sondertaste::BS:
        return KEY_BACKSPACE;
    case Sondertaste::BREAK:
        return KEY_PAUSE;
    case Sondertaste::CAPSLOCK:
        return KEY_CAPSLOCK;
    case Sondertaste::DEL:
        return KEY_DELETE;
    case Sondertaste::DOWN:
        return KEY_DOWN;
    case Sondertaste::END:
        return KEY_END;
    case Sondertaste::ENTER:
        return KEY_ENTER;
    case Sondertaste::ESC:
        return KEY_ESC;
    case Sondertaste::HELP:
        return KEY_HELP;
    case Sondertaste::HOME:
        return KEY_HOME;
    case Sondertaste::INS:
        return KEY_INSERT;
    case Sondertaste::LEFT:
        return KEY_LEFT;
    case Sondertaste::NUMLOCK:
        return KEY_NUMLOCK;
    case Sondertaste::PGDN:
        return KEY_PAGEDOWN;
    case Sondertaste::PGUP:
        return KEY_PAGEUP;
    case Sondertaste::PRTSC:
        return KEY_SYSRQ;
    case Sondertaste::RIGHT:
        return KEY_RIGHT;
    case Sondertaste::SCROLLLOCK:
        return KEY_SCROLLLOCK;
    case Sondertaste::TAB:
        return KEY_TAB;
    case Sondertaste::UP:
        return KEY_UP;
    case Sondertaste::ADD:
        return KEY_KPPLUS;
    case Sondertaste::SUBTRACT:
        return KEY_KPMINUS;
    case Sondertaste::MULTIPLY:
        return KEY_KPASTERISK;
    case Sondertaste::DIVIDE:
        return KEY_KPSLASH;
    default:
        return 0;
    }
}

// Characters a layout may have only as a dead key: typed as that key and a blank.
xkb_keysym_t totesZeichen(xkb_keysym_t ks) {
    switch (ks) {
    case XKB_KEY_asciicircum:
        return XKB_KEY_dead_circumflex;
    case XKB_KEY_grave:
        return XKB_KEY_dead_grave;
    case XKB_KEY_acute:
        return XKB_KEY_dead_acute;
    case XKB_KEY_asciitilde:
        return XKB_KEY_dead_tilde;
    case XKB_KEY_diaeresis:
        return XKB_KEY_dead_diaeresis;
    default:
        return XKB_KEY_NoSymbol;
    }
}

} // namespace

Tastaturanlage uinputAnlegen() {
    libevdev* vorlage = libevdev_new();
    if (!vorlage) return {nullptr, ENOMEM};
    libevdev_set_name(vorlage, "Wexa Tastatur");
    libevdev_set_id_bustype(vorlage, BUS_VIRTUAL);
    libevdev_enable_event_type(vorlage, EV_KEY);
    // Keys only, no buttons: the compositor takes it for a keyboard.
    for (unsigned code = 1; code < BTN_MISC; ++code)
        libevdev_enable_event_code(vorlage, EV_KEY, code, nullptr);
    libevdev_uinput* u = nullptr;
    const int rc = libevdev_uinput_create_from_device(vorlage, LIBEVDEV_UINPUT_OPEN_MANAGED, &u);
    libevdev_free(vorlage);
    if (rc < 0) return {nullptr, -rc};
    return {std::make_unique<UinputTastatur>(u), 0};
}

// Where a key symbol sits in the layout's first group: the evdev code and the
// keys that select its shift level.
struct UinputTastensender::Finder {
    // The virtual keyboard has the keys below the buttons (evdev 1–255), the
    // keys of a real keyboard; a symbol only on a rarer key (KEY_EURO) is
    // looked for on those.
    static constexpr xkb_keycode_t letzteTaste = BTN_MISC - 1 + 8;
    struct Ort {
        int code = 0;
        std::vector<int> halten;
    };

    explicit Finder(const Rmlvo& belegung) : karte(belegung) {
        if (!karte) return;
        xkb_keymap* k = karte.karte();
        lock = xkb_keymap_mod_get_index(k, XKB_MOD_NAME_CAPS);
        numLock = xkb_keymap_mod_get_index(k, XKB_MOD_NAME_NUM);
        // Which modifiers each modifier key sets, found by pressing it in a
        // scratch state: Shift, AltGr (Mod5 on a German layout) ...
        static constexpr std::pair<xkb_keysym_t, int> kandidaten[] = {
            {XKB_KEY_Shift_L, KEY_LEFTSHIFT},          {XKB_KEY_ISO_Level3_Shift, KEY_RIGHTALT},
            {XKB_KEY_Control_L, KEY_LEFTCTRL},         {XKB_KEY_Alt_L, KEY_LEFTALT},
            {XKB_KEY_ISO_Level5_Shift, KEY_RIGHTCTRL}, {XKB_KEY_Super_L, KEY_LEFTMETA}};
        for (const auto& [ks, üblich] : kandidaten) {
            const auto code = ersteTaste(ks, üblich);
            if (!code) continue;
            xkb_state* s = xkb_state_new(k);
            xkb_state_update_key(s, static_cast<xkb_keycode_t>(*code + 8), XKB_KEY_DOWN);
            const xkb_mod_mask_t maske = xkb_state_serialize_mods(s, XKB_STATE_MODS_EFFECTIVE);
            xkb_state_unref(s);
            if (maske != 0) modTasten.push_back({maske, *code});
        }
    }

    // The key with `ks` on its first level: the usual key of a keyboard where
    // it carries it (AltGr is the right Alt, not the layout's virtual <LVL3>).
    std::optional<int> ersteTaste(xkb_keysym_t ks, int üblich) const {
        xkb_keymap* k = karte.karte();
        const auto trägt = [&](xkb_keycode_t kc) {
            const xkb_keysym_t* syms = nullptr;
            return xkb_keymap_num_layouts_for_key(k, kc) > 0 &&
                   xkb_keymap_key_get_syms_by_level(k, kc, 0, 0, &syms) == 1 && syms[0] == ks;
        };
        if (trägt(static_cast<xkb_keycode_t>(üblich + 8))) return üblich;
        for (xkb_keycode_t kc = std::max<xkb_keycode_t>(xkb_keymap_min_keycode(k), 8);
             kc <= std::min<xkb_keycode_t>(xkb_keymap_max_keycode(k), letzteTaste); ++kc)
            if (trägt(kc)) return static_cast<int>(kc - 8);
        return std::nullopt;
    }

    // The lowest shift level wins (a dead key on a plain key rather than behind AltGr).
    std::optional<Ort> finden(xkb_keysym_t ks) const {
        xkb_keymap* k = karte.karte();
        for (xkb_level_index_t ebene = 0; ebene < 8; ++ebene)
            for (xkb_keycode_t kc = std::max<xkb_keycode_t>(xkb_keymap_min_keycode(k), 8);
                 kc <= std::min<xkb_keycode_t>(xkb_keymap_max_keycode(k), letzteTaste); ++kc) {
                if (xkb_keymap_num_layouts_for_key(k, kc) == 0 ||
                    ebene >= xkb_keymap_num_levels_for_key(k, kc, 0))
                    continue;
                const xkb_keysym_t* syms = nullptr;
                if (xkb_keymap_key_get_syms_by_level(k, kc, 0, ebene, &syms) != 1 || syms[0] != ks) continue;
                if (auto halten = haltenFür(kc, ebene)) return Ort{static_cast<int>(kc - 8), *halten};
            }
        return std::nullopt;
    }

private:
    // The keys for a level: the level's modifier combination with the fewest
    // modifiers and neither Caps Lock nor NumLock (their state is not ours).
    std::optional<std::vector<int>> haltenFür(xkb_keycode_t kc, xkb_level_index_t ebene) const {
        xkb_mod_mask_t masken[16];
        const size_t n = xkb_keymap_key_get_mods_for_level(karte.karte(), kc, 0, ebene, masken, 16);
        std::optional<std::vector<int>> bester;
        const xkb_mod_mask_t sperren =
            (lock != XKB_MOD_INVALID ? 1u << lock : 0u) | (numLock != XKB_MOD_INVALID ? 1u << numLock : 0u);
        for (size_t i = 0; i < n; ++i) {
            if (masken[i] & sperren) continue;
            std::vector<int> tasten;
            xkb_mod_mask_t offen = masken[i];
            for (const auto& [maske, code] : modTasten)
                if (offen != 0 && (maske & ~masken[i]) == 0 && (maske & offen) != 0) {
                    tasten.push_back(code);
                    offen &= ~maske;
                }
            if (offen == 0 && (!bester || tasten.size() < bester->size())) bester = std::move(tasten);
        }
        return bester;
    }

public:
    Xkbkarte karte;
    xkb_mod_index_t lock = XKB_MOD_INVALID, numLock = XKB_MOD_INVALID;
    std::vector<std::pair<xkb_mod_mask_t, int>> modTasten;
};

UinputTastensender::UinputTastensender(Tastaturbauer bauer, const Rmlvo& belegung,
                                       std::function<void(int ms)> pause)
    : m_finder(std::make_unique<Finder>(belegung)), m_pause(std::move(pause)) {
    if (!m_finder->karte) {
        m_grund = QStringLiteral("Die Tastaturbelegung „%1“ ist unbekannt.").arg(belegung.layout);
        return;
    }
    Tastaturanlage anlage = bauer();
    if (!anlage.gerät) {
        QString warum;
        switch (anlage.fehler) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            warum = QStringLiteral("das Modul uinput ist nicht geladen");
            break;
        case EACCES:
        case EPERM:
            warum = QStringLiteral("kein Schreibrecht");
            break;
        default:
            warum = QString::fromLocal8Bit(std::strerror(anlage.fehler));
        }
        m_grund =
            QStringLiteral("Keine virtuelle Tastatur: /dev/uinput lässt sich nicht öffnen (%1).").arg(warum);
        return;
    }
    m_gerät = std::move(anlage.gerät);
    m_seitAnlage.start();
    m_bereit = true;
}

UinputTastensender::~UinputTastensender() = default;

bool UinputTastensender::SendKeys(const QString& folge, bool warten, QString* fehler) {
    const auto melden = [fehler](const QString& text) {
        if (fehler) *fehler = text;
        return false;
    };
    const sendkeys::Zerlegung z = sendkeys::zerlegen(folge);
    if (!z.gültig()) return melden(z.fehler);
    if (!isAvailable()) return melden(m_grund);

    // Every key is found before the first is typed: nothing half-typed.
    struct Schritt {
        std::vector<int> halten;
        int taste = 0;
        bool leertasteDanach = false; // a dead key, completed by a blank
    };
    std::vector<Schritt> schritte;
    for (const sendkeys::Anschlag& a : z.anschläge) {
        Schritt s;
        if (a.strg) s.halten.push_back(KEY_LEFTCTRL);
        if (a.alt) s.halten.push_back(KEY_LEFTALT);
        if (a.umschalt) s.halten.push_back(KEY_LEFTSHIFT);
        if (a.taste != Sondertaste::Keine) {
            s.taste = codeFür(a.taste);
        } else {
            const xkb_keysym_t ks = xkb_utf32_to_keysym(a.zeichen);
            auto ort = m_finder->finden(ks);
            if (!ort && totesZeichen(ks) != XKB_KEY_NoSymbol) {
                ort = m_finder->finden(totesZeichen(ks));
                s.leertasteDanach = ort.has_value();
            }
            if (!ort)
                return melden(
                    QStringLiteral("Das Zeichen „%1“ gibt es in der Tastaturbelegung nicht; es lässt sich "
                                   "über die virtuelle Tastatur nicht tippen.")
                        .arg(QString::fromUcs4(&a.zeichen, 1)));
            s.taste = ort->code;
            for (int m : ort->halten)
                if (std::find(s.halten.begin(), s.halten.end(), m) == s.halten.end()) s.halten.push_back(m);
        }
        schritte.push_back(std::move(s));
    }

    if (const qint64 seit = m_seitAnlage.elapsed(); seit < anlaufMs)
        m_pause(static_cast<int>(anlaufMs - seit));
    std::vector<input_event> puffer;
    const auto taste = [&](int code, int wert) {
        input_event e{};
        e.type = EV_KEY;
        e.code = static_cast<quint16>(code);
        e.value = wert;
        puffer.push_back(e);
        input_event syn{};
        syn.type = EV_SYN;
        syn.code = SYN_REPORT;
        puffer.push_back(syn);
    };
    const auto schreiben = [&]() -> bool {
        const char* p = reinterpret_cast<const char*>(puffer.data());
        size_t rest = puffer.size() * sizeof(input_event);
        while (rest > 0) {
            const ssize_t n = ::write(m_gerät->fd(), p, rest);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            p += n;
            rest -= static_cast<size_t>(n);
        }
        puffer.clear();
        return true;
    };
    for (const Schritt& s : schritte) {
        for (int m : s.halten)
            taste(m, 1);
        taste(s.taste, 1);
        taste(s.taste, 0);
        for (auto it = s.halten.rbegin(); it != s.halten.rend(); ++it)
            taste(*it, 0);
        if (s.leertasteDanach) {
            taste(KEY_SPACE, 1);
            taste(KEY_SPACE, 0);
        }
        if (!schreiben())
            return melden(QStringLiteral("Die virtuelle Tastatur nimmt keine Tasten mehr an (%1).")
                              .arg(QString::fromLocal8Bit(std::strerror(errno))));
        m_pause(abstandMs);
    }
    // No one reports when the compositor has handled them; a moment is enough
    // for it to have read the device.
    if (warten) m_pause(20);
    return true;
}

} // namespace wexa::plattform
