#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace wexa {
class Programm;
}

namespace wexa::shell {

// The tray pop-up `mnBar` with every item in design order, its design
// captions and check marks. Items, submenu entries and separators are found
// by their design name (the action's object name).
class Menübaum {
public:
    explicit Menübaum(QWidget* eltern = nullptr);
    ~Menübaum();
    Menübaum(const Menübaum&) = delete;
    Menübaum& operator=(const Menübaum&) = delete;

    QMenu* mnBar() const { return m_mnBar.get(); }
    // The item, submenu entry or separator; nullptr for an unknown name.
    QAction* punkt(const QString& name) const { return m_punkte.value(name); }
    QMenu* untermenü(const QString& name) const { return m_menüs.value(name); }
    // Every name in design order, depth first.
    const QStringList& namen() const { return m_namen; }
    // The design caption of an item.
    QString designText(const QString& name) const { return m_designTexte.value(name); }

    // The items the reduced menu hides.
    static const QStringList& reduziertePunkte();
    // Full menu (true) or reduced menu (false).
    void alleZeigen(bool alle);

    // Makes check marks, captions and the reduced menu show what the program
    // state holds. Items whose check mark is no setting keep theirs.
    void abgleichen(const Programm& p);

    // Connects every item to the action of its name in `p.aktionen`. A click
    // runs the action; items without one keep Qt's own behaviour, so a
    // feature registered later is reached all the same.
    void anbinden(Programm& p);

    void setzeText(const QString& name, const QString& text);
    QString text(const QString& name) const;
    void setzeHäkchen(const QString& name, bool an);
    bool häkchen(const QString& name) const;

private:
    std::unique_ptr<QMenu> m_mnBar;
    QHash<QString, QAction*> m_punkte;
    QHash<QString, QMenu*> m_menüs;
    QHash<QString, QString> m_designTexte;
    QStringList m_namen;
};

} // namespace wexa::shell
