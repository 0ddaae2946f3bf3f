#pragma once
#include <QString>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <optional>

namespace wexa::rechner {

// The whole part of the square root, exact for every 64-bit value.
std::uint64_t ganzzahlWurzel(std::uint64_t n);

// Reads the prime checker's input: digits only, 2 ≤ n < 2^64.
std::optional<std::uint64_t> primzahlLesen(const QString& text);

// "1234567" → "1.234.567".
QString dreiergruppen(const QString& ziffern);

// Trial division of one number, done in slices so the caller can keep its
// event loop running between them.
//
// Slow mode tries every d from 2 to n÷2, counts the divisors and lists the
// pairs; speed mode stops at the first divisor up to √n. Speed mode skips
// multiples of 2, 3 and 5 beyond those primes: the first divisor is always
// a prime, so the result is the same as trying every number.
class Primtest {
public:
    Primtest(std::uint64_t n, bool schnell);

    // Works until the test is over or `dauer` has passed (the clock is read
    // every few thousand divisions); true once it is over.
    bool schritt(std::chrono::nanoseconds dauer);
    bool fertig() const { return m_fertig; }

    std::uint64_t zahl() const { return m_n; }
    bool schnell() const { return m_schnell; }
    // Percent of the candidates tried, 0–100.
    double fortschritt() const;
    // How many divisors were found (speed mode: 0 or 1).
    std::uint64_t anzahl() const { return m_anzahl; }
    // The divisor speed mode found; 0 when none.
    std::uint64_t teiler() const { return m_teiler; }
    // Slow mode: "n : d = n÷d" lines, "---HALBZEIT---" after d = ⌊√n⌋.
    const QStringList& teilerliste() const { return m_liste; }

private:
    void langsam(std::uint64_t bis);
    void schnellTeilen(std::uint64_t bis);
    template <typename T> void langsamMit(std::uint64_t bis);

    std::uint64_t m_n;
    bool m_schnell;
    std::uint64_t m_wurzel;
    std::uint64_t m_grenze;  // last candidate
    std::uint64_t m_d = 2;   // next candidate
    std::uint64_t m_rad = 0; // speed mode: position in the 30-wheel
    std::uint64_t m_anzahl = 0;
    std::uint64_t m_teiler = 0;
    QStringList m_liste;
    bool m_fertig = false;
};

} // namespace wexa::rechner
