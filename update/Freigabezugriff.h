#pragma once
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace wexa::update {

// Runs file work on the shared folder off the UI thread, with a deadline.
// A hard-mounted network share that went away blocks stat() and open() for
// minutes; the work then goes on blocking in its own thread while the caller
// carries on as if the share were unreachable. While that thread still hangs,
// no second one is started: every further request is answered "unreachable"
// at once, so a dead share never piles up threads.
class Freigabezugriff {
public:
    // `ereignisse` runs while waiting (lets the tray and its menu answer).
    explicit Freigabezugriff(std::function<void()> ereignisse = {});

    // The result, or nothing when the deadline passed or a worker still hangs.
    template <class T> std::optional<T> ausführen(std::function<T()> arbeit, int fristMs) {
        auto ergebnis = std::make_shared<std::optional<T>>();
        if (!starten([arbeit = std::move(arbeit), ergebnis] { *ergebnis = arbeit(); }, fristMs))
            return std::nullopt;
        return std::move(*ergebnis);
    }

    // A worker that passed its deadline has not come back yet.
    bool hängt() const;
    // Threads started so far (one per request that was not refused).
    int gestartet() const { return m_gestartet; }

    // Deadline for copying `bytes`: the base deadline plus a slow share's
    // rate of 1 MB/s.
    static int kopierfrist(int grundfristMs, qint64 bytes);

private:
    struct Lauf;
    bool starten(std::function<void()> arbeit, int fristMs);

    std::function<void()> m_ereignisse;
    std::shared_ptr<Lauf> m_hängend;
    int m_gestartet = 0;
};

} // namespace wexa::update
