#include "ui/extensions/Hex.h"

#include <gtest/gtest.h>

namespace {

struct HexCase {
    const char* text;
    QRgb expected; // 0xAARRGGBB
};

} // namespace

TEST(Hex, ColoursFromHexadecimalTexts) {
    const HexCase cases[] = {
        {"#A7A7A7", 0xFFA7A7A7},   {"#a7a7a7", 0xFFA7A7A7},
        {"#c3c3c3", 0xFFC3C3C3},   {"#80FF0000", 0x80FF0000}, // nine characters: the alpha pair first
        {"#ff00ff00", 0xFF00FF00}, {"A7A7A7", 0xFF07A7A7},    // no "#": the first digit is skipped, 0x7A7A7
        {"#FFF", 0xFF000FFF},                                 // three digits are a number, not a shorthand
        {"#FFFFFF", 0xFFFFFFFF},   {"#000000", 0xFF000000},
        {"#12G456", 0xFF000012},  // reading stops at the first letter that is no digit
        {"#1234567", 0xFF234567}, // higher bits are ignored
    };
    for (const HexCase& c : cases) {
        EXPECT_EQ(Hex::colorWithHexString(QString::fromLatin1(c.text)).rgba(), c.expected) << c.text;
    }
}

TEST(Hex, EmptyOrMalformedTextsGiveOpaqueBlack) {
    const char* const texts[] = {"", "#", "x", "#GGGGGG", "#ZZFF0000", "#80ZZZZZZ", "        "};
    for (const char* text : texts) {
        EXPECT_EQ(Hex::colorWithHexString(QString::fromLatin1(text)).rgba(), 0xFF000000u)
            << '"' << text << '"';
    }
    EXPECT_EQ(Hex::colorWithHexString(QString()).rgba(), 0xFF000000u);
    EXPECT_EQ(Hex::colorWithHexString(QStringLiteral("#ÄÄ1234")).rgba(), 0xFF000000u)
        << "text with no ASCII form";
}

TEST(Hex, NumbersKeepOnlyTheirLowThreeBytes) {
    EXPECT_EQ(Hex::colorWithHex(0xA7A7A7).rgba(), 0xFFA7A7A7u);
    EXPECT_EQ(Hex::colorWithHex(0x7F123456).rgba(), Hex::colorWithHex(0x123456).rgba());
    EXPECT_EQ(Hex::colorWithHex(0).rgba(), 0xFF000000u);
}
