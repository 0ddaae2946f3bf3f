#pragma once
#include "platform/Nachrichtendienst.h"

#include <QLocale>
#include <QPointer>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

class QLabel;

namespace wexa::chat {

// The pop-up that announces one received message, titled "Nachrichtendienst ".
class NachrichtPopup : public QWidget {
public:
    NachrichtPopup(const plattform::Nachricht& n, const QString& text,
                   std::function<void(NachrichtPopup*)> geschlossen);
    const plattform::Nachricht& nachricht() const { return m_n; }
    QLabel* textfeld() const { return m_text; }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    plattform::Nachricht m_n;
    QLabel* m_text;
    std::function<void(NachrichtPopup*)> m_geschlossen;
};

// The open pop-ups of received messages. At most ten are open at a time;
// further messages wait and appear as earlier ones are closed.
class Popupliste {
public:
    static constexpr int HöchstensOffen = 10;
    explicit Popupliste(QLocale g) : m_g(std::move(g)) {}
    ~Popupliste();
    Popupliste(const Popupliste&) = delete;
    Popupliste& operator=(const Popupliste&) = delete;

    void hinzufügen(const plattform::Nachricht& n);
    // Takes the oldest open pop-up's message and closes it; nothing when
    // no pop-up is open.
    std::optional<plattform::Nachricht> fangen();
    int offen() const { return static_cast<int>(m_offen.size()); }
    int wartend() const { return static_cast<int>(m_wartend.size()); }
    QList<NachrichtPopup*> fenster() const;

private:
    void zeigen(const plattform::Nachricht& n);
    void geschlossen(NachrichtPopup* p);

    QLocale m_g;
    std::deque<QPointer<NachrichtPopup>> m_offen;
    std::deque<plattform::Nachricht> m_wartend;
    int m_gezeigt = 0;
};

} // namespace wexa::chat
