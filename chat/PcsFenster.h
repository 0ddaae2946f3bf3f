#pragma once
#include "platform/Nachrichtendienst.h"

#include <QComboBox>
#include <QPointer>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace wexa {
class Programm;
}

namespace wexa::chat {

// The computer list: the local computer and the computers of the network's
// directory; the chosen one goes into the chat window's target list, or out
// of it when it is there already.
class netsendPCsFenster : public QWidget {
public:
    // `ziele` is the chat window's target list.
    netsendPCsFenster(Programm& p, plattform::Verzeichnis& verzeichnis, std::function<QStringList()> nachbarn,
                      QComboBox* ziele);

    void PCsuche_Click();
    void PCdazu_Click();
    void Abbrechen_Click();
    bool sucht() const { return m_sucht; }

    QListWidget* List1;
    QPushButton* PCsuche;
    QPushButton* PCdazu;
    QPushButton* Abbrechen;

private:
    void suchEnde();

    Programm& m_p;
    plattform::Verzeichnis& m_verzeichnis;
    std::function<QStringList()> m_nachbarn;
    QPointer<QComboBox> m_ziele;
    bool m_sucht = false;
};

} // namespace wexa::chat
