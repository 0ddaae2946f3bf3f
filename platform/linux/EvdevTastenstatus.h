#pragma once
#include "../Tastenstatus.h"
#include "XkbBelegung.h"

#include <QElapsedTimer>
#include <QString>
#include <array>
#include <bitset>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
struct xkb_state;

namespace wexa::plattform {

// One opened input device. The source reads its events from fd() itself;
// the device is asked only after the kernel dropped events.
class Eingabegerät {
public:
    static constexpr int tastenAnzahl = 0x300; // the kernel's KEY_CNT
    virtual ~Eingabegerät() = default;
    virtual int fd() const = 0;
    // The keys held now, by evdev code.
    virtual std::bitset<tastenAnzahl> gedrückt() = 0;
    // NumLock's light at opening.
    virtual bool numLock() = 0;
};

// What opening a device node gave: a device, nothing (not a key device), or
// the errno of the failure.
struct Geräteöffnung {
    std::unique_ptr<Eingabegerät> gerät;
    int fehler = 0;
};
using Geräteöffner = std::function<Geräteöffnung(const QString& pfad)>;

// The real opener: the node read-only and non-blocking, kept when libevdev
// says it has keys or mouse buttons.
Geräteöffnung evdevÖffnen(const QString& pfad);

// The global key state from the kernel's input devices (/dev/input/event*),
// for sessions where the display server tells a program nothing about keys
// pressed in other programs (Wayland). Every keyboard and mouse is read on
// the event loop; devices that come and go are followed through inotify on
// the folder. Codes are mapped to virtual-key codes through the first level
// of the session's XKB layout. Reading the devices needs the group `input`.
class EvdevTastenstatus final : public Tastenstatus {
public:
    EvdevTastenstatus(const QString& ordner, Geräteöffner öffner, const Rmlvo& belegung);
    ~EvdevTastenstatus() override;
    EvdevTastenstatus(const EvdevTastenstatus&) = delete;
    EvdevTastenstatus& operator=(const EvdevTastenstatus&) = delete;

    // Available while the folder is watched, the layout known and no device
    // was refused; a refused device leaves its reason in zugriffsfehler().
    bool isAvailable() const override;
    void aktualisieren() override;
    Tastenzustand lesen(int code) override;
    QList<int> anschlagsfolge() const override { return m_folge; }

    int geräteAnzahl() const { return static_cast<int>(m_geräte.size()); }
    bool belegungBekannt() const { return static_cast<bool>(m_karte); }
    // German, naming the device and how to get access; empty while none was refused.
    const QString& zugriffsfehler() const { return m_zugriffsfehler; }
    // Called once, at the first refused device.
    std::function<void(const QString&)> beiZugriffsfehler;

    // The same rules as the X11 source: presses made while no one updated
    // for this long are dropped.
    static constexpr int pauseMs = 1000;

private:
    struct Gerät;
    void gerätÖffnen(const QString& name);
    void gerätSchließen(const QString& name);
    void ordnerLesen();
    void gerätLesen(Gerät& g);
    void ereignis(Gerät& g, quint16 typ, quint16 code, qint32 wert);
    void tabelleAufbauen();
    bool wirdGelesen() const;

    QString m_ordner;
    Geräteöffner m_öffner;
    Xkbkarte m_karte;
    xkb_state* m_xkbZustand = nullptr;
    unsigned m_gruppe = 0;
    int m_inotify = -1;
    std::unique_ptr<QSocketNotifier> m_ordnerMelder;
    std::map<QString, std::unique_ptr<Gerät>> m_geräte; // by node name ("event3")
    // [NumLock on][evdev code] → up to two virtual-key codes.
    std::array<std::array<std::array<quint8, 2>, Eingabegerät::tastenAnzahl>, 2> m_tabelle{};
    bool m_numLock = false;
    std::array<int, 256> m_anschläge{};
    std::bitset<256> m_unten;
    QList<int> m_neueFolge, m_folge;
    QElapsedTimer m_gelesen;
    bool m_ereignisSeitUpdate = true;
    QString m_zugriffsfehler;
};

} // namespace wexa::plattform
