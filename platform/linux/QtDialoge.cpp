#include "LinuxPlattform.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace wexa::plattform {

namespace {

struct Knopf {
    QMessageBox::StandardButton qt;
    int antwort;
};

QList<Knopf> knöpfeFür(int stil) {
    switch (knopfTeil(stil)) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {
            {QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon symbolFür(int stil) {
    switch (symbolTeil(stil)) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Message texts use carriage returns as line breaks.
QString zeilen(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

int QtDialoge::MsgBox(const QString& text, int stil, const QString& titel) {
    QMessageBox box(symbolFür(stil), titelOderProgramm(titel), zeilen(text));
    box.setTextFormat(Qt::PlainText);
    const auto knöpfe = knöpfeFür(stil);
    QMessageBox::StandardButtons alle;
    for (const auto& k : knöpfe)
        alle |= k.qt;
    box.setStandardButtons(alle);
    int standard = 0;
    if (stil & vbDefaultButton2)
        standard = 1;
    else if (stil & vbDefaultButton3)
        standard = 2;
    if (standard < knöpfe.size()) box.setDefaultButton(knöpfe[standard].qt);
    if (stil & fokusAufLetztemKnopf) {
        // Not an auto-default button: focused, it takes Space but leaves Enter
        // to the default one.
        QAbstractButton* letzter = box.button(knöpfe.last().qt);
        if (auto* knopf = qobject_cast<QPushButton*>(letzter)) knopf->setAutoDefault(false);
        letzter->setFocus();
    }
    // The program has no main window: keep its boxes above everything so they
    // are never lost behind the application the user works in.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (stil & (vbSystemModal | vbMsgBoxSetForeground)) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    const auto gewählt = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& k : knöpfe)
        if (k.qt == gewählt) return k.antwort;
    // Closed by the window manager: the cancel-like answer.
    if (knopfTeil(stil) == vbYesNo) return vbNo;
    return knopfTeil(stil) == vbOKOnly ? vbOK : vbCancel;
}

QString QtDialoge::InputBox(const QString& text, const QString& titel, const QString& vorgabe,
                            bool verdeckt) {
    QInputDialog dialog;
    dialog.setWindowTitle(titelOderProgramm(titel));
    dialog.setLabelText(zeilen(text));
    dialog.setTextValue(vorgabe);
    dialog.setTextEchoMode(verdeckt ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.textValue();
}

} // namespace wexa::plattform
