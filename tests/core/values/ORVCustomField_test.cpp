/*
 * Tests how a custom field is read from the service's JSON, checking text, number and boolean
 * conversions as well as keys that are absent or of the wrong kind. It also tests that copy()
 * returns an independent object. Every text check tests both value and nullness, so an absent
 * field id, label or value must stay null rather than become empty.
 */
#include "core/ORVCustomField.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<ORVCustomField> field(const char* jsonText) {
    return ORVCustomField::customFieldWithDictionary(QJsonDocument::fromJson(jsonText).object());
}

// Turns a nullptr expectation into a null QString so that it can be compared with the equality
// check next to the isNull check.
QString orAbsent(const char* text) {
    return text == nullptr ? QString() : QString(text);
}

} // namespace

TEST(ORVCustomField, ReadsLeniently) {
    struct Case {
        const char* json;
        const char* fieldId;
        const char* label;
        const char* value;
        bool required, locked;
    };
    // A number Id 12 and Value 4711 become the texts "12" and "4711". Required 1 and Locked "true"
    // read as true, while "0", "no" and null read as false. An empty Value stays present but
    // empty.
    const Case cases[] = {
        {R"({"Id": "cc", "Label": "Cost centre", "Value": "4711", "Required": true, "Locked": false})", "cc",
         "Cost centre", "4711", true, false},
        {R"({"Id": "ref", "Label": "Reference"})", "ref", "Reference", nullptr, false, false},
        {R"({"Id": 12, "Value": 4711, "Required": 1, "Locked": "true"})", "12", nullptr, "4711", true, true},
        {R"({"Id": null, "Label": [], "Value": {}, "Required": null, "Locked": {}})", nullptr, nullptr,
         nullptr, false, false},
        {R"({"Value": "", "Required": "0", "Locked": "no"})", nullptr, nullptr, "", false, false},
    };
    for (const Case& c : cases) {
        const auto read = field(c.json);
        EXPECT_EQ(read->fieldId(), orAbsent(c.fieldId)) << c.json;
        // Needed because QString equality cannot tell a null string from an empty one.
        EXPECT_EQ(read->fieldId().isNull(), c.fieldId == nullptr) << c.json;
        EXPECT_EQ(read->label(), orAbsent(c.label)) << c.json;
        EXPECT_EQ(read->label().isNull(), c.label == nullptr) << c.json;
        EXPECT_EQ(read->value(), orAbsent(c.value)) << c.json;
        EXPECT_EQ(read->value().isNull(), c.value == nullptr) << c.json;
        EXPECT_EQ(read->required(), c.required) << c.json;
        EXPECT_EQ(read->locked(), c.locked) << c.json;
    }
}

// The copy is a different object with the same values, including a value that stays null; later
// changes to the copy leave the original as it was.
TEST(ORVCustomField, ACopyIsIndependentAndKeepsAbsentTextsAbsent) {
    const auto original = field(R"({"Id": "ref", "Label": "Reference", "Required": true, "Locked": true})");
    const auto copied = original->copy();
    ASSERT_NE(copied.get(), original.get());
    EXPECT_EQ(copied->fieldId(), "ref");
    EXPECT_EQ(copied->label(), "Reference");
    EXPECT_TRUE(copied->value().isNull());
    EXPECT_TRUE(copied->required());
    EXPECT_TRUE(copied->locked());

    copied->setValue("Project 7");
    copied->setLabel("Changed");
    EXPECT_TRUE(original->value().isNull());
    EXPECT_EQ(original->label(), "Reference");
}
