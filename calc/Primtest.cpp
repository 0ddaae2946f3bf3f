#include "Primtest.h"

#include <cmath>
#include <limits>

namespace wexa::rechner {

namespace {
// Divisions between two looks at the clock.
constexpr std::uint64_t portion = 4096;
// Steps from one candidate prime to the next with 2, 3 and 5 left out,
// starting at 7: 7, 11, 13, 17, 19, 23, 29, 31, 37, …
constexpr std::uint64_t radschritte[8] = {4, 2, 4, 2, 4, 6, 2, 6};
} // namespace

std::uint64_t ganzzahlWurzel(std::uint64_t n) {
    auto r = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    // The double estimate can be off by one either way for large n.
    while (r > 0 && r > n / r)
        --r;
    while (r + 1 <= n / (r + 1))
        ++r;
    return r;
}

std::optional<std::uint64_t> primzahlLesen(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    bool ok = false;
    const std::uint64_t n = t.toULongLong(&ok);
    if (!ok || n < 2) return std::nullopt;
    return n;
}

QString dreiergruppen(const QString& ziffern) {
    QString s = ziffern;
    for (qsizetype i = s.size() - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char('.'));
    return s;
}

Primtest::Primtest(std::uint64_t n, bool schnell)
    : m_n(n), m_schnell(schnell), m_wurzel(ganzzahlWurzel(n)), m_grenze(schnell ? m_wurzel : n / 2) {
    if (m_d > m_grenze) m_fertig = true;
}

double Primtest::fortschritt() const {
    if (m_fertig || m_grenze < 2) return 100.0;
    return 100.0 * static_cast<double>(m_d - 1) / static_cast<double>(m_grenze);
}

bool Primtest::schritt(std::chrono::nanoseconds dauer) {
    const auto ende = std::chrono::steady_clock::now() + dauer;
    while (!m_fertig) {
        if (m_schnell)
            schnellTeilen(portion);
        else
            langsam(portion);
        if (std::chrono::steady_clock::now() >= ende) break;
    }
    return m_fertig;
}

template <typename T> void Primtest::langsamMit(std::uint64_t bis) {
    const T n = static_cast<T>(m_n);
    T d = static_cast<T>(m_d);
    const T letzter = static_cast<T>(bis);
    for (;;) {
        // The loop body is only the remainder; hits are rare and handled outside.
        while (n % d != 0 && d < letzter)
            ++d;
        if (n % d == 0) {
            ++m_anzahl;
            m_liste << QStringLiteral("%1 : %2 = %3").arg(m_n).arg(d).arg(m_n / d);
            if (d == m_wurzel) m_liste << QStringLiteral("---HALBZEIT---");
        }
        if (d == letzter) break;
        ++d;
    }
    m_d = static_cast<std::uint64_t>(d) + 1;
}

void Primtest::langsam(std::uint64_t anzahl) {
    const std::uint64_t bis = m_grenze - m_d < anzahl ? m_grenze : m_d + anzahl - 1;
    // 32-bit division is several times faster where the number allows it.
    if (m_n <= std::numeric_limits<std::uint32_t>::max())
        langsamMit<std::uint32_t>(bis);
    else
        langsamMit<std::uint64_t>(bis);
    if (m_d > m_grenze) m_fertig = true;
}

void Primtest::schnellTeilen(std::uint64_t anzahl) {
    for (std::uint64_t i = 0; i < anzahl; ++i) {
        if (m_d > m_grenze) {
            m_fertig = true;
            return;
        }
        if (m_n % m_d == 0) {
            m_anzahl = 1;
            m_teiler = m_d;
            m_fertig = true;
            return;
        }
        if (m_d < 7) {
            m_d = m_d == 2 ? 3 : m_d == 3 ? 5 : 7;
        } else {
            // Beyond 2^64 − 6 the next candidate would wrap; no 64-bit root gets there.
            m_d += radschritte[m_rad];
            m_rad = (m_rad + 1) % 8;
        }
    }
}

} // namespace wexa::rechner
