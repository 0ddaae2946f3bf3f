#include "Trayicons.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRect>

#include <array>
#include <cmath>
#include <iterator>

namespace wexa::shell {

namespace {

struct Farben {
    QRgb füllung, rand, zeichen;
};

// Each size on its own pixel grid, so a tray asking for one of them gets
// crisp bars instead of a scaled neighbour: corner radius, left margin, bar
// width, gap between bars, top of the outer bars, top of the middle bar,
// bottom of the bars, height of the base.
struct Maße {
    int größe, ecke, rand, balken, lücke, oben, mitte, unten, sockel;
};
constexpr Maße maße[] = {
    {16, 2, 3, 2, 2, 4, 7, 12, 2},
    {22, 3, 5, 2, 3, 5, 9, 17, 2},
    {24, 3, 4, 4, 2, 5, 10, 19, 3},
    {32, 4, 6, 4, 4, 7, 13, 25, 4},
};

Farben farbenFür(const QString& farbe) {
    if (farbe == QLatin1String("Rot")) return {0xffd93025, 0xff8c1d16, 0xffffffff};
    if (farbe == QStringLiteral("Grün")) return {0xff2e9e44, 0xff1b5e2a, 0xffffffff};
    if (farbe == QLatin1String("Light")) return {0xfff5f1d6, 0xffa89f6a, 0xff5b5636};
    return {0xff2a6fdb, 0xff163f80, 0xffffffff};
}

Maße maßeFür(int größe) {
    for (const Maße& m : maße)
        if (m.größe == größe) return m;
    const Maße& g = maße[std::size(maße) - 1];
    const auto s = [&](int wert) { return static_cast<int>(std::lround(wert * größe / double(g.größe))); };
    return {größe,     s(g.ecke),  s(g.rand),  s(g.balken), s(g.lücke),
            s(g.oben), s(g.mitte), s(g.unten), s(g.sockel)};
}

// The glyph: three bars, the middle one lower, standing on a base.
std::array<QRect, 4> glyphe(const Maße& m) {
    const int x1 = m.rand, x2 = x1 + m.balken + m.lücke, x3 = x2 + m.balken + m.lücke;
    return {QRect(x1, m.oben, m.balken, m.unten - m.oben), QRect(x2, m.mitte, m.balken, m.unten - m.mitte),
            QRect(x3, m.oben, m.balken, m.unten - m.oben),
            QRect(x1, m.unten - m.sockel, x3 + m.balken - x1, m.sockel)};
}

// A rounded square with a one-pixel border and a glyph of three bars on a base.
QImage zeichnen(const Farben& f, const Maße& m) {
    QImage bild(m.größe, m.größe, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(f.rand), 1));
    p.setBrush(QColor::fromRgb(f.füllung));
    p.drawRoundedRect(QRectF(0.5, 0.5, m.größe - 1, m.größe - 1), m.ecke, m.ecke);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(f.zeichen));
    for (const QRect& r : glyphe(m))
        p.drawRect(r);
    p.end();
    return bild;
}

} // namespace

QIcon traySymbol(const QString& farbe) {
    const Farben f = farbenFür(farbe);
    QIcon symbol;
    for (const Maße& m : maße)
        symbol.addPixmap(QPixmap::fromImage(zeichnen(f, m)));
    return symbol;
}

QImage trayBild(const QString& farbe, int größe) {
    return zeichnen(farbenFür(farbe), maßeFür(größe));
}

QByteArray traySvg(const QString& farbe) {
    const Farben f = farbenFür(farbe);
    const Maße& m = maße[std::size(maße) - 1];
    const auto farbtext = [](QRgb c) { return QColor::fromRgb(c).name(); };
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n"
                                 "  <rect x=\"0.5\" y=\"0.5\" width=\"%2\" height=\"%2\" rx=\"%3\" "
                                 "fill=\"%4\" stroke=\"%5\" stroke-width=\"1\"/>\n")
                      .arg(m.größe)
                      .arg(m.größe - 1)
                      .arg(m.ecke)
                      .arg(farbtext(f.füllung), farbtext(f.rand));
    for (const QRect& r : glyphe(m))
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(r.x())
                   .arg(r.y())
                   .arg(r.width())
                   .arg(r.height())
                   .arg(farbtext(f.zeichen));
    return (svg + QStringLiteral("</svg>\n")).toUtf8();
}

} // namespace wexa::shell
