/*
 * Tests the lenient JSON readers: text, int32Value, doubleValue and boolValue, the strict number
 * reader that returns an optional, and wholeNumber under WholeNumberRules for both QJsonValue and
 * QVariant input. A single table of values covers every JSON kind, and each row is read by all the
 * converters. A second pair of tables runs each value under four sets of rules, which differ in
 * the text they accept, whether fractions are cut, whether only positive values count and the
 * limit.
 */
#include "core/ORVLenientJson.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

TEST(ORVLenientJson, ConversionsOfEveryKindOfValue) {
    struct Case {
        QJsonValue value;
        const char* text; // nullptr: absent
        qint32 int32;
        double number;
        bool boolean;
        std::optional<double> strictNumber;
    };
    // Worked conversions. Non-text, non-number values give a null text and zeros, though booleans
    // also read as 1 or 0. -2.5 gives int32 -2, cutting toward zero. 1e300 clamps to the int32
    // maximum. Texts are read from their leading number: " 42abc" gives 42, and "-0012.5e1x" gives
    // -125 as a double but -12 as an int32. The strict number rejects trailing letters but allows
    // surrounding blanks ("  7 "). "1e999" gives 1 as an int32 but 0 as a double. "yes" and "True"
    // read as true even though their number is 0.
    const Case cases[] = {
        {QJsonValue::Undefined, nullptr, 0, 0, false, std::nullopt},
        {QJsonValue::Null, nullptr, 0, 0, false, std::nullopt},
        {true, nullptr, 1, 1, true, std::nullopt},
        {false, nullptr, 0, 0, false, std::nullopt},
        {QJsonObject{}, nullptr, 0, 0, false, std::nullopt},
        {QJsonArray{1}, nullptr, 0, 0, false, std::nullopt},
        {12, "12", 12, 12, true, 12},
        {-2.5, "-2.5", -2, -2.5, true, -2.5},
        {0.0, "0", 0, 0, false, 0},
        {1e300, "1e+300", 2147483647, 1e300, true, 1e300},
        {"", "", 0, 0, false, std::nullopt},
        {" 42abc", " 42abc", 42, 42, true, std::nullopt},
        {"  7 ", "  7 ", 7, 7, true, 7},
        {"-0012.5e1x", "-0012.5e1x", -12, -125, true, std::nullopt},
        {".5", ".5", 0, 0.5, false, 0.5},
        {"yes", "yes", 0, 0, true, std::nullopt},
        {"True", "True", 0, 0, true, std::nullopt},
        {"no", "no", 0, 0, false, std::nullopt},
        {"000", "000", 0, 0, false, 0},
        {"1e999", "1e999", 1, 0, true, std::nullopt},
        {"99999999999", "99999999999", 2147483647, 99999999999.0, true, 99999999999.0},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages, since a QJsonValue does not print readably.
        const std::string shown = c.text ? c.text : "(not a text)";
        const QString text = ORVLenientJson::text(c.value);
        // Checks separately that the text is null exactly for values that are not texts or
        // numbers.
        EXPECT_EQ(text.isNull(), c.text == nullptr) << shown;
        if (c.text != nullptr) {
            EXPECT_EQ(text, c.text);
        }
        EXPECT_EQ(ORVLenientJson::int32Value(c.value), c.int32) << shown;
        EXPECT_DOUBLE_EQ(ORVLenientJson::doubleValue(c.value), c.number) << shown;
        EXPECT_EQ(ORVLenientJson::boolValue(c.value), c.boolean) << shown;
        EXPECT_EQ(ORVLenientJson::number(c.value), c.strictNumber) << shown;
    }
}

