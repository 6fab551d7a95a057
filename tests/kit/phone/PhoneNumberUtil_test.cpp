/*
 * Table-driven tests of PhoneNumberUtil. extractCountryCode splits a "+"-prefixed number into a
 * known calling code and its national digits. formatE164 builds "+code digits" and returns an
 * empty string when it cannot. isWholeMobileNumber checks a national number's digit count for its
 * country. The last test shows that while a ModuleAbsence object exists, no number is accepted as
 * whole.
 */
#include "kit/services/phone/PhoneNumberUtil.h"

#include <gtest/gtest.h>

TEST(PhoneNumberUtil, CallingCodesAreTheFirstOneTwoOrThreeDigitsTheTablesKnow) {
    struct Case {
        const char* text;
        int code;
        const char* national;
    };
    // Spaces and dashes are dropped, and "(0)" keeps its zero among the national digits. Input
    // without a leading "+", with a "00" prefix, with an unknown code, or with any letter gives 0.
    // A bare known code gives an empty national part.
    const Case cases[] = {
        {"+46701234567", 46, "701234567"},
        {" +46 70-123 45 67", 46, "701234567"},
        {"+47", 47, ""},
        {"+1", 1, ""},
        {"+1202", 1, "202"},
        {"+358401234", 358, "401234"},
        {"+4", 0, ""},
        {"+", 0, ""},
        {"+0046", 0, ""},
        {"46701234567", 0, ""},
        {"+999", 0, ""},
        {"", 0, ""},
        {"+46 (0)70-123 45 67", 46, "0701234567"},
        {"+46 7O1 23 45 67", 0, ""}, // a letter O for a zero is no digit to leave out
        {"+46701234567x", 0, ""},
    };
    const kit::PhoneNumberUtil util;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The sentinel shows that a failed extraction (code 0) leaves the national string
        // unchanged.
        QString national = QStringLiteral("untouched");
        EXPECT_EQ(util.extractCountryCode(QString::fromUtf8(c.text), &national), c.code);
        EXPECT_EQ(national, c.code ? QString::fromUtf8(c.national) : QStringLiteral("untouched"));
    }
}

TEST(PhoneNumberUtil, E164NeverOverflows) {
    struct Case {
        int code;
        const char* national;
        const char* formatted;
    };
    // Separators and a leading national zero are dropped, so "070-123 45 67" with code 46 gives
    // "+46701234567". A code of zero or below, empty national digits, or any letters give an empty
    // result. A 19-digit national part is formatted, but 20 digits give an empty result.
    const Case cases[] = {
        {46, "701234567", "+46701234567"},
        {46, "070-123 45 67", "+46701234567"},
        {47, "", ""},
        {47, "abc", ""},
        {0, "701234567", ""},
        {-46, "701234567", ""},
        {1, "1234567890123456789", "+11234567890123456789"},
        {1, "12345678901234567890", ""},
    };
    const kit::PhoneNumberUtil util;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.national);
        EXPECT_EQ(util.formatE164(c.code, QString::fromUtf8(c.national)), QString::fromUtf8(c.formatted));
    }
}

TEST(PhoneNumberUtil, AWholeMobileNumberHasTheDigitsOfItsCountrysMobileNumbersAndNoLetter) {
    struct Case {
        int code;
        const char* national;
        bool whole;
    };
    // Brackets, spaces and dashes are accepted as separators, but dots are not. An unknown code,
    // or 0, is never whole.
    const Case cases[] = {
        {46, "0701234567", true},
        {46, "070-123 45 67", true},
        {46, "(070) 123 45 67", true},
        {46, "701234567", true},
        {46, "070-12 34 5", false}, // a digit short
        {46, "07012345678", false}, // a digit over
        {46, "12", false},
        {46, "070-12 34 5x", false},  // a letter
        {46, "O7O1234567", false},    // letters O for zeros
        {46, "070.123.45.67", false}, // dots part no digits here
        {46, "", false},
        {47, "412 34 567", true},
        {47, "412 34 56", false},
        {358, "040 123 4567", true},
        {0, "0701234567", false},
        {999, "0701234567", false},
    };
    const kit::PhoneNumberUtil util;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.national);
        EXPECT_EQ(util.isWholeMobileNumber(c.code, QString::fromUtf8(c.national)), c.whole);
    }
}

TEST(PhoneNumberUtil, WithoutTheModuleNoNumberIsWhole) {
    // The absence object applies for the rest of this scope, so even a number that the previous
    // test accepts is refused here.
    const kit::PhoneNumberUtil::ModuleAbsence absence;
    EXPECT_FALSE(kit::PhoneNumberUtil().isWholeMobileNumber(46, QStringLiteral("0701234567")));
}
