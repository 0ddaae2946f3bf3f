/*
 * Scripted keyboard, key sender and clipboard for tests. Each aktualisieren replaces the whole key
 * state with the next script step. SendKeys parses like the real sender and logs what it accepts.
 * Every clipboard change ends in geändert, which can play a clipboard manager.
 */
#include "SimTastatur.h"

namespace wexa::plattform::sim {

void SimTastenstatus::aktualisieren() {
    ++aktualisierungen;
    // Cleared at every update, so a key missing from the step reads as up with no presses.
    m_jetzt.fill({});
    m_folge.clear();
    if (skript.empty()) return;
    const Schritt s = skript.front();
    skript.pop_front();
    for (int code : s.unten)
        if (code > 0 && code < 256) m_jetzt[code].unten = true;
    for (auto it = s.anschläge.cbegin(); it != s.anschläge.cend(); ++it)
        if (it.key() > 0 && it.key() < 256) m_jetzt[it.key()].anschläge += it.value();
    m_folge = s.folge;
}

Tastenzustand SimTastenstatus::lesen(int code) {
    ++lesevorgänge;
    if (code <= 0 || code >= 256) return {};
    // Reading consumes the press count: after drücken({65, 65}) and an update, the first lesen(65)
    // gives down with 2 presses, the next down with 0.
    const Tastenzustand z = m_jetzt[code];
    m_jetzt[code].anschläge = 0;
    return z;
}

void SimTastenstatus::drücken(const QList<int>& codes) {
    Schritt s;
    for (int c : codes) {
        s.unten.insert(c);
        s.anschläge[c] += 1;
    }
    s.folge = codes;
    skript.push_back(s);
}

void SimTastenstatus::halten(const QList<int>& codes) {
    Schritt s;
    for (int c : codes)
        s.unten.insert(c);
    skript.push_back(s);
}

bool SimTastensender::SendKeys(const QString& folge, bool warten, QString* fehler) {
    const sendkeys::Zerlegung z = sendkeys::zerlegen(folge);
    // Parsing comes first, so a bad sequence reports the parser's error even when no display is
    // available.
    if (!z.gültig()) {
        if (fehler) *fehler = z.fehler;
        return false;
    }
    if (!verfügbar) {
        if (fehler) *fehler = QStringLiteral("Keine Anzeige für Tastendrücke.");
        return false;
    }
    // The three lists grow together, so index i of folgen and gewartet belongs to one call; the
    // keystrokes are appended flat.
    folgen.append(folge);
    anschläge.append(z.anschläge);
    gewartet.append(warten);
    if (empfänger) empfänger(folge);
    return true;
}

void SimKopierablage::geändert() {
    ++änderungen;
    if (!verwalter) return;
    // With the manager on, new content is copied to it; a fetch counts only for this program's own
    // content.
    if (text || !bild.isNull()) {
        // The manager fetches what is new.
        if (eigenes) ++abholungen;
        m_verwalterText = text;
        m_verwalterBild = bild;
    } else if (m_verwalterText || !m_verwalterBild.isNull()) {
        // Emptied: it offers its last content again, as its own.
        text = m_verwalterText;
        bild = m_verwalterBild;
        protokoll << QStringLiteral("verwalter:") + text.value_or(QStringLiteral("bild"));
        ++änderungen;
    }
}

void SimKopierablage::SetText(const QString& t) {
    text = t;
    bild = {};
    formate.clear();
    eigenes = true;
    // The fetch count restarts for new content; geändert may raise it to 1 at once when the
    // manager is on.
    abholungen = 0;
    protokoll << QStringLiteral("set:") + t;
    geändert();
}

void SimKopierablage::SetBild(const QImage& b) {
    text.reset();
    bild = b;
    formate.clear();
    eigenes = true;
    abholungen = 0;
    protokoll << QStringLiteral("bild");
    geändert();
}

void SimKopierablage::Clear() {
    text.reset();
    bild = {};
    formate.clear();
    eigenes = false;
    abholungen = 0;
    protokoll << QStringLiteral("clear");
    geändert();
}

void SimKopierablage::fremdSetzen(const QString& t) {
    text = t;
    bild = {};
    formate.clear();
    eigenes = false;
    protokoll << QStringLiteral("fremd:") + t;
    geändert();
}

void SimKopierablage::fremdSetzen(const QImage& b) {
    text.reset();
    bild = b;
    formate.clear();
    eigenes = false;
    protokoll << QStringLiteral("fremd:bild");
    geändert();
}

void SimKopierablage::übernehmen(const QMimeData& m) {
    text.reset();
    if (m.hasText()) text = m.text();
    // Plain text and image formats are left out of formate because text and bild hold them.
    bild = m.hasImage() ? qvariant_cast<QImage>(m.imageData()) : QImage();
    formate.clear();
    for (const QString& f : m.formats())
        if (f != QLatin1String("text/plain") && !f.startsWith(QLatin1String("image/")) &&
            f != QLatin1String("application/x-qt-image"))
            formate.insert(f, m.data(f));
}

std::unique_ptr<QMimeData> SimKopierablage::Inhalt() {
    if (!text && bild.isNull() && formate.isEmpty()) return nullptr;
    auto m = std::make_unique<QMimeData>();
    for (auto it = formate.cbegin(); it != formate.cend(); ++it)
        m->setData(it.key(), it.value());
    // Text and image are set after the extra formats, so they win over any entry of the same name.
    if (text) m->setText(*text);
    if (!bild.isNull()) m->setImageData(bild);
    return m;
}

void SimKopierablage::SetInhalt(const QMimeData& m) {
    übernehmen(m);
    eigenes = true;
    abholungen = 0;
    protokoll << QStringLiteral("inhalt:") + text.value_or(QStringLiteral("bild"));
    geändert();
}

void SimKopierablage::fremdSetzen(const QMimeData& m) {
    übernehmen(m);
    eigenes = false;
    protokoll << QStringLiteral("fremd:") + text.value_or(QStringLiteral("bild"));
    geändert();
}

QString SimKopierablage::abholen() {
    // Pastes of foreign content are not counted.
    if (eigenes) ++abholungen;
    return Text();
}

} // namespace wexa::plattform::sim
