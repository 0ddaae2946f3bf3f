// A plain text window for the end-to-end tests of the clipboard compartments:
// Ctrl+C and Ctrl+V work as in any editor, and every change of the text is
// written to a file the test reads.
//
//   testeditor TITEL ANFANGSTEXT DATEI
#include <QApplication>
#include <QPlainTextEdit>
#include <QSaveFile>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 4) return 2;
    const QString datei = QString::fromLocal8Bit(argv[3]);
    QPlainTextEdit editor;
    editor.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    const auto sichern = [&editor, datei] {
        QSaveFile f(datei);
        if (f.open(QIODevice::WriteOnly)) {
            f.write(editor.toPlainText().toUtf8());
            f.commit();
        }
    };
    QObject::connect(&editor, &QPlainTextEdit::textChanged, &editor, sichern);
    editor.setPlainText(QString::fromUtf8(argv[2]));
    sichern();
    editor.resize(400, 150);
    editor.show();
    return QApplication::exec();
}
