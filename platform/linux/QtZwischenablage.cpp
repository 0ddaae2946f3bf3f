/*
 * Reads the clipboard through Qt: its image, its text, and the local file paths among its URLs.
 * Each call gives an empty result when there is no content or no matching format.
 */
#include "LinuxTraydienste.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace wexa::plattform {

namespace {
const QMimeData* inhalt() {
    const QClipboard* ablage = QGuiApplication::clipboard();
    return ablage ? ablage->mimeData() : nullptr;
}
} // namespace

QImage QtZwischenablage::Bild() {
    const QMimeData* m = inhalt();
    return m && m->hasImage() ? qvariant_cast<QImage>(m->imageData()) : QImage();
}

bool QtZwischenablage::HatText() {
    const QMimeData* m = inhalt();
    return m && m->hasText();
}

QString QtZwischenablage::Text() {
    const QMimeData* m = inhalt();
    return m ? m->text() : QString();
}

QStringList QtZwischenablage::Dateien() {
    QStringList dateien;
    // URLs that are not local files, such as web links, are skipped.
    if (const QMimeData* m = inhalt(); m && m->hasUrls())
        for (const QUrl& url : m->urls())
            if (url.isLocalFile()) dateien << url.toLocalFile();
    return dateien;
}

} // namespace wexa::plattform
