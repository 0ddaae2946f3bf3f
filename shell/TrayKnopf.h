#pragma once
#include <QIcon>
#include <QWidget>
#include <functional>

namespace wexa::shell {

// Stands in for the tray icon on desktops without a tray: a small button at
// the screen's right edge, above all windows, that never takes the focus.
// It reports the same mouse messages as the tray icon.
class TrayKnopf final : public QWidget {
public:
    explicit TrayKnopf(std::function<void(int)> maus, QWidget* eltern = nullptr);
    void setSymbol(const QIcon& symbol);
    void setTip(const QString& tip);
    // Moves to the right edge of the screen, vertically centred.
    void platzieren();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    std::function<void(int)> m_maus;
    QIcon m_symbol;
};

} // namespace wexa::shell
