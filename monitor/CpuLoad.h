#pragma once
#include "platform/Prozessorlast.h"

#include <QtGlobal>
#include <vector>

namespace wexa::monitor {

// The processor load in percent as a short moving average over the most
// recent samples of processor 0. One instance serves every caller, so the
// status tick and the load meter share (and interleave into) one average.
class clsCPUload {
public:
    // `offset` is the program-wide correction that `Value(true)` applies and
    // adjusts; the load meter calibrates it as well.
    clsCPUload(plattform::Prozessorlast& quelle, qint16& offset);

    qint32 StackSize() const { return static_cast<qint32>(m_samples.size()); }
    // Empties the window; the average keeps its value until the next sample.
    // A size below 1 is taken as 1: an empty window could never average.
    void setStackSize(qint32 n);

    // Takes one sample and returns the moving average, corrected when asked.
    qint16 Value(bool korrektur);

    qint32 average() const { return m_average; }
    qint32 count() const { return m_count; }

private:
    qint32 sample();
    void addSample(qint32 v);

    plattform::Prozessorlast& m_quelle;
    qint16& m_offset;
    std::vector<qint32> m_samples;
    qint32 m_count = 0;
    qint64 m_sum = 0;
    qint32 m_average = 0;
};

} // namespace wexa::monitor
