/*
 * Tests the three account text fields and the table-cell factories that make them: validation of
 * e-mail, password and cellphone text, the keyboard traits each field sets, the prefix the
 * cellphone field shows while focused, and the field class each factory puts in its cell.
 * makeField builds a field inside the fixture's shown window with one fixed frame.
 * expectValidation feeds a list of texts through a single field, so each case replaces the
 * previous text instead of starting from a fresh field.
 */
#include "account/fields/AccountFieldsTesting.h"

#include "account/ORVCellphoneTextField.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "core/ORVAppUtil.h"
#include "ui/text/ORVTableViewCellWithTextField.h"

namespace {

// The parent is handed to the constructor, and no test deletes the fields it makes.
template <class Field> Field* makeField(QWidget* parent) {
    auto* field = new Field(parent);
    field->initWithFrame(QRect(16, 100, 343, 44));
    field->show();
    return field;
}

// A text given as a UTF-8 literal, and the result validate() must give for it.
struct ValidationCase {
    const char* text;
    bool valid;
};

// SCOPED_TRACE labels any failure with the text being checked, since all cases share one field.
template <class Field> void expectValidation(QWidget* parent, std::initializer_list<ValidationCase> cases) {
    Field* field = makeField<Field>(parent);
    for (const ValidationCase& c : cases) {
        SCOPED_TRACE(c.text);
        field->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(field->validate(), c.valid);
    }
}

} // namespace

// A valid address must be the whole text: a leading or trailing space, a dot before '@', a domain
// starting with '-', a domain without a dot, or an inner space all fail. Capitals, an apostrophe,
// '+' and hyphens in the domain pass.
TEST_F(AccountFieldsTest, EmailMustBeAnAddressAsAWhole) {
    expectValidation<ORVEmailTextField>(&window, {
                                                     {"a@b.c", true},
                                                     {"Eva.Lind@Brisvane.SE", true},
                                                     {"o'neil+taxi@mail-1.example.com", true},
                                                     {"eva@brisvane", false},
                                                     {"eva.@brisvane.se", false},
                                                     {"eva@-brisvane.se", false},
                                                     {"eva lind@brisvane.se", false},
                                                     {" eva@brisvane.se", false},
                                                     {"eva@brisvane.se ", false},
                                                     {"", false},
                                                 });
}

// The boundary lies between four characters (refused) and five (accepted), including one text with
// non-ASCII letters.
TEST_F(AccountFieldsTest, PasswordNeedsFiveCharacters) {
    expectValidation<ORVPasswordTextField>(&window,
                                           {{"", false}, {"abcd", false}, {"abcde", true}, {"åäö12", true}});
}

// The cellphone field takes a whole mobile number in international form, as every number field.
TEST_F(AccountFieldsTest, CellphoneIsAWholeMobileNumberWithItsCallingCode) {
    // Only numbers with the plus and the calling code pass, e.g. "+46701234567", with or without
    // spaces. Numbers that are too short or too long fail, as do a missing '+' and a letter.
    // "+4612345678" fails although its length lies between passing and failing ones.
    expectValidation<ORVCellphoneTextField>(&window, {
                                                         {"+46701234", false},
                                                         {"+467012345", false},
                                                         {"+46701234567", true},
                                                         {"+46 70 123 45 67", true},
                                                         {"+4670123456789", false},
                                                         {"+4612345678", false},
                                                         {"4670123456", false},
                                                         {"+4670123456a", false},
                                                         {"", false},
                                                     });
}

