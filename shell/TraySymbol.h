#pragma once
#include "Traysteuerung.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <functional>
#include <memory>

class QMenu;

namespace wexa::shell {

class TrayKnopf;

// The tray icon on the desktop: QSystemTrayIcon (StatusNotifierItem where a
// host offers it, else the XEmbed tray); on a desktop without any tray the
// stand-in button, until a tray shows up.
class TraySymbol final : public QObject, public Trayanzeige {
public:
    // `maus` receives the mouse messages; `hinweis` tells the user once that
    // the button stands in for a missing tray.
    TraySymbol(QMenu& menü, std::function<void(int)> maus, std::function<void()> hinweis);
    ~TraySymbol() override;

    void hinzufügen(const QString& farbe, const QString& tip) override;
    void ändern(const QString& farbe, const QString& tip) override;
    void entfernen() override;
    void menüÖffnen() override;
    // Opens the menu at the icon; false when the icon's place is unknown
    // (trays that draw the icon themselves do not tell it).
    bool menüAmSymbolÖffnen();

    bool mitTray() const { return m_symbol != nullptr; }
    TrayKnopf* knopf() const { return m_knopf.get(); }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void symbolAnlegen();
    void knopfAnlegen();
    void aktivierung(QSystemTrayIcon::ActivationReason grund);
    void zeigen();

    QMenu& m_menü;
    std::function<void(int)> m_maus;
    std::function<void()> m_hinweis;
    std::unique_ptr<QSystemTrayIcon> m_symbol;
    std::unique_ptr<TrayKnopf> m_knopf;
    QPointer<QWidget> m_xembed; // the XEmbed tray's own window, when that tray is used
    QTimer m_traySuche;
    QElapsedTimer m_letzterRechtsklick;
    QString m_farbe, m_tip;
    bool m_sichtbar = false;
    bool m_hinweisGegeben = false;
};

} // namespace wexa::shell