TEST(ORVLenientJson, WholeNumbersUnderEachReadersRules) {
    using ORVLenientJson::NumberText;
    using ORVLenientJson::WholeNumberRules;
    using Whole = std::optional<qint64>;
    constexpr Whole none;
    // The service's records (the defaults), a stored order's id, an order to show and a payment id
    // handed on with a notification.
    const WholeNumberRules record;
    // Digits-only text rejects blanks and signs. positiveOnly rejects zero as well as negatives.
    // The limit of 2^63 lets 9.21e18 through.
    const WholeNumberRules storedOrderId{
        .text = NumberText::Digits, .cutsFractions = false, .positiveOnly = true, .limit = 0x1p63};
    // Integer text allows surrounding blanks and a plus sign. The 9.0e15 limit rejects the double
    // 1e16 but not the qint64 1e16, so it applies to values held as doubles.
    const WholeNumberRules shownOrder{
        .text = NumberText::Integer, .cutsFractions = false, .positiveOnly = true, .limit = 9.0e15};
    // Same as shownOrder, except that zero and negative values are accepted.
    const WholeNumberRules paymentId{.text = NumberText::Integer, .cutsFractions = false, .limit = 9.0e15};
    struct Case {
        const char* name;
        QJsonValue value;
        Whole record, storedOrderId, shownOrder, paymentId;
    };
    // Any text with trailing letters, an empty text, or a text beyond 64 bits gives no number
    // under all four sets of rules.
    const Case cases[] = {
        {"absent", QJsonValue::Undefined, none, none, none, none},
        {"null", QJsonValue::Null, none, none, none, none},
        {"boolean", true, none, none, none, none},
        {"object", QJsonObject{{"Id", 1}}, none, none, none, none},
        {"whole", 12, 12, 12, 12, 12},
        {"zero", 0, 0, none, none, 0},
        {"negative", -3, -3, none, none, -3},
        {"fraction", 12.7, 12, none, none, none},
        {"negative fraction", -3.9, -3, none, none, none},
        {"large integer", qint64(10000000000000000), 10000000000000000, 10000000000000000, 10000000000000000,
         10000000000000000},
        {"large double", 1e16, 10000000000000000, 10000000000000000, none, none},
        {"beyond the records' limit", 9.21e18, none, 9210000000000000000, none, none},
        {"beyond 64 bits", 1e300, none, none, none, none},
        {"digits", "42", 42, 42, 42, 42},
        {"leading zeros", "007", 7, 7, 7, 7},
        {"blanks", " 42 ", 42, none, 42, 42},
        {"plus sign", "+42", 42, none, 42, 42},
        {"minus sign", "-42", -42, none, none, -42},
        {"decimal text", "12.7", 12, none, none, none},
        {"exponent text", "1e2", 100, none, none, none},
        {"trailing letters", "12abc", none, none, none, none},
        {"empty text", "", none, none, none, none},
        {"text beyond 64 bits", "99999999999999999999", none, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ORVLenientJson::wholeNumber(c.value, record), c.record);
        EXPECT_EQ(ORVLenientJson::wholeNumber(c.value, storedOrderId), c.storedOrderId);
        EXPECT_EQ(ORVLenientJson::wholeNumber(c.value, shownOrder), c.shownOrder);
        EXPECT_EQ(ORVLenientJson::wholeNumber(c.value, paymentId), c.paymentId);
    }

    // Values handed on in the application: integers of any size as they are, doubles within the
    // limit, texts as in JSON, nothing else.
    struct VariantCase {
        const char* name;
        QVariant value;
        Whole shownOrder, paymentId;
    };
    const VariantCase variants[] = {
        {"invalid", QVariant(), none, none},
        {"boolean", QVariant(true), none, none},
        {"int", QVariant(7), 7, 7},
        {"zero", QVariant(0), none, 0},
        {"negative", QVariant(-7), none, -7},
        {"large integer", QVariant(qint64(9500000000000000)), 9500000000000000, 9500000000000000},
        {"whole double", QVariant(12.0), 12, 12},
        {"double fraction", QVariant(12.5), none, none},
        {"double beyond the limit", QVariant(9.5e15), none, none},
        {"text", QVariant(QStringLiteral(" 5 ")), 5, 5},
        {"byte array", QVariant(QByteArray("5")), none, none},
    };
    for (const VariantCase& c : variants) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ORVLenientJson::wholeNumber(c.value, shownOrder), c.shownOrder);
        EXPECT_EQ(ORVLenientJson::wholeNumber(c.value, paymentId), c.paymentId);
    }
}
