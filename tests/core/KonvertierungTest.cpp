/*
 * Checks the conversion and formatting functions with German and English locales passed in
 * explicitly, so results do not depend on the machine's settings. Val runs over a parameterised
 * table of inputs and expected values. The other checks are single expectations, and each
 * out-of-range input must throw LaufzeitFehler, some with a given error number.
 */
#include "core/Konvertierung.h"
#include "core/Formate.h"

#include <gtest/gtest.h>

using namespace wexa;

namespace {
// Both locales are built once and passed to every call that takes one, so the expected separators
// are fixed.
const QLocale de(QLocale::German, QLocale::Germany);
const QLocale en(QLocale::English, QLocale::UnitedStates);
} // namespace

struct ValFall {
    const char* text;
    double erwartet;
};
class ValTest : public ::testing::TestWithParam<ValFall> {};
// Nine hex digits are more than a hex literal may hold, so Val throws instead of wrapping.
TEST(ValBasis, zuGroßeHexzahlLäuftÜber) {
    EXPECT_THROW(Val(u"&H123456789"), LaufzeitFehler);
}
TEST_P(ValTest, nimmtDieLängsteFührendeZahl) {
    EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(GetParam().text)), GetParam().erwartet) << GetParam().text;
}
// Spaces between digits are skipped (" 2 5" gives 25), a comma or any other stray character ends
// the number, and an incomplete exponent is dropped. "&H278" is 2·256 + 7·16 + 8 = 632. Up to four
// hex digits are read as a signed 16-bit value, so "&HFFFF" gives -1 while "&H10000" stays 65536.
// A prefix followed by invalid digits gives 0.
INSTANTIATE_TEST_SUITE_P(Fälle, ValTest,
                         ::testing::Values(ValFall{"5000 -noQuote", 5000}, ValFall{" 2 5", 25},
                                           ValFall{"2.5", 2.5}, ValFall{"2,5", 2}, ValFall{"abc", 0},
                                           ValFall{"", 0}, ValFall{"-12x", -12}, ValFall{"1e3", 1000},
                                           ValFall{"1e", 1}, ValFall{".5", 0.5}, ValFall{"+7", 7},
                                           ValFall{"3-4", 3}, ValFall{"888)", 888}, ValFall{"&H278", 632},
                                           ValFall{" &h3bc", 956}, ValFall{"&HFFFF", -1},
                                           ValFall{"&H10000", 65536}, ValFall{"&Hzz", 0}, ValFall{"&O17", 15},
                                           ValFall{"&O9", 0}, ValFall{"&", 0}));

TEST(Val, riesigeExponentenSindÜberlauf) {
    EXPECT_THROW(Val(u"1e400"), LaufzeitFehler);
}

TEST(CDbl, lokalMitPunktRückfallUndFehlern) {
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral(" 2,5 "), de), 2.5);
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("2.5"), en), 2.5);
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("-300"), de), -300);
    // A point-written value from another machine is not misread as thousands.
    EXPECT_DOUBLE_EQ(CDbl(QStringLiteral("0.25"), de), 0.25);
    // Unlike in Val, blank input and trailing garbage are errors here, and each one throws with
    // number 13.
    for (const char* schlecht : {"abc", "", "   ", "2,5x"}) {
        try {
            CDbl(QString::fromUtf8(schlecht), de);
            ADD_FAILURE() << "kein Fehler für " << schlecht;
        } catch (const LaufzeitFehler& e) {
            EXPECT_EQ(e.nummer(), 13);
        }
    }
}

// Halves go to the even neighbour. The range check follows the rounding: 32767.5 becomes 32768 and
// -32768.6 becomes -32769, both outside CInt, while 32767.4 rounds down and fits.
TEST(Runden, hälftenZurGeradenZahlUndBereiche) {
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CByte(255.4), 255);
    EXPECT_EQ(CLng(-2147483648.0), std::numeric_limits<qint32>::min());
    for (double zuGross : {32767.5, -32768.6, 1e10}) {
        try {
            CInt(zuGross);
            ADD_FAILURE() << zuGross;
        } catch (const LaufzeitFehler& e) {
            EXPECT_EQ(e.nummer(), 6);
        }
    }
    EXPECT_THROW(CByte(300), LaufzeitFehler);
    EXPECT_THROW(CByte(-1), LaufzeitFehler);
    EXPECT_THROW(CLng(2147483648.0), LaufzeitFehler);
    EXPECT_THROW(CSng(1e39), LaufzeitFehler);
}

