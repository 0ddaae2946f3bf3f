/*
 * Shows each received message in its own always-on-top window and keeps at most HöchstensOffen of
 * them open at once. Popupliste::hinzufügen either shows a message at once or queues it. Each
 * window holds a callback that, on closing, leads back to Popupliste::geschlossen, which drops the
 * window from m_offen and shows queued messages. m_offen holds QPointers, so entries of windows
 * that have already deleted themselves turn null, and every reader skips or removes them.
 */
#include "Popups.h"

#include "Chatregeln.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace wexa::chat {

NachrichtPopup::NachrichtPopup(const plattform::Nachricht& n, const QString& text,
                               std::function<void(NachrichtPopup*)> geschlossen)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint), m_n(n), m_geschlossen(std::move(geschlossen)) {
    setWindowTitle(QStringLiteral("Nachrichtendienst "));
    // The pop-up appears without taking focus from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* l = new QVBoxLayout(this);
    // Text from the network is shown as it stands, never as rich text.
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("Text"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // CR LF pairs become single line breaks, so each one is not shown as two.
    m_text->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_text->setMinimumWidth(320);
    l->addWidget(m_text);
    auto* knöpfe = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OK"));
    QObject::connect(ok, &QPushButton::clicked, this, [this] { close(); });
    knöpfe->addStretch();
    knöpfe->addWidget(ok);
    knöpfe->addStretch();
    l->addLayout(knöpfe);
}

void NachrichtPopup::closeEvent(QCloseEvent* e) {
    e->accept();
    // The callback lets the list drop this window and show a waiting message in its place.
    if (auto g = std::move(m_geschlossen)) g(this);
}

Popupliste::~Popupliste() {
    for (auto& p : m_offen)
        delete p.data();
}

QList<NachrichtPopup*> Popupliste::fenster() const {
    QList<NachrichtPopup*> l;
    for (const auto& p : m_offen)
        if (p) l << p.data();
    return l;
}

void Popupliste::hinzufügen(const plattform::Nachricht& n) {
    if (offen() >= HöchstensOffen)
        m_wartend.push_back(n);
    else
        zeigen(n);
}

void Popupliste::zeigen(const plattform::Nachricht& n) {
    auto* fenster = new NachrichtPopup(n, popupText(n, m_g), [this](NachrichtPopup* p) { geschlossen(p); });
    // The window deletes itself after closing, and its QPointer in m_offen then turns null.
    fenster->setAttribute(Qt::WA_DeleteOnClose);
    m_offen.push_back(fenster);
    fenster->adjustSize();
    // Each pop-up a little below and right of the one before.
    const int versatz = 24 * (m_gezeigt++ % HöchstensOffen);
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        fenster->move(r.left() + r.width() / 3 + versatz, r.top() + r.height() / 4 + versatz);
    }
    fenster->show();
}

void Popupliste::geschlossen(NachrichtPopup* p) {
    // Also drops entries of windows already deleted, so offen() counts only live ones.
    std::erase_if(m_offen, [p](const QPointer<NachrichtPopup>& q) { return q.isNull() || q.data() == p; });
    // Example: 10 open and 3 waiting; closing one drops offen() to 9, so exactly one waiting
    // message is shown.
    while (offen() < HöchstensOffen && !m_wartend.empty()) {
        const plattform::Nachricht n = m_wartend.front();
        m_wartend.pop_front();
        zeigen(n);
    }
}

std::optional<plattform::Nachricht> Popupliste::fangen() {
    while (!m_offen.empty() && m_offen.front().isNull())
        m_offen.pop_front();
    if (m_offen.empty()) return std::nullopt;
    NachrichtPopup* p = m_offen.front().data();
    plattform::Nachricht n = p->nachricht();
    // The message is copied first because closing schedules the window's deletion and runs
    // geschlossen, which may open a queued pop-up.
    p->close();
    return n;
}

} // namespace wexa::chat
