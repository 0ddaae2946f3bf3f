#pragma once
#include "core/Benutzerverwaltung.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace wexa {
class Hauptform;
class Programm;
} // namespace wexa

namespace wexa::shell {

// The user window: shows who is active and the user list, and offers adding,
// renaming, deleting and switching users. The rules live in
// Benutzerverwaltung; this form only shows their results.
class BenutzerFenster final : public QWidget {
public:
    BenutzerFenster(Programm& programm, Hauptform& form, QWidget* parent = nullptr);

    // Fills lstBenutzer and selects the current user's entry.
    void BenutzerlisteLaden();

    void btnHinzufügen_Click();
    void btnÄndern_Click();
    void btnLöschen_Click();
    void btnWechseln_Click();
    void btnSchließen_Click();
    void lstBenutzer_Click();
    void lstBenutzer_DblClick() { btnWechseln_Click(); }
    void Timer1_Timer();

    Benutzerverwaltung& verwaltung() { return m_v; }

    QGroupBox* rahmenAktuell;
    QGroupBox* rahmenListe;
    QLabel* lblBenutzer;
    QListWidget* lstBenutzer;
    QPushButton* btnHinzufügen;
    QPushButton* btnÄndern;
    QPushButton* btnLöschen;
    QPushButton* btnWechseln;
    QPushButton* btnSchließen;
    QTimer Timer1;

private:
    QString ausgewählt() const;
    void knöpfeSetzen();
    void benutzerZeigen();
    void labelFarbe(const QColor& farbe);

    Programm& m_p;
    Benutzerverwaltung m_v;
};

} // namespace wexa::shell