// 1.23456 is 12345.6 ten-thousandths and rounds up to 12346. Formatting drops trailing zeros of
// the fraction. 1e16 would need 1e20 ten-thousandths, beyond qint64, so creation throws, as does a
// sum past the maximum.
TEST(Währung, vierStellenHalbZurGeraden) {
    EXPECT_EQ(Währung::aus(1.23456).zehntausendstel(), 12346);
    // 1/32 and 3/32 are exact in binary: their fourth decimal is an exact half.
    EXPECT_EQ(Währung::aus(0.03125).zehntausendstel(), 312);
    EXPECT_EQ(Währung::aus(0.09375).zehntausendstel(), 938);
    EXPECT_EQ(zahlText(Währung::aus(0.05), de), QStringLiteral("0,05"));
    EXPECT_EQ(zahlText(Währung::aus(2.5), de), QStringLiteral("2,5"));
    EXPECT_EQ(zahlText(Währung::aus(-1234.5678), de), QStringLiteral("-1234,5678"));
    EXPECT_EQ(zahlText(Währung::aus(7), en), QStringLiteral("7"));
    EXPECT_THROW(Währung::aus(1e16), LaufzeitFehler);
    EXPECT_THROW(Währung::roh(std::numeric_limits<qint64>::max()) + Währung::roh(1), LaufzeitFehler);
}

TEST(Zahlformat, allgemeinesFormatDesGebietsschemas) {
    EXPECT_EQ(zahlText(2.5, de), QStringLiteral("2,5"));
    EXPECT_EQ(zahlText(2.5, en), QStringLiteral("2.5"));
    EXPECT_EQ(zahlText(250.0f, de), QStringLiteral("250"));
    EXPECT_EQ(zahlText(0.1f, de), QStringLiteral("0,1"));          // single precision prints 7 digits
    EXPECT_EQ(zahlText(1234567.0, de), QStringLiteral("1234567")); // no thousands separator
    // Doubles print at most 15 significant digits, and 1e15 already switches to exponent form.
    EXPECT_EQ(zahlText(1.0 / 3.0, de), QStringLiteral("0,333333333333333"));
    EXPECT_EQ(zahlText(1e15, de), QStringLiteral("1E+15"));
    EXPECT_EQ(zahlText(qint64(-42), de), QStringLiteral("-42"));
}

// Only the German patterns are pinned exactly; for English the test checks only loose properties
// of the output.
TEST(Datumsformat, deutschKurzUndLang) {
    EXPECT_EQ(kurzesDatum(QDate(2026, 3, 2), de), QStringLiteral("02.03.2026"));
    EXPECT_EQ(langeZeit(QTime(9, 5, 7), de), QStringLiteral("09:05:07"));
    EXPECT_TRUE(kurzesDatum(QDate(2026, 3, 2), en).contains(QStringLiteral("2026")));
    EXPECT_FALSE(langeZeit(QTime(9, 5, 7), en).contains(QLatin1Char('t')));
}

// Reading accepts both the German and the English word, but only in exactly this capitalisation,
// and a digit is not a truth word.
TEST(Wahrheitswerte, wörterJeSpracheUndStrengesLesen) {
    EXPECT_EQ(boolWort(true, de), QStringLiteral("Wahr"));
    EXPECT_EQ(boolWort(false, de), QStringLiteral("Falsch"));
    EXPECT_EQ(boolWort(true, en), QStringLiteral("True"));
    EXPECT_EQ(boolWort(false, QLocale::c()), QStringLiteral("False"));
    EXPECT_TRUE(istWahrWort(QStringLiteral("Wahr")));
    EXPECT_TRUE(istWahrWort(QStringLiteral("True")));
    EXPECT_FALSE(istWahrWort(QStringLiteral("wahr")));
    EXPECT_FALSE(istWahrWort(QStringLiteral("TRUE")));
    EXPECT_TRUE(istFalschWort(QStringLiteral("Falsch")));
    EXPECT_TRUE(istFalschWort(QStringLiteral("False")));
    EXPECT_FALSE(istFalschWort(QStringLiteral("0")));
}
