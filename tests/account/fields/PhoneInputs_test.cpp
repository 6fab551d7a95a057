/*
 * Drives the account-form phone inputs through their public edit calls and checks what they keep.
 * The inputs are the field that takes a calling code out of a typed or pasted international number
 * and tells a delegate, the check on whether a typed number is a whole mobile number of its
 * country, the view that shows a flag or a plus and code, the calling-code field, and the country
 * list. Most tests are tables of cases: each case builds its widget on the fixture's window and
 * feeds it input through the local type or paste helpers. It then compares text, delegate reports
 * or images with the case, and SCOPED_TRACE names the case that failed.
 */
#include "account/fields/AccountFieldsTesting.h"

#include "account/ORVAccountForms.h"
#include "account/ORVCountry.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCountryCodeParsingPhoneFieldDelegate.h"
#include "account/ORVCountryCodeTextField.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"

namespace {

// Records each calling code the parsing field reports, in order, so a case can check both whether
// the delegate was told and how often.
class CodeWatcher : public ORVCountryCodeParsingPhoneFieldDelegate {
public:
    void didParseCountryCode(int countryCode) override { codes << countryCode; }
    QList<int> codes;
};

/// Types `text` into `field` one character at a time, as the passenger would.
void type(kit::TextField& field, const QString& text) {
    // Each character goes in as its own one-character insertion at the end. The field thus sees,
    // and may rewrite, the text after every key, unlike paste, which hands over everything in one
    // call.
    for (const QChar character : text) {
        // The end is read again on each pass because the field may have shortened its text after
        // the last key. Typing "+47" leaves "", so a further key would go in at 0, not at 3.
        const int end = static_cast<int>(field.text().size());
        field.replaceRange(kit::TextRange{end, 0}, QString(character));
    }
}

/// Pastes `text` over the whole field.
void paste(kit::TextField& field, const QString& text) {
    // One replacement from 0 to the current length puts the whole pasted text in at once; on an
    // empty field the range is {0, 0}.
    field.replaceRange(kit::TextRange{0, static_cast<int>(field.text().size())}, text);
}

} // namespace

