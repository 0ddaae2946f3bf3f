#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <array>

namespace wexa {
class Programm;
}

namespace wexa::tasten {

class Fächer;

// The overview of the ten clipboard compartments: one line each, a click
// shows a compartment for editing, and the switch of the hot keys.
class MultiKopFenster final : public QWidget {
public:
    MultiKopFenster(Programm& programm, Fächer& fächer, QWidget* parent = nullptr);

    void Form_Load();
    void aktualisieren();
    void FachMiniText_Click(int index);
    void FachText_Change();
    void Verwerfen_Click();
    void übernehmen_Click();
    void MultiKopAkt_Click();
    void AktTimer_Timer() { aktualisieren(); }

    QGroupBox Frame1{QStringLiteral("Anleitung:")};
    QLabel Label1{QStringLiteral("Strg + Umschalt + Y + [Zahl 0-9]")};
    QLabel Label2{QStringLiteral("=  Markierten Text in das jeweilige Fach kopieren.")};
    QLabel Label3{QStringLiteral("Strg + Umschalt + [Zahl 0-9]")};
    QLabel Label4{QStringLiteral("=  Den Inhalt des jeweiligen Faches (via Strg+V) einfügen.")};
    QGroupBox Frame2{QStringLiteral("Fächerübersicht: (draufklicken zum anzeigen/bearbeiten)")};
    std::array<QLabel, 10> FachLabel; // Label5 … Label14: "Fach 0:" … "Fach 9:"
    std::array<QLineEdit, 10> FachMiniText;
    QGroupBox Fachinhalt{QStringLiteral("Fachinhalt:")};
    QPlainTextEdit FachText;
    QPushButton Verwerfen{QStringLiteral("Änderungen verwerfen")};
    QPushButton übernehmen{QStringLiteral("Änderungen übernehmen")};
    QCheckBox MultiKopAkt{QStringLiteral("Funktion aktivieren")};
    QGroupBox Frame3{QStringLiteral("Tastenkombination einstellen:")};
    QComboBox Combo1, Combo2, Combo3;
    QTimer AktTimer;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // The compartment shown in FachText; -1 before one was chosen.
    int gewählt() const;

    Programm& m_p;
    Fächer& m_fächer;
};

} // namespace wexa::tasten
