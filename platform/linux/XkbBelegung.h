#pragma once
#include <QString>
#include <memory>

struct xkb_context;
struct xkb_keymap;

namespace wexa::plattform {

// A keyboard layout by its rules, model, layouts, variants and options, as
// XKB names them ("de", "de,us", "nodeadkeys"). Empty fields take
// libxkbcommon's defaults (XKB_DEFAULT_* in the environment, else "us").
struct Rmlvo {
    QString rules, model, layout, variant, options;
    bool operator==(const Rmlvo&) const = default;
};

// Where a session keeps its layout. Without an X server no one can be asked,
// so the desktops' own settings are read, in this order: XKB_DEFAULT_LAYOUT
// (with its siblings), KDE's kxkbrc, GNOME's input sources (the output of
// `gsettings get org.gnome.desktop.input-sources sources` and `xkb-options`),
// then the system's /etc/default/keyboard. An empty text means "not there".
struct Belegungsquellen {
    QString umgebungLayout, umgebungVariante, umgebungModell, umgebungOptionen, umgebungRegeln;
    QString kxkbrc;
    QString gnomeQuellen, gnomeOptionen;
    QString systemTastatur;
};
Rmlvo belegungWählen(const Belegungsquellen& q);
// Reads the sources of this session (XDG_CURRENT_DESKTOP says which desktop's
// settings apply; gsettings runs with an argument list and a short time-out).
Belegungsquellen belegungsquellenLesen();

// A compiled keymap, freed with its owner; invalid when the names are unknown.
class Xkbkarte {
public:
    explicit Xkbkarte(const Rmlvo& namen);
    ~Xkbkarte();
    Xkbkarte(const Xkbkarte&) = delete;
    Xkbkarte& operator=(const Xkbkarte&) = delete;
    xkb_keymap* karte() const { return m_karte; }
    explicit operator bool() const { return m_karte != nullptr; }

private:
    xkb_context* m_kontext = nullptr;
    xkb_keymap* m_karte = nullptr;
};

} // namespace wexa::plattform