TEST_F(AccountFieldsTest, ParsingFieldTakesTheCallingCodeOutOfInternationalNumbers) {
    // A case holds the input, whether it is pasted or typed key by key, the text expected left in
    // the field, and the codes expected to reach the delegate.
    struct Case {
        const char* typed;
        bool pasted;
        const char* left;
        QList<int> told;
    };
    // For example, typing "+46701234567" key by key ends with "0701234567" and one report of 46,
    // the same as pasting it. "+4" alone stays as typed with no report, and typed "0046" leaves
    // "0" after reporting 46.
    const Case cases[] = {
        {"+", false, "+", {}},
        {"0", false, "0", {}},
        {"00", false, "00", {}},
        {"0046", false, "0", {46}},
        {"+47", false, "", {47}},
        {"+4", false, "+4", {}},
        {"+1", false, "", {1}},
        {"+46701234567", false, "0701234567", {46}},
        {"+46701234567", true, "0701234567", {46}},
        {"004540123456", true, "40123456", {45}},
        {"0701234567", false, "0701234567", {}},
        {"0046 70-123 45 67", true, "0701234567", {46}},
        // Letters are no digits to leave out: the text stays as pasted, for the check to refuse.
        {"+46 7O1 23 45 67", true, "+46 7O1 23 45 67", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // A new field per case keeps one case's text and delegate out of the next; it is deleted
        // at the end of the iteration.
        auto* field = new ORVCountryCodeParsingPhoneField(&window);
        field->initWithFrame(QRect(16, 100, 343, 44));
        field->setPlaceholder(QStringLiteral("Mobile"));
        field->show();
        // The watcher is shared with the field and lives until the end of this iteration, after
        // the field is deleted.
        const auto watcher = std::make_shared<CodeWatcher>();
        field->setCountryCodeParsingPhoneFieldDelegate(watcher);
        // Editing must have begun before input arrives; the case stops here if the field refuses
        // focus.
        ASSERT_TRUE(field->becomeFirstResponder());
        if (c.pasted) {
            paste(*field, QString::fromUtf8(c.typed));
        } else {
            type(*field, QString::fromUtf8(c.typed));
        }
        EXPECT_EQ(field->text(), QString::fromUtf8(c.left));
        EXPECT_EQ(watcher->codes, c.told);
        // The floating label is checked only when a code was reported, since those are the cases
        // where the field may be left empty, as with "+47".
        if (!c.told.isEmpty()) {
            EXPECT_TRUE(field->isPlaceholderTopEnabled()) << "the label stays up, also over an empty field";
        }
        delete field;
    }
}

// Needs no window: the check takes the number as typed and the calling code without a plus. The
// cases accept blanks, dashes and brackets, and refuse letters, a digit too few or too many, an
// empty text, and a number of another country's form.
TEST(AccountForms, ATypedNumberIsWritableWhenItIsAWholeMobileNumberOfItsCountry) {
    struct Case {
        const char* typed;
        const char* code;
        bool writable;
    };
    const Case cases[] = {
        {"0701234567", "46", true},
        {"070-123 45 67", "46", true},
        {"(070) 123 45 67", "46", true},
        {" 070 123 45 67 ", "46", true},
        {"O7O1abcdefgh", "46", false}, // letters O for zeros, and letters
        {"070-12 34 5x", "46", false},
        {"070abc12x34", "46", false},
        {"070-12 34 5", "46", false}, // a digit short
        {"12", "46", false},
        {"07012345678", "46", false}, // a digit over
        {"", "46", false},
        {"412 34 567", "47", true},  // another country's mobile number
        {"0701234567", "47", false}, // a Swedish one under Norway's code
        {"040 123 4567", "358", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " +" + c.code);
        EXPECT_EQ(
            ORVAccountForms::isWritablePhoneNumber(QString::fromUtf8(c.typed), QString::fromUtf8(c.code)),
            c.writable);
    }
    // The stored form carries a plus and the code, as in "+46701234567". The refused list shows
    // that a missing plus, a short number or a letter O for a zero each make a stored number
    // invalid.
    for (const char* stored : {"+46701234567", "+4741234567"}) {
        EXPECT_TRUE(NSString_OrvantaLibrary::isValidCellphoneNumber(QString::fromUtf8(stored))) << stored;
    }
    for (const char* stored : {"+4612", "+4671", "+467012345", "46701234567", "+46 7O1234567", ""}) {
        EXPECT_FALSE(NSString_OrvantaLibrary::isValidCellphoneNumber(QString::fromUtf8(stored))) << stored;
    }
}

// With no delegate set, a pasted "+4712345678" still loses its calling code, so the rewrite does
// not wait on anyone listening; the field also asks for the phone pad.
TEST_F(AccountFieldsTest, ParsingFieldRewritesWithoutADelegate) {
    auto* field = new ORVCountryCodeParsingPhoneField(&window);
    field->initWithFrame(QRect(16, 100, 343, 44));
    field->becomeFirstResponder();
    paste(*field, QStringLiteral("+4712345678"));
    EXPECT_EQ(field->text(), QStringLiteral("12345678"));
    EXPECT_EQ(field->keyboardType(), kit::TextInputTraits::KeyboardType::PhonePad);
}

TEST_F(AccountFieldsTest, ImageViewShowsAFlagOrThePlusAndTheCode) {
    // Several cases expect the app's default code, 46, so the test stops at once if the default
    // differs.
    const QString ownCode = ORVAppUtil::defaultCountryCode();
    ASSERT_EQ(ownCode, QStringLiteral("46"));
    struct Case {
        const char* given;
        const char* current;
        bool flag;
        const char* label;
    };
    // " +46 " is trimmed to "46" and "" and "0" fall back to "46", all with a flag and no label.
    // "44" and "1" have no flag and show "+44" and "+1" instead.
    const Case cases[] = {
        {"46", "46", true, ""}, {" +46 ", "46", true, ""}, {"44", "44", false, "+44"},
        {"", "46", true, ""},   {"0", "46", true, ""},     {"358", "358", true, ""},
        {"31", "31", true, ""}, {"1", "1", false, "+1"},
    };
    auto* view = new ORVCountryCodeImageView(&window);
    view->setGeometry(10, 10, 60, 40);
    // awakeFromNib is called directly, after the geometry is set and before the first code is
    // given.
    view->awakeFromNib();
    view->show();
    // One view serves every case in turn, so each case also checks that the previous case's flag
    // or label was replaced.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        view->setCountryCode(QString::fromUtf8(c.given));
        EXPECT_EQ(view->currentCountryCode(), QString::fromUtf8(c.current));
        EXPECT_EQ(!view->image().isNull(), c.flag);
        EXPECT_EQ(view->countryCodeLabel()->text(), QString::fromUtf8(c.label));
        if (!c.flag) {
            const QRect label = view->countryCodeLabel()->geometry();
            // The two centres are compared within one pixel, allowing for integer rounding.
            EXPECT_LE(std::abs(label.center().x() - view->rect().center().x()), 1) << "the label is centred";
        }
    }
}

// Typing "1234" keeps "+123", at most three digits. Pasting "ab4c5d" keeps only its digits as
// "+45", and an empty paste brings the plus back.
TEST_F(AccountFieldsTest, CallingCodeFieldHoldsAPlusAndAtMostThreeDigits) {
    auto* field = new ORVCountryCodeTextField(&window);
    field->initWithFrame(QRect(16, 100, 120, 44));
    field->show();
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->text(), QStringLiteral("+")) << "editing begins with the plus";
    type(*field, QStringLiteral("1234"));
    EXPECT_EQ(field->text(), QStringLiteral("+123"));
    paste(*field, QStringLiteral("ab4c5d"));
    EXPECT_EQ(field->text(), QStringLiteral("+45"));
    paste(*field, QString());
    EXPECT_EQ(field->text(), QStringLiteral("+")) << "deleting the plus puts it back";
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(field->text(), QString()) << "a lone plus goes when editing ends";
}

// Exactly five countries are expected, in the order 46, 47, 45, 358, 31, each with a name and a
// flag; an unknown flag name gives a null image.
TEST_F(AccountFieldsTest, CountriesAreTheFiveInTheirOrderWithFlags) {
    const QList<ORVCountry> countries = ORVCountry::avaiableCountries();
    ASSERT_EQ(countries.size(), 5);
    const QStringList codes = {"46", "47", "45", "358", "31"};
    for (int row = 0; row < countries.size(); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(countries.at(row).code(), codes.at(row));
        EXPECT_FALSE(countries.at(row).name().isEmpty());
        EXPECT_FALSE(countries.at(row).flagImage().isNull());
    }
    EXPECT_TRUE(ORVCountry::flagImageWithName(QStringLiteral("flag_xx")).isNull());
}
