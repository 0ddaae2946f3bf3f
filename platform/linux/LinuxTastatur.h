#pragma once
#include "../Tastaturdienste.h"

#include <QElapsedTimer>
#include <QTimer>
#include <array>
#include <bitset>
#include <functional>
#include <memory>
#include <vector>

class QAbstractNativeEventFilter;
class QSocketNotifier;
struct _XDisplay;

namespace wexa::plattform {

// A connection of its own to the X display, closed with its owner.
class XVerbindung {
public:
    XVerbindung();
    ~XVerbindung();
    XVerbindung(const XVerbindung&) = delete;
    XVerbindung& operator=(const XVerbindung&) = delete;
    _XDisplay* d() const { return m_d; }
    explicit operator bool() const { return m_d != nullptr; }

private:
    _XDisplay* m_d;
};

// The global key state from the X server: XInput2 raw key and button events
// on the root window count every press, however short, and XQueryKeymap /
// XQueryPointer tell which keys and buttons are held. Raw events are read on
// the event loop (a socket notifier), so nothing piles up while no one polls.
class XiTastenstatus final : public Tastenstatus {
public:
    XiTastenstatus();
    ~XiTastenstatus() override;
    // Without XInput2 only held keys are seen, as with the classic key state.
    bool isAvailable() const override { return static_cast<bool>(m_x); }
    void aktualisieren() override;
    Tastenzustand lesen(int code) override;
    QList<int> anschlagsfolge() const override { return m_folge; }

    // The virtual-key codes of a key symbol, generic code first (Shift_L: 16
    // and 160); 0 where there is none.
    static std::array<quint8, 2> codesFürKeysym(unsigned long keysym);

    // Presses made while no one has updated for this long are not kept: a
    // paused watch (start-up, resource saving) must not play old keys back.
    static constexpr int pauseMs = 1000;
    // While nothing is held and no event came, the state cannot have changed
    // and the server is not asked; after this many such updates it is asked
    // anyway, for what no event reports (NumLock set by another program).
    static constexpr int ruhigeUpdates = 9;

private:
    bool wirdGelesen() const;
    void tabelleAufbauen();
    void ereignisseLesen(bool nurGepuffert);
    void ereignisVerarbeiten(void* ereignis);

    XVerbindung m_x;
    int m_xiOpcode = -1;
    int m_xkbEreignis = -1;
    int m_gruppe = 0;
    unsigned m_numLockMaske = 0;
    bool m_numLock = false;
    // [NumLock on][keycode] → up to two virtual-key codes.
    std::array<std::array<std::array<quint8, 2>, 256>, 2> m_tabelle{};
    std::bitset<256> m_tasteUnten;      // by keycode, from the raw events
    std::bitset<256> m_vorherOben;      // by keycode, up at the previous snapshot
    std::array<int, 256> m_anschläge{}; // by virtual-key code
    std::bitset<256> m_unten;           // by virtual-key code, at the last update
    QList<int> m_neueFolge, m_folge;    // presses in order: since, and before the last update
    std::unique_ptr<QSocketNotifier> m_melder;
    QElapsedTimer m_gelesen;           // since the last update; invalid before the first
    bool m_ereignisSeitAbfrage = true; // an event came since the last snapshot
    int m_ruhig = 0;                   // updates in a row without a snapshot
};

// Keystrokes through XTest, following the active keyboard layout: each
// character is looked up in the current XKB map (group and shift level), and
// one that the layout lacks is typed through a spare keycode mapped to it for
// the moment.
class XTestTastensender final : public Tastensender {
public:
    XTestTastensender();
    ~XTestTastensender() override;
    bool isAvailable() const override { return m_verfügbar; }
    bool SendKeys(const QString& folge, bool warten, QString* fehler) override;

private:
    void reserveFreigeben();

    XVerbindung m_x;
    bool m_verfügbar = false;
    std::vector<unsigned char> m_reserven; // spare keycodes currently mapped
    QTimer m_freigabe;                     // unmaps them once the receivers have read the keys
};

// The CLIPBOARD selection through Qt; fetches by other programs are counted
// from the selection requests that reach this program.
class QtKopierablage final : public Kopierablage {
public:
    QtKopierablage();
    ~QtKopierablage() override;
    bool HatText() override;
    QString Text() override;
    bool HatBild() override;
    QImage Bild() override;
    void SetText(const QString& text) override;
    void SetBild(const QImage& bild) override;
    void Clear() override;
    std::unique_ptr<QMimeData> Inhalt() override;
    void SetInhalt(const QMimeData& inhalt) override;
    bool HältEigenes() override;
    int Änderungen() override { return m_änderungen; }
    int Abholungen() override;

private:
    std::unique_ptr<QAbstractNativeEventFilter> m_filter;
    int m_änderungen = 0;
};

// Which key source and keystroke sender a session gets.
enum class Tastaturzugang { X11, Evdev };
struct Tastaturwahl {
    Tastaturzugang zugang = Tastaturzugang::X11;
    QString grund; // German, for the log
};
// X11's sources where the session is X11; the kernel's devices and a virtual
// keyboard where it is Wayland (XDG_SESSION_TYPE, or a Wayland display
// without an X one), since there X11 sees only the programs that run through
// XWayland. `wunsch` is the user's choice ("x11" or "evdev"), which wins.
Tastaturwahl tastaturWählen(const QString& sitzungstyp, bool waylandAnzeige, bool xAnzeige,
                            const QString& wunsch);

// The Qt platform plug-in for a session, or empty to leave Qt's choice: on a
// Wayland session with XWayland at hand, the program's windows go through
// XWayland, since a native Wayland client may neither read the clipboard in
// the background (the compartments), nor place or raise its windows (the
// notification, the countdown); the user's own QT_QPA_PLATFORM wins.
QByteArray qtAnzeigeWählen(const QString& sitzungstyp, bool xAnzeige, const QByteArray& gesetzt);

// The keyboard facilities of this session, chosen once at start. A Wayland
// back end that cannot work here (no access to the devices, no /dev/uinput)
// gives way to the X11 one, which still reaches the programs under XWayland;
// what was chosen and why is written to the log category wexa.tastatur, and
// what the user can mend is handed to the program as a notice.
class LinuxTastatur {
public:
    LinuxTastatur();
    ~LinuxTastatur();
    Tastaturdienste dienste() { return {*m_status, *m_sender, m_ablage}; }
    // Notices (title, text) so far and from now on; kept until a receiver is set.
    void hinweiseAn(std::function<void(const QString& titel, const QString& text)> empfänger);

private:
    void hinweis(const QString& titel, const QString& text);

    std::unique_ptr<Tastenstatus> m_status;
    std::unique_ptr<Tastensender> m_sender;
    QtKopierablage m_ablage;
    QList<std::pair<QString, QString>> m_hinweise;
    std::function<void(const QString&, const QString&)> m_empfänger;
};

} // namespace wexa::plattform
