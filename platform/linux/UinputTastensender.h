#pragma once
#include "../Tastensender.h"
#include "XkbBelegung.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

namespace wexa::plattform {

// A virtual keyboard the kernel created; writes to fd() are its key events.
class VirtuelleTastatur {
public:
    virtual ~VirtuelleTastatur() = default;
    virtual int fd() const = 0;
};

// What creating the keyboard gave: the device, or the errno of the failure.
struct Tastaturanlage {
    std::unique_ptr<VirtuelleTastatur> gerät;
    int fehler = 0;
};
using Tastaturbauer = std::function<Tastaturanlage()>;

// The real one: a uinput keyboard named "Wexa Tastatur" through libevdev.
Tastaturanlage uinputAnlegen();

// Keystrokes through a virtual keyboard, for sessions where the display
// server lets no program fake input (Wayland). The compositor reads the
// device like any keyboard and applies its own layout, so every character is
// looked up in that layout (libxkbcommon): the key that has it, and the
// modifiers of its shift level. A character the layout lacks cannot be typed
// this way; the sequence is then refused before the first key.
class UinputTastensender final : public Tastensender {
public:
    // `pause` waits for the compositor between keys (a test records it).
    UinputTastensender(Tastaturbauer bauer, const Rmlvo& belegung, std::function<void(int ms)> pause);
    ~UinputTastensender() override;
    bool isAvailable() const override { return m_gerät != nullptr && m_bereit; }
    bool SendKeys(const QString& folge, bool warten, QString* fehler) override;
    // German; why no keystrokes can be sent, empty while they can.
    const QString& grund() const { return m_grund; }

    // A compositor opens a new keyboard a moment after the kernel made it;
    // keys written before are lost.
    static constexpr int anlaufMs = 300;
    // Between two keys: the kernel keeps only a short queue for each reader.
    static constexpr int abstandMs = 2;

private:
    struct Finder;
    std::unique_ptr<VirtuelleTastatur> m_gerät;
    std::unique_ptr<Finder> m_finder;
    std::function<void(int)> m_pause;
    QElapsedTimer m_seitAnlage;
    bool m_bereit = false;
    QString m_grund;
};

} // namespace wexa::plattform
