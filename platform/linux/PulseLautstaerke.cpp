/*
 * Reads and sets the volume of the PulseAudio default sink, each call through a fresh, short-lived
 * connection. Pulseverbindung connects on construction, running its own main loop until the
 * context is ready, has failed, or the deadline given by frist has passed; abwarten then drives
 * the same loop for each operation. standardSenke first asks for the server's default sink name
 * and then for that sink's channel volumes. lesen and setzen convert those volumes to or from a
 * percentage of PA_VOLUME_NORM.
 */
#include "LinuxMediendienste.h"

#include <QElapsedTimer>
#include <cmath>
#include <pulse/pulseaudio.h>

namespace wexa::plattform {

namespace {

// One short connection to the sound server, driven by its own main loop on
// this thread until the answer is there or the time is up.
class Pulseverbindung {
public:
    // The timer starts before anything else, so connecting and all later operations share one
    // deadline of fristMs.
    explicit Pulseverbindung(int fristMs) : m_frist(fristMs) {
        m_uhr.start();
        m_schleife = pa_mainloop_new();
        if (!m_schleife) return;
        m_kontext = pa_context_new(pa_mainloop_get_api(m_schleife), "Wexa");
        // Each early return leaves m_bereit false; the destructor frees whatever was created up to
        // that point.
        if (!m_kontext) return;
        // A missing server is an answer, not a reason to start one.
        if (pa_context_connect(m_kontext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) return;
        while (läuft()) {
            const pa_context_state_t s = pa_context_get_state(m_kontext);
            if (s == PA_CONTEXT_READY) {
                m_bereit = true;
                return;
            }
            // A failed or terminated context ends the wait at once instead of looping until the
            // deadline.
            if (!PA_CONTEXT_IS_GOOD(s)) return;
            schritt();
        }
    }
    ~Pulseverbindung() {
        if (m_kontext) {
            pa_context_disconnect(m_kontext);
            pa_context_unref(m_kontext);
        }
        if (m_schleife) pa_mainloop_free(m_schleife);
    }
    Pulseverbindung(const Pulseverbindung&) = delete;
    Pulseverbindung& operator=(const Pulseverbindung&) = delete;

    bool bereit() const { return m_bereit; }
    pa_context* kontext() const { return m_kontext; }

    // Runs the loop until the operation is done; false when time ran out.
    bool abwarten(pa_operation* op) {
        // A null operation means the request could not be sent at all.
        if (!op) return false;
        while (pa_operation_get_state(op) == PA_OPERATION_RUNNING && läuft())
            schritt();
        const bool fertig = pa_operation_get_state(op) == PA_OPERATION_DONE;
        // Cancelling before unref keeps the callback from running later against caller data on the
        // stack that no longer exists.
        if (!fertig) pa_operation_cancel(op);
        pa_operation_unref(op);
        return fertig;
    }

private:
    bool läuft() const { return m_uhr.elapsed() < m_frist; }
    void schritt() {
        // The poll timeout is the rest of the deadline in microseconds, but at least 1 ms: with
        // frist 500 and 480 ms elapsed it is 20000, and once past the deadline it is 1000.
        const qint64 rest = std::max<qint64>(1, m_frist - m_uhr.elapsed());
        if (pa_mainloop_prepare(m_schleife, static_cast<int>(rest * 1000)) < 0) return;
        if (pa_mainloop_poll(m_schleife) < 0) return;
        pa_mainloop_dispatch(m_schleife);
    }

    int m_frist;
    QElapsedTimer m_uhr;
    pa_mainloop* m_schleife = nullptr;
    pa_context* m_kontext = nullptr;
    bool m_bereit = false;
};

struct Senke {
    QByteArray name;
    // Filled only by the sink callback; gefunden tells whether that happened.
    pa_cvolume lautstärke{};
    bool gefunden = false;
};

// The default sink and its volume.
bool standardSenke(Pulseverbindung& v, Senke& senke) {
    auto serverInfo = [](pa_context*, const pa_server_info* i, void* daten) {
        if (i && i->default_sink_name) static_cast<Senke*>(daten)->name = i->default_sink_name;
    };
    if (!v.abwarten(pa_context_get_server_info(v.kontext(), serverInfo, &senke)) || senke.name.isEmpty())
        return false;
    auto senkeInfo = [](pa_context*, const pa_sink_info* i, int ende, void* daten) {
        // The sink-info callback runs once for the sink and a last time with ende set and no data,
        // which must not be read.
        if (ende || !i) return;
        auto* s = static_cast<Senke*>(daten);
        s->lautstärke = i->volume;
        s->gefunden = true;
    };
    return v.abwarten(
               pa_context_get_sink_info_by_name(v.kontext(), senke.name.constData(), senkeInfo, &senke)) &&
           senke.gefunden && pa_cvolume_valid(&senke.lautstärke);
}

} // namespace

std::optional<double> PulseLautstaerke::lesen() {
    Pulseverbindung v(frist);
    Senke senke;
    if (!v.bereit() || !standardSenke(v, senke)) return std::nullopt;
    // The loudest channel decides: one channel at PA_VOLUME_NORM and one at half of it read as
    // 100.0.
    return pa_cvolume_max(&senke.lautstärke) * 100.0 / PA_VOLUME_NORM;
}

bool PulseLautstaerke::setzen(double prozent) {
    Pulseverbindung v(frist);
    Senke senke;
    if (!v.bereit() || !standardSenke(v, senke)) return false;
    // Clamped to 0 to 150 percent; 75 percent gives 0.75 times PA_VOLUME_NORM, rounded to a whole
    // volume step.
    const double roh = std::clamp(prozent, 0.0, 150.0) * PA_VOLUME_NORM / 100.0;
    const auto ziel = static_cast<pa_volume_t>(std::lround(roh));
    // Every channel in proportion, so the balance stays; from silence all alike.
    if (pa_cvolume_max(&senke.lautstärke) == PA_VOLUME_MUTED)
        pa_cvolume_set(&senke.lautstärke, senke.lautstärke.channels, ziel);
    else
        pa_cvolume_scale(&senke.lautstärke, ziel);
    // erfolg stays false when the server reports failure or the callback never runs.
    bool erfolg = false;
    auto fertig = [](pa_context*, int ok, void* daten) { *static_cast<bool*>(daten) = ok != 0; };
    return v.abwarten(pa_context_set_sink_volume_by_name(v.kontext(), senke.name.constData(),
                                                         &senke.lautstärke, fertig, &erfolg)) &&
           erfolg;
}

} // namespace wexa::plattform
