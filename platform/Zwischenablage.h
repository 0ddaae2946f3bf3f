#pragma once
#include <QImage>
#include <QString>
#include <QStringList>

namespace wexa::plattform {

// The desktop's clipboard.
class Zwischenablage {
public:
    virtual ~Zwischenablage() = default;
    // Null when the clipboard holds no picture.
    virtual QImage Bild() = 0;
    virtual bool HatText() = 0;
    virtual QString Text() = 0;
    // Local files of a copied file selection; empty when there is none.
    virtual QStringList Dateien() = 0;
};

} // namespace wexa::plattform
