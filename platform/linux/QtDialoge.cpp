/*
 * Shows the program's message and input boxes as Qt dialogs. A combined style value sets the
 * buttons, icon, default button, focus and window behaviour, and each pressed button is turned
 * back into an answer code. Every open box is registered in m_offen while its exec() runs, so
 * alleSchließen can close them all; a box closed that way returns the style's cancel answer from
 * abbruchAntwort. A message with many lines goes to langeBox, a scrolling variant with the same
 * icon and buttons.
 */
#include "LinuxPlattform.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace wexa::plattform {

namespace {

struct Knopf {
    QMessageBox::StandardButton qt;
    int antwort;
};

// Buttons appear in list order, and MsgBox picks the default by index into this list; an unknown
// button part gets a single OK.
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

// An unknown icon part gives no icon, which langeBox also takes as a reason to show no picture.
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
    // CRLF must become one break before lone CRs are replaced; otherwise "a\r\nb" would give two
    // line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A box whose text would not fit on the screen (a long divisor list): the
// text scrolls in a read-only field, icon and buttons stay as in any box.
int langeBox(const QString& text, int stil, const QString& titel, QList<QPointer<QDialog>>& offen) {
    QDialog dialog;
    dialog.setWindowTitle(titelOderProgramm(titel));
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* oben = new QHBoxLayout;
    // Indexed by the QMessageBox::Icon value, Information 1 to Question 4; index 0 is never used
    // because NoIcon shows no picture.
    const QStyle::StandardPixmap bilder[] = {QStyle::SP_CustomBase, QStyle::SP_MessageBoxInformation,
                                             QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                             QStyle::SP_MessageBoxQuestion};
    if (const QMessageBox::Icon symbol = symbolFür(stil); symbol != QMessageBox::NoIcon) {
        auto* bild = new QLabel;
        const int größe = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        bild->setPixmap(dialog.style()->standardIcon(bilder[symbol]).pixmap(größe, größe));
        oben->addWidget(bild, 0, Qt::AlignTop);
    }
    auto* feld = new QPlainTextEdit(zeilen(text));
    feld->setReadOnly(true);
    // Without wrapping, long lines keep their layout and scroll sideways.
    feld->setLineWrapMode(QPlainTextEdit::NoWrap);
    oben->addWidget(feld);
    const auto knöpfe = knöpfeFür(stil);
    auto* leiste = new QDialogButtonBox;
    int gewählt = -1;
    for (const auto& k : knöpfe) {
        // The cast relies on QMessageBox and QDialogButtonBox using the same standard button
        // values.
        QPushButton* b = leiste->addButton(static_cast<QDialogButtonBox::StandardButton>(k.qt));
        // Capturing the stack variables by reference holds because the buttons and their
        // connections are destroyed with the dialog before this function returns.
        QObject::connect(b, &QPushButton::clicked, &dialog, [&dialog, &gewählt, k] {
            gewählt = k.antwort;
            dialog.accept();
        });
    }
    auto* spalte = new QVBoxLayout(&dialog);
    spalte->addLayout(oben);
    spalte->addWidget(leiste);
    // Without a primary screen, an 800 by 600 area is assumed.
    const QRect platz = QGuiApplication::primaryScreen()
                            ? QGuiApplication::primaryScreen()->availableGeometry()
                            : QRect(0, 0, 800, 600);
    // The width is at most 520 pixels and the height two thirds of the available height.
    dialog.resize(qMin(520, platz.width()), platz.height() * 2 / 3);
    offen.append(&dialog);
    dialog.exec();
    offen.removeAll(&dialog);
    // gewählt is still -1 when the dialog was closed without a button, by the window manager or by
    // alleSchließen.
    return gewählt >= 0 ? gewählt : abbruchAntwort(stil);
}

// Lines a box shows before it would grow taller than a small screen.
constexpr qsizetype meisteZeilen = 30;

} // namespace

int QtDialoge::MsgBox(const QString& text, int stil, const QString& titel) {
    // Lines are counted after line endings are unified, so 30 or more breaks send any style to the
    // scrolling box.
    if (zeilen(text).count(QLatin1Char('\n')) >= meisteZeilen) return langeBox(text, stil, titel, m_offen);
    QMessageBox box(symbolFür(stil), titelOderProgramm(titel), zeilen(text));
    box.setTextFormat(Qt::PlainText);
    const auto knöpfe = knöpfeFür(stil);
    QMessageBox::StandardButtons alle;
    for (const auto& k : knöpfe)
        alle |= k.qt;
    box.setStandardButtons(alle);
    // Default buttons are indices into knöpfe; an index past the list, such as the third button
    // with OK only, leaves Qt's own choice.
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
        // letzter comes from the same list passed to setStandardButtons, so the box has that
        // button.
        if (auto* knopf = qobject_cast<QPushButton*>(letzter)) knopf->setAutoDefault(false);
        letzter->setFocus();
    }
    // The program has no main window: keep its boxes above everything so they
    // are never lost behind the application the user works in.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // For these two flags, showing and activating before exec brings the box forward at once.
    if (stil & (vbSystemModal | vbMsgBoxSetForeground)) {
        box.show();
        box.raise();
        box.activateWindow();
    }
    m_offen.append(&box);
    // exec returns the value of the clicked standard button, which is matched back to its answer
    // code below; any other value falls to the cancel answer.
    const auto gewählt = static_cast<QMessageBox::StandardButton>(box.exec());
    m_offen.removeAll(&box);
    for (const auto& k : knöpfe)
        if (k.qt == gewählt) return k.antwort;
    // Closed by the window manager or by alleSchließen.
    return abbruchAntwort(stil);
}

QString QtDialoge::InputBox(const QString& text, const QString& titel, const QString& vorgabe,
                            bool verdeckt) {
    QInputDialog dialog;
    dialog.setWindowTitle(titelOderProgramm(titel));
    dialog.setLabelText(zeilen(text));
    dialog.setTextValue(vorgabe);
    dialog.setTextEchoMode(verdeckt ? QLineEdit::Password : QLineEdit::Normal);
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    m_offen.append(&dialog);
    const int ergebnis = dialog.exec();
    m_offen.removeAll(&dialog);
    // Cancelling and accepting an empty text both give an empty string.
    if (ergebnis != QDialog::Accepted) return {};
    return dialog.textValue();
}

void QtDialoge::alleSchließen() {
    // Innermost first: each reject ends one nested exec().
    const auto offen = m_offen;
    // The list is iterated as a copy because each exec that returns removes its entry from
    // m_offen; QPointer entries of dialogs already destroyed are null and are skipped.
    for (auto it = offen.crbegin(); it != offen.crend(); ++it)
        if (*it) (*it)->reject();
}

} // namespace wexa::plattform
