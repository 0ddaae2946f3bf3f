#pragma once
#include "MeldungAblauf.h"

#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace wexa {
class Programm;
}

namespace wexa::shell {

// A QTimer with the semantics the animation expects of its timers.
class QtTakt final : public Takt {
public:
    explicit QtTakt(QTimer& timer) : m_timer(timer) {}
    void setEnabled(bool an) override;
    bool enabled() const override { return m_timer.isActive(); }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer& m_timer;
};

// The small borderless notification that slides in at the left screen edge,
// above every other window, without taking the keyboard focus. The widget
// only shows what `Anzeigeablauf` decides.
class AnzeigeFenster final : public QWidget, private Meldungsflaeche {
public:
    explicit AnzeigeFenster(Programm& programm, QWidget* parent = nullptr);

    void MeldungAnzeigen(const QString& zeile1, const QString& zeile2, int ms) {
        m_ablauf.MeldungAnzeigen(zeile1, zeile2, ms);
    }
    Anzeigeablauf& ablauf() { return m_ablauf; }

    QLabel* AnzeigeText;
    QLabel* AnzeigeText2;
    QTimer Timer1, Timer2, Timer3;

protected:
    void enterEvent(QEnterEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* objekt, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void texteSetzen(const QString& zeile1, const QString& zeile2) override;
    void geometrieSetzen(int linksTwips, int obenPx, int breiteTwips, int hoeheTwips) override;
    void zeigen() override;
    void verbergen() override { hide(); }
    int bildschirmhoehePx() const override;
    plattform::Fensterkennung kennung() const override;

    QtTakt m_takt1{Timer1}, m_takt2{Timer2}, m_takt3{Timer3};
    Anzeigeablauf m_ablauf;
};

} // namespace wexa::shell
