/*
 * Bildflaeche holds one image and paints it either at its own size from the top left or fitted and
 * centred in the control. BildguckFenster fills itself with a Bildflaeche without margins and
 * sizes the window to the picture in bildZeigen. Ctrl+S and the context menu both lead to
 * speichernUnter. That asks for a path, forces the .png ending and writes through QSaveFile, and
 * it reports a failure with the Dialoge message box.
 */
#include "BildguckFenster.h"

#include "platform/Dialoge.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QScreen>
#include <QVBoxLayout>

namespace wexa::extras {

Bildflaeche::Bildflaeche(QWidget* eltern) : QWidget(eltern) {
    setObjectName(QStringLiteral("Image1"));
    setMinimumSize(16, 16);
}

void Bildflaeche::setBild(const QImage& bild) {
    m_bild = bild;
    update();
}

void Bildflaeche::setStretch(bool an) {
    m_stretch = an;
    update();
}

QRect Bildflaeche::zielRechteck() const {
    if (m_bild.isNull()) return {};
    if (!m_stretch) return QRect(QPoint(0, 0), m_bild.size());
    // Example: a 400×200 picture in a 300×300 control scales to 300×150 and is placed at (0, 75).
    const QSize passend = m_bild.size().scaled(size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - passend.width()) / 2, (height() - passend.height()) / 2), passend);
}

void Bildflaeche::paintEvent(QPaintEvent*) {
    QPainter maler(this);
    // The background is filled first, so the bars beside a fitted picture and the area beyond an
    // unstretched one show the window colour.
    maler.fillRect(rect(), palette().window());
    if (m_bild.isNull()) return;
    maler.setRenderHint(QPainter::SmoothPixmapTransform);
    maler.drawImage(zielRechteck(), m_bild);
}

BildguckFenster::BildguckFenster(plattform::Dialoge& dialoge, QWidget* eltern)
    : QWidget(eltern, Qt::Window), m_dialoge(dialoge), m_image1(new Bildflaeche(this)) {
    setObjectName(QStringLiteral("BildguckFenster"));
    setWindowTitle(QStringLiteral("Bild aus der Zwischenablage (Strg+S = speichern, Esc = schließen)"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_image1);
}

void BildguckFenster::bildZeigen(const QImage& bild) {
    m_image1->setStretch(false);
    m_image1->setBild(bild);
    // A picture of height 0, such as a null image, gets the ratio 1 so that nothing divides by
    // zero.
    m_seitenverhältnis = bild.height() > 0 ? float(bild.width()) / float(bild.height()) : 1.0f;
    // As tall as the picture, but never beyond most of the screen; the width follows the proportions.
    const QScreen* schirm = QGuiApplication::primaryScreen();
    // The limit is 80 % of the primary screen's available area, or 1024×768 when there is no
    // screen.
    const QSize platz = schirm ? schirm->availableGeometry().size() * 0.8 : QSize(1024, 768);
    int höhe = std::min(bild.height(), platz.height());
    int breite = int(m_seitenverhältnis * float(höhe));
    // Example: a 2000×1000 picture on a 1920×1080 screen gives the limit 1536×864, so höhe is 864
    // and breite 1728. That is too wide, so breite becomes 1536 and höhe 768.
    if (breite > platz.width()) {
        breite = platz.width();
        höhe = int(float(breite) / m_seitenverhältnis);
    }
    // Each side is at least 64, so a tiny or null picture still gets a usable window.
    resize(std::max(breite, 64), std::max(höhe, 64));
    m_image1->setStretch(true);
    show();
    raise();
    activateWindow();
}

bool BildguckFenster::speichern(const QString& pfad) const {
    const QImage& bild = m_image1->bild();
    // With no picture or no path it returns false and touches no file.
    if (bild.isNull() || pfad.isEmpty()) return false;
    QSaveFile datei(pfad);
    // On failure the QSaveFile is destroyed without a commit, so the file at the path stays as it
    // was.
    if (!datei.open(QIODevice::WriteOnly) || !bild.save(&datei, "PNG")) return false;
    return datei.commit();
}

void BildguckFenster::speichernUnter() {
    QString pfad = QFileDialog::getSaveFileName(this, QStringLiteral("Bild speichern"),
                                                QDir::homePath() + QStringLiteral("/Zwischenablage.png"),
                                                QStringLiteral("PNG-Bilder (*.png)"));
    if (pfad.isEmpty()) return;
    // The ending check ignores case, so "Bild.PNG" is kept as it stands.
    if (!pfad.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) pfad += QStringLiteral(".png");
    if (!speichern(pfad))
        m_dialoge.MsgBox(pfad + QStringLiteral(" konnte nicht gespeichert werden."), plattform::vbExclamation,
                         QStringLiteral("Fatal Error"));
}

void BildguckFenster::keyPressEvent(QKeyEvent* e) {
    // Only Esc and the platform's Save shortcut are handled here; every other key goes to QWidget.
    if (e->key() == Qt::Key_Escape)
        close();
    else if (e->matches(QKeySequence::Save))
        speichernUnter();
    else
        QWidget::keyPressEvent(e);
}

void BildguckFenster::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menü(this);
    menü.addAction(QStringLiteral("Als PNG speichern..."), this, [this] { speichernUnter(); });
    menü.addAction(QStringLiteral("Schließen"), this, [this] { close(); });
    // exec blocks until an entry is chosen or the menu is dismissed.
    menü.exec(e->globalPos());
}

} // namespace wexa::extras
