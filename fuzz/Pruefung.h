#pragma once
// What every fuzz target uses to report a broken rule: the message on
// stderr and an abort, which libFuzzer records as a finding.
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace wexa::fuzz {

[[noreturn]] inline void verletzt(const char* was, const QString& einzelheit = {}) {
    std::fprintf(stderr, "Verletzt: %s\n%s\n", was, einzelheit.toUtf8().constData());
    std::abort();
}

} // namespace wexa::fuzz
