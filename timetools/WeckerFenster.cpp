/*
 * Builds the alarm window's controls and layout and ties them to the Wecker and the program
 * settings. Every box writes its text straight into the settings or into Wecker on each change,
 * and auffrischen copies those values back into the boxes on show or reset. OK hands the checks to
 * Wecker::OKButton_Click and then either hides the window or puts the caret on the bad box. An
 * event filter on the children makes Enter and Escape act as OK and Cancel, and it preselects text
 * when a box gets the focus.
 */
#include "WeckerFenster.h"

#include "Wecker.h"

#include "core/Programm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace wexa::zeit {

WeckerFenster::WeckerFenster(Programm& p, Wecker& wecker, QWidget* parent)
    : QWidget(parent, Qt::Window), Label3(QStringLiteral("Zeit eingeben:")), Label5(QStringLiteral(":")),
      Label6(QStringLiteral(" Std     Min")), Label1(QStringLiteral("Titelleistentext (Überschrift):")),
      Label2(QStringLiteral("Meldungstext (MsgBox):")), Label4(QStringLiteral("Min später herunterfahren")),
      Label7(QStringLiteral("Aktuelle Zeit:")), OKButton(QStringLiteral("OK")),
      CancelButton(QStringLiteral("Abbrechen")), m_p(p), m_wecker(wecker) {
    setObjectName(QStringLiteral("WeckerFenster"));
    setWindowTitle(QStringLiteral("Weckzeit einstellen"));
    const std::pair<QWidget*, const char*> namen[] = {
        {&Stunden, "Stunden"},
        {&Minuten, "Minuten"},
        {&Titelleiste, "Titelleiste"},
        {&Meldung, "Meldung"},
        {&RMinEinstell, "RMinEinstell"},
        {&WeckRunterfahrenCheck, "WeckRunterfahrenCheck"},
        {&Zeit, "Zeit"},
        {&OKButton, "OKButton"},
        {&CancelButton, "CancelButton"},
    };
    for (const auto& [w, name] : namen)
        w->setObjectName(QString::fromLatin1(name));

    // Two characters are enough for any valid hour or minute, and they cap the delay box at 99
    // minutes.
    Stunden.setMaxLength(2);
    Minuten.setMaxLength(2);
    RMinEinstell.setMaxLength(2);
    for (QLineEdit* box : {&Stunden, &Minuten, &RMinEinstell})
        box->setMaximumWidth(40);
    Stunden.setToolTip(QStringLiteral("Weckzeit eingeben."));
    Minuten.setToolTip(QStringLiteral("Weckzeit eingeben."));
    Titelleiste.setToolTip(QStringLiteral("Text eingeben, der in der Titelleiste erscheinen soll."));
    Meldung.setToolTip(QStringLiteral("Text eingeben, der im Meldungsfester erscheinen soll."));
    OKButton.setToolTip(QStringLiteral("Änderungen übernehmen"));
    CancelButton.setToolTip(QStringLiteral("Änderungen verwerfen"));

    auto* uhrzeit = new QHBoxLayout;
    uhrzeit->addWidget(&Label3);
    uhrzeit->addWidget(&Stunden);
    uhrzeit->addWidget(&Label5);
    uhrzeit->addWidget(&Minuten);
    uhrzeit->addWidget(&Label6);
    uhrzeit->addStretch(1);
    auto* runter = new QHBoxLayout;
    runter->addWidget(&WeckRunterfahrenCheck);
    runter->addWidget(&RMinEinstell);
    runter->addWidget(&Label4);
    runter->addStretch(1);
    auto* jetzt = new QHBoxLayout;
    jetzt->addWidget(&Label7);
    jetzt->addWidget(&Zeit);
    jetzt->addStretch(1);
    auto* knöpfe = new QHBoxLayout;
    knöpfe->addStretch(1);
    knöpfe->addWidget(&OKButton);
    knöpfe->addWidget(&CancelButton);
    auto* spalte = new QVBoxLayout(this);
    spalte->addLayout(uhrzeit);
    spalte->addWidget(&Label1);
    spalte->addWidget(&Titelleiste);
    spalte->addWidget(&Label2);
    spalte->addWidget(&Meldung);
    spalte->addLayout(runter);
    spalte->addLayout(jetzt);
    spalte->addLayout(knöpfe);

    // The boxes write through, so the alarm and the settings always see what
    // the window shows (a hidden window keeps its contents).
    auto& e = m_p.einstellungen;
    connect(&Stunden, &QLineEdit::textChanged, this, [this, &e](const QString& t) {
        e.weckStdBox = t;
        // m_autoWeiter stays off until the window has been activated and while auffrischen fills
        // the boxes, so only typing the second digit jumps to the minutes.
        if (m_autoWeiter && t.size() == 2) Minuten.setFocus(Qt::OtherFocusReason);
    });
    connect(&Minuten, &QLineEdit::textChanged, this, [&e](const QString& t) { e.weckMinBox = t; });
    connect(&Titelleiste, &QLineEdit::textChanged, this, [&e](const QString& t) { e.weckTitel = t; });
    connect(&Meldung, &QLineEdit::textChanged, this, [&e](const QString& t) { e.weckMeldung = t; });
    connect(&RMinEinstell, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_wecker.RMinEinstell = t; });
    connect(&WeckRunterfahrenCheck, &QCheckBox::clicked, this, [this] { WeckRunterfahrenCheck_Click(); });
    connect(&OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(&CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });

    // The window sees keys and focus changes before its controls.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    auffrischen();
}

