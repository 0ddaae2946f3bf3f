#include "Bewegtbilder.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace wexa::extras {

namespace {

constexpr int größen[] = {16, 22, 24, 32};
const QColor blau(0x2a, 0x6f, 0xdb);
const QColor blauRand(0x16, 0x3f, 0x80);

// The blue tile every picture sits on, so the icon stays recognisable.
void kachel(QPainter& p, int g) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(blauRand, 1));
    p.setBrush(blau);
    const qreal ecke = g / 8.0;
    p.drawRoundedRect(QRectF(0.5, 0.5, g - 1, g - 1), ecke, ecke);
}

// Fifteen lamps on a ring; picture k lights lamp k-1 with a fading tail of
// two, picture 0 has them all dark.
void lauflicht(QPainter& p, int g, int nr) {
    const QPointF mitte(g / 2.0, g / 2.0);
    const qreal radius = g * 0.33, lampe = qMax(1.2, g / 14.0);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 15; ++i) {
        const qreal winkel = qDegreesToRadians(-90.0 + i * 24.0);
        const QPointF ort = mitte + QPointF(radius * qCos(winkel), radius * qSin(winkel));
        const int abstand = nr == 0 ? 99 : (nr - 1 - i + 15) % 15;
        QColor c(0x10, 0x2c, 0x5c);
        if (abstand == 0)
            c = QColor(0xff, 0xf1, 0x76);
        else if (abstand == 1)
            c = QColor(0xc8, 0xb4, 0x4c);
        else if (abstand == 2)
            c = QColor(0x7a, 0x70, 0x40);
        p.setBrush(c);
        p.drawEllipse(ort, lampe, lampe);
    }
}

// A road with a small car: pictures 0..44 move the car from off the left
// edge to off the right one; the centre line moves with it.
void strasse(QPainter& p, int g, int nr) {
    p.setPen(Qt::NoPen);
    const qreal oben = g * 0.45, höhe = g * 0.4;
    p.setBrush(QColor(0x4a, 0x4a, 0x4a));
    p.drawRect(QRectF(1, oben, g - 2, höhe));
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    const qreal strich = g / 5.0, versatz = std::fmod(nr * g / 30.0, 2 * strich);
    for (qreal x = -2 * strich + versatz; x < g; x += 2 * strich)
        p.drawRect(QRectF(qMax(1.0, x), oben + höhe / 2 - 0.5, strich, 1));
    const qreal breite = g * 0.4, autohöhe = g * 0.22;
    const qreal x = -breite + nr * (g + breite) / 44.0;
    const qreal y = oben - autohöhe * 0.55;
    p.setClipRect(QRectF(1, 1, g - 2, g - 2));
    p.setBrush(QColor(0xe5, 0x39, 0x35));
    p.drawRoundedRect(QRectF(x, y, breite, autohöhe), 1.5, 1.5);
    p.setBrush(QColor(0xbb, 0xde, 0xfb));
    p.drawRect(QRectF(x + breite * 0.55, y + 1, breite * 0.3, autohöhe * 0.4));
    p.setBrush(Qt::black);
    const qreal rad = qMax(1.0, g / 14.0);
    p.drawEllipse(QPointF(x + breite * 0.25, y + autohöhe), rad, rad);
    p.drawEllipse(QPointF(x + breite * 0.75, y + autohöhe), rad, rad);
    p.setClipping(false);
}

// A yellow muncher crossing a row of dots, eating those behind it; its mouth
// opens and closes from picture to picture.
void pacman(QPainter& p, int g, int nr) {
    p.setPen(Qt::NoPen);
    const qreal y = g / 2.0, r = g * 0.28;
    const qreal x = -r + nr * (g + 2 * r) / 24.0;
    p.setBrush(QColor(0xff, 0xe0, 0x82));
    const qreal punkt = qMax(1.0, g / 16.0);
    for (int i = 1; i <= 4; ++i) {
        const qreal px = i * g / 5.0;
        if (px > x) p.drawEllipse(QPointF(px, y), punkt, punkt);
    }
    const qreal mund = nr % 2 == 0 ? 40.0 : 8.0;
    QPainterPath körper;
    körper.moveTo(x, y);
    körper.arcTo(QRectF(x - r, y - r, 2 * r, 2 * r), mund / 2, 360.0 - mund);
    körper.closeSubpath();
    p.setClipRect(QRectF(1, 1, g - 2, g - 2));
    p.setBrush(QColor(0xff, 0xd6, 0x00));
    p.drawPath(körper);
    p.setClipping(false);
}

} // namespace

int bildAnzahl(Bewegtstil stil) {
    switch (stil) {
    case Bewegtstil::Lauflicht:
        return 16;
    case Bewegtstil::Strasse:
        return 45;
    case Bewegtstil::Pacman:
        return 25;
    }
    return 0;
}

QIcon bewegtesBild(Bewegtstil stil, int nr) {
    QIcon symbol;
    for (int g : größen) {
        QImage bild(g, g, QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        kachel(p, g);
        switch (stil) {
        case Bewegtstil::Lauflicht:
            lauflicht(p, g, nr);
            break;
        case Bewegtstil::Strasse:
            strasse(p, g, nr);
            break;
        case Bewegtstil::Pacman:
            pacman(p, g, nr);
            break;
        }
        p.end();
        symbol.addPixmap(QPixmap::fromImage(bild));
    }
    return symbol;
}

} // namespace wexa::extras
