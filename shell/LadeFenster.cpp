#include "LadeFenster.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace wexa::shell {

LadeFenster::LadeFenster(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      Version(new QLabel(this)), LadeText(new QLabel(QStringLiteral("Versions-Check"), this)) {
    setObjectName(QStringLiteral("LadeFenster"));
    setWindowTitle(QStringLiteral("Wexa lädt"));
    auto* layout = new QVBoxLayout(this);
    QFont gross = Version->font();
    gross.setBold(true);
    gross.setPointSize(gross.pointSize() + 4);
    Version->setFont(gross);
    for (QLabel* l : {Version, LadeText}) {
        l->setAlignment(Qt::AlignCenter);
        layout->addWidget(l);
    }
    setFixedSize(320, 110);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

void LadeFenster::zeigen() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + (r.width() - width()) / 2, y() > r.y() ? y() : r.y() + r.height() / 3);
    }
    show();
}

} // namespace wexa::shell
