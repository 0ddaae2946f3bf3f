/*
 * Checks the SendKeys notation parser: zerlegen turns a string into key strokes or an error, and
 * beschreiben writes strokes back in a canonical form, so comparing that form covers aliases,
 * repeats, groups and escapes at once. Also checks the keysym-to-code table and that the Qt
 * clipboard wrapper saves and restores every format.
 */
#include "platform/SendKeys.h"
#include "platform/linux/LinuxTastatur.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QUrl>
#include <X11/XF86keysym.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

using namespace wexa::plattform;
using namespace wexa::plattform::sendkeys;

TEST(SendKeys, ZerlegtDieNotationTasteFürTaste) {
    // In the canonical form a modifier is written before each key it covers, so +(ab)c becomes
    // +a+bc and nested groups stack: ^+(x%(y))z gives ^+x, then ^+%y. {  2} is the space key
    // twice, \r\n counts as one ENTER, and the empty string is valid with no strokes.
    const struct {
        const char* folge;
        const char* erwartet;
    } fälle[] = {
        {"Quandor", "Quandor"},
        {"{BS 3}", "{BS}{BS}{BS}"},
        {"{BACKSPACE}{BKSP}{bs}", "{BS}{BS}{BS}"},
        {"^c", "^c"},
        {"^{END}", "^{END}"},
        {"%{F4}", "%{F4}"},
        {"+(ab)c", "+a+bc"},
        {"^+(x%(y))z", "^+x^+%yz"},
        {"~{ENTER}{TAB}{LEFT 2}", "{ENTER}{ENTER}{TAB}{LEFT}{LEFT}"},
        {"{+}{^}{%}{~}{(}{)}", "{+}{^}{%}{~}{(}{)}"},
        {"{{}{}}", "{{}{}}"},
        {"{h 3}", "hhh"},
        {"{ }{  2}", "   "},
        {"äöüßÄ€", "äöüßÄ€"},
        {"a\r\nb\nc\td", "a{ENTER}b{ENTER}c{TAB}d"},
        {"[x]", "[x]"},
        {"", ""},
    };
    for (const auto& f : fälle) {
        const Zerlegung z = zerlegen(QString::fromUtf8(f.folge));
        EXPECT_TRUE(z.gültig()) << f.folge << ": " << z.fehler.toStdString();
        EXPECT_EQ(beschreiben(z.anschläge).toStdString(), f.erwartet) << f.folge;
    }
}

TEST(SendKeys, ModifikatorenGeltenNurFürDieNächsteTaste) {
    const Zerlegung z = zerlegen(QStringLiteral("^cv"));
    ASSERT_EQ(z.anschläge.size(), 2);
    EXPECT_TRUE(z.anschläge[0].strg);
    EXPECT_EQ(z.anschläge[0].zeichen, U'c');
    EXPECT_FALSE(z.anschläge[1].strg);
    EXPECT_EQ(zerlegen(QStringLiteral("{F16}")).anschläge.value(0).taste, Sondertaste::F16);
}

TEST(SendKeys, SyntaxfehlerTippenNichtsUndSagenWarum) {
    // Positions in the messages count from 1: in ab{BS the brace is the third character. Repeat
    // counts of 0 and 1000 are both refused.
    const struct {
        const char* folge;
        const char* meldung;
    } fälle[] = {
        {"ab{BS", "Geschweifte Klammer an Stelle 3 wird nicht geschlossen."},
        {"x{FOO}", "Unbekannte Taste {FOO}."},
        {"abc^", "Am Ende fehlt die Taste zu Strg, Umschalt oder Alt."},
        {"+(ab", "Eine runde Klammer wird nicht geschlossen."},
        {"ab)", "Schließende Klammer ohne öffnende an Stelle 3."},
        {"+(a+)", "Vor der schließenden Klammer an Stelle 5 fehlt die Taste."},
        {"{BS 0}", "Ungültige Wiederholungszahl in {BS 0}."},
        {"{BS 1000}", "Ungültige Wiederholungszahl in {BS 1000}."},
        {"{}", "Leere geschweifte Klammern an Stelle 1."},
        {"a}", "Geschweifte Klammer ohne öffnende an Stelle 2."},
        {"a\x01", "Das Steuerzeichen 1 an Stelle 2 lässt sich nicht tippen."},
    };
    for (const auto& f : fälle) {
        const Zerlegung z = zerlegen(QString::fromUtf8(f.folge));
        EXPECT_FALSE(z.gültig()) << f.folge;
        // An error leaves no strokes at all, so nothing before the faulty spot is typed.
        EXPECT_TRUE(z.anschläge.isEmpty()) << f.folge << " tippte einen Teil";
        EXPECT_EQ(z.fehler.toStdString(), f.meldung) << f.folge;
    }
}

