// A stand-in clipboard manager for the end-to-end tests, behaving as the
// ones desktops run: it fetches every new text on the clipboard at once and,
// when the clipboard is emptied, offers the last text again as its own.
//
//   ablageverwalter BEREITDATEI    (the file is written once it watches)
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    QClipboard* ablage = QGuiApplication::clipboard();
    QString letzter;
    const auto nachsehen = [ablage, &letzter] {
        if (ablage->ownsClipboard()) return;
        const QMimeData* inhalt = ablage->mimeData(QClipboard::Clipboard);
        if (inhalt && inhalt->hasText()) {
            letzter = inhalt->text();
        } else if ((!inhalt || inhalt->formats().isEmpty()) && !letzter.isEmpty()) {
            ablage->setText(letzter, QClipboard::Clipboard);
        }
    };
    QObject::connect(ablage, &QClipboard::changed, &app, [nachsehen](QClipboard::Mode modus) {
        if (modus == QClipboard::Clipboard) nachsehen();
    });
    nachsehen();
    QFile bereit(QString::fromLocal8Bit(argv[1]));
    if (!bereit.open(QIODevice::WriteOnly) || bereit.write("bereit\n") < 0) return 1;
    bereit.close();
    return QApplication::exec();
}
