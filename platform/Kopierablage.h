#pragma once
#include <QImage>
#include <QMimeData>
#include <QString>

#include <memory>

namespace wexa::plattform {

// The system clipboard as the clipboard compartments use it: text and
// pictures read and written, plus what it takes to put the user's own
// content back without ever overwriting a newer copy.
class Kopierablage {
public:
    virtual ~Kopierablage() = default;
    virtual bool HatText() = 0;
    virtual QString Text() = 0;
    virtual bool HatBild() = 0;
    // A null image when the clipboard holds no picture.
    virtual QImage Bild() = 0;
    virtual void SetText(const QString& text) = 0;
    virtual void SetBild(const QImage& bild) = 0;
    virtual void Clear() = 0;
    // Everything it holds, in every format (text, HTML, pictures, file
    // lists ...), as a copy of its own; null when it is empty.
    virtual std::unique_ptr<QMimeData> Inhalt() = 0;
    // Makes a copy of `inhalt` this program's content.
    virtual void SetInhalt(const QMimeData& inhalt) = 0;
    // True while the clipboard still holds what this program put there last.
    virtual bool HältEigenes() = 0;
    // Counts every change of the clipboard, by any program or by this one:
    // a copy is the change that follows its keystroke.
    virtual int Änderungen() = 0;
    // How often another program has fetched this program's content since it
    // was last set (a paste reads it only after the keystroke has arrived).
    virtual int Abholungen() = 0;
};

} // namespace wexa::plattform