TEST(SendKeys, BeschreibungLiestSichZurückAlsDieselbenAnschläge) {
    // {}} is the literal closing brace; each string's strokes, written out and parsed again, must
    // come back equal.
    for (const char* folge : {"^+(x%(y))z", "{+}{}}a~", "%{F4}{BS 2}äß", "+{TAB}{PGDN}"}) {
        const QList<Anschlag> a = zerlegen(QString::fromUtf8(folge)).anschläge;
        EXPECT_EQ(zerlegen(beschreiben(a)).anschläge, a) << folge;
    }
}

// Each keysym maps to a pair: a code shared by both sides of a key and a second code for the left
// or right one, 0 where there is none. Keypad Enter gives 13 like Return, AltGr gives the Alt code
// 18 with its own second code, and the euro sign gets {0, 0}.
TEST(XTastentabelle, KeysymsGebenDieKlassischenCodes) {
    using C = std::array<quint8, 2>;
    const struct {
        unsigned long keysym;
        C codes;
    } fälle[] = {
        {XK_a, {65, 0}},
        {XK_Z, {90, 0}},
        {XK_0, {48, 0}},
        {XK_KP_5, {101, 0}},
        {XK_KP_Home, {36, 0}},
        {XK_F12, {123, 0}},
        {XK_space, {32, 0}},
        {XK_Return, {13, 0}},
        {XK_KP_Enter, {13, 0}},
        {XK_BackSpace, {8, 0}},
        {XK_Delete, {46, 0}},
        {XK_Shift_L, {16, 160}},
        {XK_Shift_R, {16, 161}},
        {XK_Control_L, {17, 162}},
        {XK_Control_R, {17, 163}},
        {XK_Alt_L, {18, 164}},
        {XK_ISO_Level3_Shift, {18, 165}},
        {XK_udiaeresis, {186, 0}},
        {XK_odiaeresis, {192, 0}},
        {XK_adiaeresis, {222, 0}},
        {XK_ssharp, {219, 0}},
        {XK_plus, {187, 0}},
        {XK_less, {226, 0}},
        {XK_Num_Lock, {144, 0}},
        {XF86XK_AudioMute, {173, 0}},
        {XK_EuroSign, {0, 0}},
    };
    for (const auto& f : fälle)
        EXPECT_EQ(XiTastenstatus::codesFürKeysym(f.keysym), f.codes) << std::hex << f.keysym;
}

// What the compartments save and put back is the whole clipboard: text,
// HTML, file lists and the picture.
TEST(QtKopierablage, InhaltBehältJedesFormat) {
    QClipboard* ablage = QGuiApplication::clipboard();
    ASSERT_NE(ablage, nullptr);
    QImage bild(3, 2, QImage::Format_RGB32);
    bild.fill(qRgb(1, 2, 3));
    auto* vorher = new QMimeData;
    vorher->setText(QStringLiteral("fett"));
    vorher->setHtml(QStringLiteral("<b>fett</b>"));
    vorher->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))});
    vorher->setImageData(bild);
    // setMimeData hands the clipboard ownership of vorher, so it is not deleted here.
    ablage->setMimeData(vorher);

    QtKopierablage k;
    // Inhalt returns an owned copy that outlives the SetText replacing the clipboard.
    std::unique_ptr<QMimeData> gesichert = k.Inhalt();
    ASSERT_NE(gesichert, nullptr);
    k.SetText(QStringLiteral("Fach"));
    EXPECT_FALSE(ablage->mimeData()->hasHtml());
    k.SetInhalt(*gesichert);
    const QMimeData* zurück = ablage->mimeData();
    EXPECT_EQ(zurück->text(), QStringLiteral("fett"));
    EXPECT_EQ(zurück->html(), QStringLiteral("<b>fett</b>"));
    EXPECT_EQ(zurück->urls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.txt"))});
    // The picture may come back in another pixel format, so it is converted before comparing.
    EXPECT_EQ(qvariant_cast<QImage>(zurück->imageData()).convertToFormat(QImage::Format_RGB32), bild);

    k.Clear();
    // An empty clipboard gives a null content, not an empty one.
    EXPECT_EQ(k.Inhalt(), nullptr);
}
