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
        const std::string shown = c.text ? c.text : "(not a text)";
        const QString text = ORVLenientJson::text(c.value);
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
