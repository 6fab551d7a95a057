/*
 * Tests how passenger options are read singly and from arrays, and how two options are compared.
 * Name is a text that may be absent, and Value is read as an optional double. Equality is checked
 * through both isEqualToPassengerOption and isEqual, together with the rule that equal options
 * must hash the same.
 */
#include "core/ORVPassengerOption.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<ORVPassengerOption> option(const char* jsonText) {
    return ORVPassengerOption::newFromDictionary(QJsonDocument::fromJson(jsonText).object());
}

} // namespace

TEST(ORVPassengerOption, ReadsNameAndValue) {
    struct Case {
        const char* json;
        const char* name; // nullptr: absent
        std::optional<double> value;
    };
    // The value comes from a number or a numeric text with blanks (" 8 " gives 8). "six", true and
    // null give no value. A number Name of 6 becomes the text "6".
    const Case cases[] = {
        {R"({"Name": "1-4 passengers", "Value": 4})", "1-4 passengers", 4},
        {R"({"Name": "Large", "Value": 2.5})", "Large", 2.5},
        {R"({"Value": " 8 "})", nullptr, 8},
        {R"({"Name": null, "Value": null})", nullptr, std::nullopt},
        {R"({"Name": 6, "Value": "six"})", "6", std::nullopt},
        {R"({"Name": {}, "Value": true})", nullptr, std::nullopt},
        {"{}", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = option(c.json);
        if (c.name == nullptr) {
            EXPECT_TRUE(read->name().isNull()) << c.json;
        } else {
            EXPECT_EQ(read->name(), c.name) << c.json;
        }
        EXPECT_EQ(read->value(), c.value) << c.json;
    }
}

TEST(ORVPassengerOption, ArrayKeepsOrderAndSkipsWhatIsNotAnObject) {
    const QJsonArray array = QJsonDocument::fromJson(R"([{"Name": "a", "Value": 1}, {"Name": "b", "Value": 2},
                                                        {"Name": "c", "Value": 3}])")
                                 .array();
    const auto options = ORVPassengerOption::newArrayFromDictionaryArray(array);
    ASSERT_EQ(options.size(), 3);
    EXPECT_EQ(options[0]->name(), "a");
    EXPECT_EQ(options[1]->name(), "b");
    EXPECT_EQ(options[2]->name(), "c");
    EXPECT_TRUE(ORVPassengerOption::newArrayFromDictionaryArray({}).isEmpty());
    // Of the four elements, only the empty object makes an option; numbers, texts and arrays are
    // skipped without an error.
    EXPECT_EQ(ORVPassengerOption::newArrayFromDictionaryArray(QJsonArray{1, "x", QJsonObject{}, QJsonArray{}})
                  .size(),
              1);
}

TEST(ORVPassengerOption, Equality) {
    struct Case {
        const char* first;
        const char* second;
        bool equal;
    };
    // Values are compared after reading, so 2, 2.0 and "2" match. Names are compared
    // case-sensitively, and a null name differs from "". Two options with no value are never
    // equal.
    const Case cases[] = {
        {R"({"Value": 2})", R"({"Value": 2})", true},
        {R"({"Name": "Two", "Value": 2})", R"({"Name": "Two", "Value": 2.0})", true},
        {R"({"Name": "Two", "Value": 2})", R"({"Name": "Two", "Value": "2"})", true},
        {R"({"Name": "Two", "Value": 2})", R"({"Name": "two", "Value": 2})", false},
        {R"({"Name": "Two", "Value": 2})", R"({"Value": 2})", false},
        {R"({"Name": "Two", "Value": 2})", R"({"Name": "Two", "Value": 3})", false},
        {R"({"Name": "Two"})", R"({"Name": "Two"})", false},
        {R"({"Name": "", "Value": 1})", R"({"Value": 1})", false},
    };
    for (const Case& c : cases) {
        const auto first = option(c.first);
        const auto second = option(c.second);
        EXPECT_EQ(first->isEqualToPassengerOption(second.get()), c.equal) << c.first << " / " << c.second;
        EXPECT_EQ(first->isEqual(second.get()), c.equal) << c.first << " / " << c.second;
        // Hashes are checked only for equal pairs; unequal options may still share a hash.
        if (c.equal) {
            EXPECT_EQ(first->hash(), second->hash()) << c.first << " / " << c.second;
        }
    }
}

// isEqual counts the same object as equal even without a value, whereas isEqualToPassengerOption
// never does. Both return false for nullptr.
TEST(ORVPassengerOption, AnOptionWithoutValueEqualsOnlyItselfAsTheSameObject) {
    const auto valueless = option(R"({"Name": "Any"})");
    EXPECT_FALSE(valueless->isEqualToPassengerOption(valueless.get()));
    EXPECT_TRUE(valueless->isEqual(valueless.get()));
    EXPECT_FALSE(valueless->isEqualToPassengerOption(nullptr));
    EXPECT_FALSE(valueless->isEqual(nullptr));
}
