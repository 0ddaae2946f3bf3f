#include "Generator.h"

#include "platform/Portzugang.h"

namespace wexa::lpt {

bool istHoch(QChar c) {
    return c != QLatin1Char('0') && c.toUpper() != QLatin1Char('L') && c != QLatin1Char(' ');
}

bool Generator::kanäleIdentisch() const {
    return (taktAn && kanal1 == taktKanal) || kanal1 == kanal2 || (taktAn && kanal2 == taktKanal);
}

bool Generator::vorbereiten(QString& text1, QString& text2) {
    text1 = text1.toUpper();
    text2 = text2.toUpper();
    if (kanal2An) {
        const qsizetype n = std::max(text1.size(), text2.size());
        text1 = text1.leftJustified(n, QLatin1Char('0'));
        text2 = text2.leftJustified(n, QLatin1Char('0'));
    }
    if (text1.isEmpty()) return false;
    m_muster1.clear();
    m_muster2.clear();
    for (qsizetype i = 0; i < text1.size(); ++i) {
        m_muster1.push_back(istHoch(text1[i]));
        m_muster2.push_back(i < text2.size() && istHoch(text2[i]));
    }
    m_k = 0;
    return true;
}

qint16 Generator::setzeBit(int bit, bool hoch) {
    const int v = m_port.Inp32(adresse);
    return static_cast<qint16>(hoch ? (v | (1 << bit)) : (v & (255 - (1 << bit))));
}

bool Generator::schritt() {
    if (m_muster1.empty()) return false;
    if (m_k >= länge()) m_k = 0;
    m_port.Out32(adresse, setzeBit(kanal1, m_muster1[static_cast<std::size_t>(m_k)]));
    if (kanal2An) m_port.Out32(adresse, setzeBit(kanal2, m_muster2[static_cast<std::size_t>(m_k)]));
    ++m_k;
    if (m_k == länge()) {
        m_k = 0;
        if (einzeln) return false;
    }
    return true;
}

} // namespace wexa::lpt
