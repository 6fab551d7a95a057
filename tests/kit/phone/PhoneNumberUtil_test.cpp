#include "kit/services/phone/PhoneNumberUtil.h"

#include <gtest/gtest.h>

TEST(PhoneNumberUtil, CallingCodesAreTheFirstOneTwoOrThreeDigitsTheTablesKnow) {
    struct Case {
        const char* text;
        int code;
        const char* national;
    };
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
    };
    const kit::PhoneNumberUtil util;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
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
