#pragma once
#include "../Prozessorlast.h"

#include <deque>

namespace wexa::plattform::sim {

// Replays scripted readings in order; once they are used up every reading
// is invalid.
class SimProzessorlast final : public Prozessorlast {
public:
    Lastmessung messen() override;

    void gültig(double prozent) { messungen.push_back({lastGültig, prozent}); }
    void ungültig(qint32 status = lastUngültig) { messungen.push_back({status, 0}); }

    std::deque<Lastmessung> messungen;
    int abgefragt = 0;
};

} // namespace wexa::plattform::sim
