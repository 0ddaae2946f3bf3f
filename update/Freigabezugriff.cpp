/*
 * Runs one job at a time on a detached thread while the calling thread waits for it with a
 * deadline and runs the event callback between waits. `Lauf` is the state the caller and the
 * worker share: a done flag under a mutex, with a condition variable to signal it. When the
 * deadline passes, `starten` keeps the unfinished `Lauf` in `m_hängend`, and `hängt` refuses new
 * jobs until that worker sets its flag.
 */
#include "Freigabezugriff.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace wexa::update {

// Held through a shared_ptr by both the worker and the caller, so it lives as long as the longer
// of the two needs it.
struct Freigabezugriff::Lauf {
    std::mutex sperre;
    std::condition_variable fertigMeldung;
    bool fertig = false;

    bool istFertig() {
        const std::lock_guard<std::mutex> halten(sperre);
        return fertig;
    }
};

Freigabezugriff::Freigabezugriff(std::function<void()> ereignisse) : m_ereignisse(std::move(ereignisse)) {}

bool Freigabezugriff::hängt() const {
    return m_hängend && !m_hängend->istFertig();
}

int Freigabezugriff::kopierfrist(int grundfristMs, qint64 bytes) {
    // Adds one millisecond per thousand bytes and caps the total at ten minutes; e.g. 3000 ms and
    // 5,000,000 bytes give 3000 + 5000 = 8000 ms, and -1 bytes gives 3000 + 0 = 3000 ms.
    return static_cast<int>(std::min<qint64>(grundfristMs + bytes / 1000, 600'000));
}

bool Freigabezugriff::starten(std::function<void()> arbeit, int fristMs) {
    if (hängt()) return false;
    // A worker that hung earlier but has since finished is dropped here, so a later timeout
    // records only the newest one.
    m_hängend.reset();
    auto lauf = std::make_shared<Lauf>();
    // The thread owns what it works on; a caller that gave up may be gone
    // when it returns.
    std::thread([lauf, arbeit = std::move(arbeit)] {
        try {
            arbeit();
        } catch (...) {
            // A failure counts as an answer; the result stays empty.
        }
        const std::lock_guard<std::mutex> halten(lauf->sperre);
        lauf->fertig = true;
        lauf->fertigMeldung.notify_all();
    }).detach();
    ++m_gestartet;

    using Uhr = std::chrono::steady_clock;
    const auto ende = Uhr::now() + std::chrono::milliseconds(fristMs);
    for (;;) {
        {
            std::unique_lock<std::mutex> halten(lauf->sperre);
            // Waking at least every 10 ms lets the event callback run between waits, however long
            // the deadline is.
            const auto bis = std::min(ende, Uhr::now() + std::chrono::milliseconds(10));
            if (lauf->fertigMeldung.wait_until(halten, bis, [&] { return lauf->fertig; })) return true;
        }
        if (Uhr::now() >= ende) break;
        if (m_ereignisse) m_ereignisse();
    }
    m_hängend = lauf;
    return false;
}

} // namespace wexa::update