void WeckerFenster::auffrischen() {
    const auto& e = m_p.einstellungen;
    // Filling the boxes must not move the focus on.
    const bool weiter = m_autoWeiter;
    m_autoWeiter = false;
    const std::pair<QLineEdit*, QString> werte[] = {
        {&Stunden, e.weckStdBox},
        {&Minuten, e.weckMinBox},
        {&Titelleiste, e.weckTitel},
        {&Meldung, e.weckMeldung},
        {&RMinEinstell, m_wecker.RMinEinstell},
    };
    // Only changed texts are set, so an unchanged box keeps its caret and selection and emits no
    // textChanged.
    for (const auto& [box, wert] : werte)
        if (box->text() != wert) box->setText(wert);
    WeckRunterfahrenCheck.setChecked(m_wecker.WeckRunterfahrenCheck);
    // The delay box can be used only while the shut-down box is checked.
    RMinEinstell.setEnabled(m_wecker.WeckRunterfahrenCheck);
    // The previous state is restored rather than switched on, so filling the boxes before the
    // first activation does not enable the jump.
    m_autoWeiter = weiter;
}

void WeckerFenster::ersteZweiWählen(QLineEdit& box) {
    // After the focus change has settled, or a mouse click would undo it.
    QTimer::singleShot(0, &box, [&box] { box.setSelection(0, 2); });
}

void WeckerFenster::OKButton_Click() {
    switch (m_wecker.OKButton_Click()) {
    case Wecker::Ergebnis::Scharf:
        // Once armed, the boxes show the stored values, including the delay as Wecker wrote it
        // back, before the window hides.
        auffrischen();
        hide();
        break;
    // The bad box gets the focus with its digits selected, so the next keystroke replaces them.
    case Wecker::Ergebnis::StundenFalsch:
        Stunden.setFocus(Qt::OtherFocusReason);
        ersteZweiWählen(Stunden);
        break;
    case Wecker::Ergebnis::MinutenFalsch:
        Minuten.setFocus(Qt::OtherFocusReason);
        ersteZweiWählen(Minuten);
        break;
    case Wecker::Ergebnis::VerzögerungFalsch:
        // The window stays open and shows the delay reset to 1.
        auffrischen();
        break;
    }
}

void WeckerFenster::CancelButton_Click() {
    hide();
}

void WeckerFenster::WeckRunterfahrenCheck_Click() {
    const bool an = WeckRunterfahrenCheck.isChecked();
    m_wecker.WeckRunterfahrenCheck = an;
    RMinEinstell.setEnabled(an);
    if (an) {
        RMinEinstell.setFocus(Qt::OtherFocusReason);
        // Turning it on moves to the delay box with its digits selected; turning it off leaves the
        // focus where it is.
        ersteZweiWählen(RMinEinstell);
    }
}

bool WeckerFenster::event(QEvent* ereignis) {
    // Each activation puts the caret on the hour and enables the jump to the minutes.
    if (ereignis->type() == QEvent::WindowActivate) {
        Stunden.setFocus(Qt::ActiveWindowFocusReason);
        ersteZweiWählen(Stunden);
        m_autoWeiter = true;
    } else if (ereignis->type() == QEvent::Show) {
        auffrischen();
    } else if (ereignis->type() == QEvent::KeyPress && eventFilter(this, ereignis)) {
        return true;
    }
    return QWidget::event(ereignis);
}

bool WeckerFenster::eventFilter(QObject* objekt, QEvent* ereignis) {
    if (ereignis->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(ereignis)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            OKButton_Click();
            return true;
        }
        if (taste == Qt::Key_Escape) {
            CancelButton_Click();
            return true;
        }
    } else if (ereignis->type() == QEvent::FocusIn) {
        // Minuten selects its digits and the two text boxes select their whole text; both are
        // deferred past the focus change.
        if (objekt == &Minuten)
            ersteZweiWählen(Minuten);
        else if (objekt == &Titelleiste || objekt == &Meldung)
            QTimer::singleShot(0, objekt, [box = static_cast<QLineEdit*>(objekt)] { box->selectAll(); });
    }
    return QWidget::eventFilter(objekt, ereignis);
}

} // namespace wexa::zeit
