/*
 * Keeps a fixed-size window of load samples with a running sum, so each reading updates the moving
 * average without adding up the whole window again. Value folds readings outside 0..100 into the
 * shared offset.
 */
#include "CpuLoad.h"

#include "core/Konvertierung.h"

#include <algorithm>

namespace wexa::monitor {

clsCPUload::clsCPUload(plattform::Prozessorlast& quelle, qint16& offset)
    : m_quelle(quelle), m_offset(offset), m_samples(5, 0) {}

void clsCPUload::setStackSize(qint32 n) {
    m_samples.assign(static_cast<std::size_t>(std::max(n, 1)), 0);
    m_count = 0;
    m_sum = 0;
}

void clsCPUload::addSample(qint32 v) {
    // With a size of 3, the readings 10, 20 and 30 give a sum of 60 and an average of 20. A fourth
    // reading of 40 gives 60-10+40=90, the window holds 20, 30 and 40, and the average is 30.
    if (m_count < StackSize()) {
        m_samples[static_cast<std::size_t>(m_count)] = v;
        m_sum += v;
        ++m_count;
    } else {
        m_sum = m_sum - m_samples.front() + v;
        std::shift_left(m_samples.begin(), m_samples.end(), 1);
        m_samples.back() = v;
    }
    m_average = CLng(static_cast<double>(m_sum) / m_count);
}

// A reading without valid data counts as 0 and leaves the average alone.
qint32 clsCPUload::sample() {
    const plattform::Lastmessung m = m_quelle.messen();
    if (m.status != plattform::lastGültig && m.status != plattform::lastNeu) return 0;
    addSample(CLng(m.prozent));
    return m_average;
}

qint16 clsCPUload::Value(bool korrektur) {
    qint16 v = CInt(sample());
    // A reading of 105 with offset 0 sets the offset to 5 and returns 100; -3 sets it to -3 and
    // returns 0.
    if (korrektur) {
        if (v > 100)
            m_offset = CInt(m_offset + (v - 100));
        else if (v < 0)
            m_offset = CInt(m_offset + v);
        v = CInt(v - m_offset);
    }
    return v;
}

} // namespace wexa::monitor
