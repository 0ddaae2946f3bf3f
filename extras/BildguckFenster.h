#pragma once
#include <QImage>
#include <QWidget>

namespace wexa::plattform {
class Dialoge;
}

namespace wexa::extras {

// The image control of the picture window: draws its picture either as it is
// (top left) or stretched to the control with its proportions kept.
class Bildflaeche final : public QWidget {
public:
    explicit Bildflaeche(QWidget* eltern = nullptr);
    void setBild(const QImage& bild);
    const QImage& bild() const { return m_bild; }
    void setStretch(bool an);
    bool stretch() const { return m_stretch; }
    // Where the picture is drawn now.
    QRect zielRechteck() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_bild;
    bool m_stretch = false;
};

// Shows a picture from the clipboard scaled to the window; Ctrl+S or the
// context menu saves it as PNG, Esc closes the window.
class BildguckFenster final : public QWidget {
public:
    explicit BildguckFenster(plattform::Dialoge& dialoge, QWidget* eltern = nullptr);

    // Takes the picture, sizes the window to its proportions and shows it.
    void bildZeigen(const QImage& bild);
    // Width ÷ height of the picture shown.
    float seitenverhältnis() const { return m_seitenverhältnis; }
    Bildflaeche* Image1() const { return m_image1; }

    // Writes the picture as PNG; the file is replaced only when writing succeeded.
    bool speichern(const QString& pfad) const;
    // Asks where to save and saves; tells the user when that failed.
    void speichernUnter();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    plattform::Dialoge& m_dialoge;
    Bildflaeche* m_image1;
    float m_seitenverhältnis = 1.0f;
};

} // namespace wexa::extras
