#include "TraySymbol.h"

#include "TrayKnopf.h"
#include "Trayicons.h"

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

namespace wexa::shell {

namespace {
// The tray's tip holds CR LF; a tool-tip breaks lines at LF alone.
QString anzeigeTip(QString tip) {
    return tip.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
} // namespace

TraySymbol::TraySymbol(QMenu& menü, std::function<void(int)> maus, std::function<void()> hinweis)
    : m_menü(menü), m_hinweis(std::move(hinweis)) {
    // A message is handled after the event that brought it: its handler may
    // end the program, and that removes the very window the event is for.
    m_maus = [this, maus = std::move(maus)](int nachricht) {
        QMetaObject::invokeMethod(
            this, [maus, nachricht] { maus(nachricht); }, Qt::QueuedConnection);
    };
    // A tray that appears later (a panel started after the program) takes over from the button.
    m_traySuche.setInterval(5000);
    connect(&m_traySuche, &QTimer::timeout, this, [this] {
        if (!m_sichtbar || !QSystemTrayIcon::isSystemTrayAvailable()) return;
        m_traySuche.stop();
        m_knopf.reset();
        symbolAnlegen();
        zeigen();
    });
}

TraySymbol::~TraySymbol() = default;

void TraySymbol::symbolAnlegen() {
    m_symbol = std::make_unique<QSystemTrayIcon>();
    connect(m_symbol.get(), &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason grund) { aktivierung(grund); });
}

void TraySymbol::knopfAnlegen() {
    m_knopf = std::make_unique<TrayKnopf>(m_maus);
    m_traySuche.start();
    if (m_hinweis && !m_hinweisGegeben) m_hinweis();
    m_hinweisGegeben = true;
}

void TraySymbol::zeigen() {
    if (m_symbol) {
        m_symbol->setIcon(traySymbol(m_farbe));
        m_symbol->setToolTip(anzeigeTip(m_tip));
        m_symbol->show();
        // The XEmbed tray reports only presses as activations; its window gives
        // the release, the right double-click and the pointer passing over it.
        if (!m_xembed)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("QSystemTrayIconSys")) {
                    m_xembed = w;
                    w->installEventFilter(this);
                }
        // A StatusNotifierItem host (no XEmbed window) shows the menu itself
        // when it is exported over D-Bus; activations still reach the program.
        if (!m_xembed && !m_symbol->contextMenu()) m_symbol->setContextMenu(&m_menü);
    } else if (m_knopf) {
        m_knopf->setSymbol(traySymbol(m_farbe));
        m_knopf->setTip(anzeigeTip(m_tip));
        m_knopf->platzieren();
        m_knopf->show();
    }
}

void TraySymbol::hinzufügen(const QString& farbe, const QString& tip) {
    m_farbe = farbe;
    m_tip = tip;
    m_sichtbar = true;
    if (!m_symbol && !m_knopf) {
        if (QSystemTrayIcon::isSystemTrayAvailable())
            symbolAnlegen();
        else
            knopfAnlegen();
    }
    zeigen();
}

void TraySymbol::ändern(const QString& farbe, const QString& tip) {
    if (!m_sichtbar) return;
    const bool neueFarbe = farbe != m_farbe;
    const bool neuerTip = tip != m_tip;
    m_farbe = farbe;
    m_tip = tip;
    // Mouse moves send a colour every time; the tray is told only what changed.
    if (m_symbol) {
        if (neueFarbe) m_symbol->setIcon(traySymbol(m_farbe));
        if (neuerTip) m_symbol->setToolTip(anzeigeTip(m_tip));
    } else if (m_knopf) {
        if (neueFarbe) m_knopf->setSymbol(traySymbol(m_farbe));
        if (neuerTip) m_knopf->setTip(anzeigeTip(m_tip));
    }
}

void TraySymbol::bild(const QIcon& bild) {
    if (!m_sichtbar) return;
    const QIcon symbol = bild.isNull() ? traySymbol(m_farbe) : bild;
    if (m_symbol)
        m_symbol->setIcon(symbol);
    else if (m_knopf)
        m_knopf->setSymbol(symbol);
}

void TraySymbol::entfernen() {
    m_sichtbar = false;
    m_traySuche.stop();
    if (m_xembed) m_xembed->removeEventFilter(this);
    m_xembed = nullptr;
    if (m_symbol) m_symbol->hide();
    m_symbol.reset();
    m_knopf.reset();
}

// At the mouse; the default item shows in bold, it is not moved under the pointer.
void TraySymbol::menüÖffnen() {
    m_menü.popup(QCursor::pos());
}

bool TraySymbol::menüAmSymbolÖffnen() {
    QRect ort;
    if (m_symbol)
        ort = m_symbol->geometry();
    else if (m_knopf && m_knopf->isVisible())
        ort = m_knopf->frameGeometry();
    if (!m_sichtbar || ort.isEmpty()) return false;
    // Below the icon; a tray at the bottom of the screen gets it above, as
    // the menu keeps itself on the screen.
    m_menü.popup(ort.bottomLeft());
    return true;
}

void TraySymbol::aktivierung(QSystemTrayIcon::ActivationReason grund) {
    switch (grund) {
    case QSystemTrayIcon::Trigger:
        m_maus(LinksLosgelassen);
        break;
    case QSystemTrayIcon::Context:
        // Trays that report every right click alike: a second one within the
        // double-click time is the double-click.
        if (m_letzterRechtsklick.isValid() &&
            m_letzterRechtsklick.elapsed() <= QApplication::doubleClickInterval()) {
            m_letzterRechtsklick.invalidate();
            m_maus(RechtsDoppelklick);
        } else {
            m_letzterRechtsklick.start();
            m_maus(RechtsGedrückt);
        }
        break;
    default:
        break;
    }
}

bool TraySymbol::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (objekt != m_xembed) return QObject::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::MouseMove:
        m_maus(MausBewegt);
        break;
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(ereignis);
        if (e->button() == Qt::RightButton) m_maus(RechtsGedrückt);
        return true; // no activation besides ours
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(ereignis)->button() == Qt::LeftButton) m_maus(LinksLosgelassen);
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(ereignis)->button() == Qt::RightButton) m_maus(RechtsDoppelklick);
        return true;
    default:
        break;
    }
    return QObject::eventFilter(objekt, ereignis);
}

} // namespace wexa::shell