// The e-mail field gets the address keyboard, no capitalization and no autocorrection, and is not
// secure. The password field is secure. The cellphone field gets the phone pad with Words
// capitalization. All three are required.
TEST_F(AccountFieldsTest, EachFieldSetsItsKeyboardAndTraits) {
    using Traits = kit::TextInputTraits;
    ORVTextField* email = makeField<ORVEmailTextField>(&window);
    ORVTextField* password = makeField<ORVPasswordTextField>(&window);
    ORVTextField* cellphone = makeField<ORVCellphoneTextField>(&window);
    EXPECT_EQ(email->keyboardType(), Traits::KeyboardType::EmailAddress);
    EXPECT_EQ(email->autocapitalizationType(), Traits::AutocapitalizationType::None);
    EXPECT_EQ(email->autocorrectionType(), Traits::AutocorrectionType::No);
    EXPECT_FALSE(email->isSecureTextEntry());
    EXPECT_TRUE(password->isSecureTextEntry());
    EXPECT_EQ(password->autocapitalizationType(), Traits::AutocapitalizationType::None);
    EXPECT_EQ(password->autocorrectionType(), Traits::AutocorrectionType::No);
    EXPECT_EQ(cellphone->keyboardType(), Traits::KeyboardType::PhonePad);
    EXPECT_EQ(cellphone->autocapitalizationType(), Traits::AutocapitalizationType::Words);
    for (ORVTextField* field : {email, password, cellphone}) {
        EXPECT_TRUE(field->isRequired());
    }
}

TEST_F(AccountFieldsTest, CellphoneShowsTheBrandPrefixOnlyWhileFocusedAndEmpty) {
    const QString prefix = ORVAppUtil::phoneNumberPrefix();
    ASSERT_FALSE(prefix.isEmpty());
    auto* field = makeField<ORVCellphoneTextField>(&window);
    // ASSERT here, since the text checks that follow only mean something if the field really took
    // and gave up focus.
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_EQ(field->text(), prefix) << "an empty field begins with the prefix";
    ASSERT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(field->text(), QString()) << "a prefix left alone goes again";

    // A number already typed is neither prefixed on focus nor cleared when focus leaves.
    field->setText(QStringLiteral("+4712345678"));
    field->becomeFirstResponder();
    EXPECT_EQ(field->text(), QStringLiteral("+4712345678"));
    field->resignFirstResponder();
    EXPECT_EQ(field->text(), QStringLiteral("+4712345678"));
}

// Each factory must put exactly the named field class in its cell, with a placeholder. The inset
// overloads take the extra 8, and an empty weak_ptr stands for no delegate.
TEST_F(AccountFieldsTest, TableCellFactoriesMakeTheAccountFields) {
    using Cell = ORVTableViewCellWithTextField;
    const std::weak_ptr<ORVTextFieldDelegate> none;
    struct Case {
        const char* name;
        std::unique_ptr<Cell> cell;
        const QMetaObject* kind;
    };
    Case cases[] = {
        {"e-mail", std::unique_ptr<Cell>(Cell::cellWithEmailTextFieldWithWidth(320, none, "E-mail")),
         &ORVEmailTextField::staticMetaObject},
        {"inset e-mail", std::unique_ptr<Cell>(Cell::cellWithEmailTextFieldWithWidth(320, 8, none, "E-mail")),
         &ORVEmailTextField::staticMetaObject},
        {"password", std::unique_ptr<Cell>(Cell::cellWithPasswordTextFieldWithWidth(320, none, "Password")),
         &ORVPasswordTextField::staticMetaObject},
        {"inset password",
         std::unique_ptr<Cell>(Cell::cellWithPasswordTextFieldWithWidth(320, 8, none, "Password")),
         &ORVPasswordTextField::staticMetaObject},
        {"cellphone", std::unique_ptr<Cell>(Cell::cellWithCellphoneTextFieldWithWidth(320, none, "Mobile")),
         &ORVCellphoneTextField::staticMetaObject},
        {"plain", std::unique_ptr<Cell>(Cell::cellWithTextFieldWithWidth(320, none, "Name")),
         &ORVTextField::staticMetaObject},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.cell->textField(), nullptr);
        // Class names are compared, so a subclass of the expected field would fail.
        EXPECT_STREQ(c.cell->textField()->metaObject()->className(), c.kind->className());
        EXPECT_FALSE(c.cell->textField()->placeholder().isEmpty());
    }
}
