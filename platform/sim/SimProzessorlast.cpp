/*
 * Hands out one queued reading per call and counts calls; with none left it gives lastUngültig and
 * 0.
 */
#include "SimProzessorlast.h"

namespace wexa::plattform::sim {

Lastmessung SimProzessorlast::messen() {
    ++abgefragt;
    if (messungen.empty()) return {lastUngültig, 0};
    const Lastmessung m = messungen.front();
    messungen.pop_front();
    return m;
}

} // namespace wexa::plattform::sim
