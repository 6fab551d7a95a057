/*
 * Drives the three card fields (number, expiry and security code) through keys, the mouse, input
 * methods, assistive technology, pasting and dropping. Each test checks the text a field keeps,
 * how it looks, the spacing it sets and what it reports to the watcher. Many tests loop over both
 * names in kProcessors and call useProcessor before making fields, so each field follows that
 * processor's rules. RecordingPlatform wraps the platform the payment manager currently holds; the
 * real validator still decides, while the brand and code hint views record what they were asked to
 * show. The clipboard test checks that selecting, copying and cutting card data leaves both the
 * system clipboards and an in-memory pasteboard untouched.
 */
#include "payments/fields/CardFieldsTesting.h"

#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVExpiryDateTextField.h"

#include "support/MemoryPasteboard.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <functional>

using cardfields::CardFieldsTest;

namespace {

// Each name is handed to useProcessor; the tests that loop over this list expect both to give the
// same results.
const QStringList kProcessors{"braintree", "stripe"};

/// A hint view that remembers the brands it was asked to show.
template <class Base> class RecordingHint : public Base {
public:
    void showBrand(unsigned brand) override { brands << brand; }
    void showBrand(unsigned brand, bool) override { brands << brand; }
    void setHighlighted(bool highlighted, bool) override { this->highlighted = highlighted; }
    QList<unsigned> brands;
    bool highlighted = false;
};

/// The real processor's rules with recording hint views.
class RecordingPlatform : public ORVPaymentPlatformInterface {
public:
    explicit RecordingPlatform(std::shared_ptr<ORVPaymentPlatformInterface> real) : m_real(std::move(real)) {}
    QString UID() const override { return m_real->UID(); }
    void getPaymentTokenFrom(const ORVCardInfo&, TokenSuccess, ErrorFailure onFailure) override {
        onFailure(std::nullopt);
    }
    void getAntiFraudInfoOnSuccess(AntiFraudSuccess onSuccess, ErrorFailure) override {
        onSuccess(std::nullopt);
    }
    void
    getPaymentInfoEntryViewControllerForType(unsigned,
                                             const std::weak_ptr<ORVPaymentPlatformViewControllerDelegate>&,
                                             ScreenCompletion, Failure onFailure) override {
        onFailure();
    }
    ORVPaymentCreditCardValidator& getCreditCardValidator() override {
        return m_real->getCreditCardValidator();
    }
    std::unique_ptr<ORVPaymentCardBrandView> getCardBrandViewWithFrame(const QRect&) override {
        auto view = std::make_unique<RecordingHint<ORVPaymentCardBrandView>>();
        // The unique_ptr moves ownership to the caller, so this raw pointer stays usable only
        // while the field keeps that view.
        brandView = view.get();
        return view;
    }
    std::unique_ptr<ORVPaymentCardCVCView> getCardCVCViewWithFrame(const QRect&) override {
        auto view = std::make_unique<RecordingHint<ORVPaymentCardCVCView>>();
        cvcView = view.get();
        return view;
    }
    QImage logo() const override { return {}; }
    QImage logoFromBrandName(const QString&, const QSizeF&) const override { return {}; }
    ORVPaymentPlatformListener* delegate() const override { return nullptr; }
    void setDelegate(ORVPaymentPlatformListener*) override {}

    RecordingHint<ORVPaymentCardBrandView>* brandView = nullptr;
    RecordingHint<ORVPaymentCardCVCView>* cvcView = nullptr;

private:
    std::shared_ptr<ORVPaymentPlatformInterface> m_real;
};

std::shared_ptr<ORVPaymentType> storedCard(const QString& brand, const QString& lastFour) {
    return ORVPaymentType::paymentTypeWithDictionary(
        {{"Id", 7}, {"Type", "external"}, {"Brand", brand}, {"LastFour", lastFour}});
}

// The invalid look needs all three at once: the valid flag off, the class's invalid text colour
// and its invalid background colour.
bool looksInvalid(const ORVCreditCardTextField& field) {
    return !field.displayAsValid() && field.textColor() == ORVCreditCardTextField::InvalidTextColor &&
           field.backgroundColor() == ORVCreditCardTextField::InvalidBackgroundColor;
}

/// Where a click lands to put the cursor at `position` (the field's selection goes).
QPoint pointAt(ORVCreditCardTextField& field, int position) {
    // Moving the cursor drops any selection. The cursor rectangle then gives a point whose centre
    // a click maps back to this position.
    field.setCursorPosition(position);
    return field.inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
}

// The valid look is the field's standard text colour on a fully transparent background.
bool looksValid(const ORVCreditCardTextField& field) {
    return field.displayAsValid() && field.textColor() == field.standardTextColor() &&
           field.backgroundColor().alpha() == 0;
}

} // namespace

// Typing past a MasterCard's 16 digits drops the extra key. replaceRange instead refuses an
// over-long insert whole rather than trimming it: 4 plus 13 digits is refused, while 4 plus 12 is
// accepted.
TEST_F(CardFieldsTest, NumberStopsAtTheBrandsMaximumAndRefusesAnOverLongPasteWhole) {
    for (const QString& processor : kProcessors) {
        SCOPED_TRACE(processor.toStdString());
        useProcessor(processor);
        auto* number = makeField<ORVCardNumberTextField>();
        type(number, "5555555555554444"); // a MasterCard is 16 digits long
        type(number, "1");
        EXPECT_EQ(number->text(), "5555555555554444");

        number->setText("5555");
        // 5555 plus 13 more digits makes 17, one over the MasterCard maximum, so the call returns
        // false and nothing is inserted.
        EXPECT_FALSE(number->replaceRange({4, 0}, "5555555544441"));
        EXPECT_EQ(number->text(), "5555");
        EXPECT_TRUE(number->replaceRange({4, 0}, "555555554444"));
        EXPECT_EQ(number->number(), "5555555555554444");
    }
}

// A number turns red only when it is a full 16 digits that fail the check digit, or when no brand
// can begin with it. Short prefixes of real brands keep the normal look.
TEST_F(CardFieldsTest, NumberLooksInvalidOnlyWhenCompleteAndWrongOrOfNoBrand) {
    struct Case {
        const char* typed;
        bool validLook;
    };
    const Case cases[] = {
        {"4111", true},              // a Visa on its way
        {"5", true},                 // brands whose whole prefix is not typed yet
        {"22", true},                //
        {"601", true},               //
        {"35", true},                //
        {"4111111111111111", true},  // complete and right
        {"4111111111111112", false}, // complete, fails the check digit
        {"0000", false},             // no brand starts so
    };
    for (const QString& processor : kProcessors) {
        useProcessor(processor);
        for (const Case& c : cases) {
            SCOPED_TRACE(QString(processor + " " + c.typed).toStdString());
            auto* number = makeField<ORVCardNumberTextField>();
            type(number, c.typed);
            EXPECT_TRUE(c.validLook ? looksValid(*number) : looksInvalid(*number));
            // valid() needs both the valid look and all 16 digits. 4111 looks fine but is not
            // valid, and 4111111111111112 has 16 digits but fails.
            EXPECT_EQ(number->valid(), c.validLook && QString(c.typed).size() == 16);
        }
        // Deleting 0000 back to empty drops the invalid look, because an empty field shows as
        // valid.
        auto* emptied = makeField<ORVCardNumberTextField>();
        type(emptied, "0000");
        for (int i = 0; i < 4; ++i) {
            backspace(emptied);
        }
        EXPECT_TRUE(looksValid(*emptied));
    }
}

TEST_F(CardFieldsTest, NumberShowsItsGroupsApartWhileTheTextStaysDigits) {
    for (const QString& processor : kProcessors) {
        SCOPED_TRACE(processor.toStdString());
        useProcessor(processor);
        auto* number = makeField<ORVCardNumberTextField>();
        type(number, "411111111");
        EXPECT_EQ(number->text(), "411111111");
        // After nine digits, {3, 8} and {7, 8} mark the gaps after the fourth and eighth digits. A
        // third gap at 11 appears once the number reaches 16 digits, yet text() never contains
        // spaces.
        EXPECT_EQ(number->characterSpacing(), (QList<kit::CharacterSpacing>{{3, 8}, {7, 8}}));
        type(number, "1111111");
        EXPECT_EQ(number->characterSpacing(), (QList<kit::CharacterSpacing>{{3, 8}, {7, 8}, {11, 8}}));

        // A digit typed inside the number keeps the cursor right after it.
        number->setText("41111111");
        number->setCursorPosition(2);
        QTest::keyClicks(number, "2");
        EXPECT_EQ(number->text(), "412111111");
        EXPECT_EQ(number->cursorPosition(), 3);
    }
}

// setText goes through the same path as typing. A 16-digit number with a bad check digit gets
// three gaps, the invalid look and exactly one change report.
TEST_F(CardFieldsTest, SetTextFormatsChecksAndReportsLikeTyping) {
    useProcessor("braintree");
    auto* number = makeField<ORVCardNumberTextField>();
    // Clearing here keeps reports from field creation out of the comparison below.
    watcher->log.clear();
    number->setText("4111111111111112");
    EXPECT_TRUE(looksInvalid(*number));
    EXPECT_EQ(number->characterSpacing().size(), 3);
    EXPECT_EQ(watcher->log, QStringList{"change"});
}

TEST_F(CardFieldsTest, StoredCardShowsItsMaskAndBrandAnUnboundFieldNoBrand) {
    for (const QString& processor : kProcessors) {
        SCOPED_TRACE(processor.toStdString());
        useProcessor(processor);
        // Wraps whatever platform this processor installed and registers the wrapper, so fields
        // made afterwards get recording hints. Each loop pass wraps the platform anew.
        auto recording =
            std::make_shared<RecordingPlatform>(ORVPaymentManager::sharedInstance().paymentPlatform());
        ORVPaymentManager::sharedInstance().registerPlatform(recording);

        auto* stored = makeField<ORVCardNumberTextField>();
        // Read at once, because the next field made replaces brandView.
        auto* storedHint = recording->brandView;
        stored->setPaymentType(storedCard("Visa", "1234"));
        // With a payment type set, the four digits come back masked in groups, and feeding the
        // masked text back in leaves it unchanged.
        stored->setText("1234");
        EXPECT_EQ(stored->text(), "**** **** **** 1234");
        stored->setText("**** **** **** 1234");
        EXPECT_EQ(stored->text(), "**** **** **** 1234");
        ASSERT_NE(storedHint, nullptr);
        // The stored card's brand, Visa, drives the hint rather than the digits typed.
        EXPECT_EQ(storedHint->brands.last(), unsigned(ORVPaymentBrandVisa));

        auto* fresh = makeField<ORVCardNumberTextField>();
        auto* freshHint = recording->brandView;
        type(fresh, "5555555555554444");
        // An unbound field updates its hint once per key, 16 times, always with the unknown brand
        // even for a MasterCard number. The hint stays highlighted only while the field has focus.
        EXPECT_EQ(freshHint->brands.size(), 16);
        EXPECT_EQ(freshHint->brands.count(unsigned(ORVPaymentBrandUnknown)), 16);
        EXPECT_TRUE(freshHint->highlighted);
        fresh->resignFirstResponder();
        EXPECT_FALSE(freshHint->highlighted);
    }
}

// Records the text after every key. A lone 5 becomes 05/ because no month starts with 5. A second
// digit giving 00 or 13 is dropped, a fifth digit is ignored and a typed slash adds nothing. A
// delete right after 12/ removes the slash and the 2 together, leaving 1.
TEST_F(CardFieldsTest, ExpiryKeySequences) {
    struct Case {
        const char* keys; // digits typed; "<" deletes
        QStringList shown;
    };
    const Case cases[] = {
        {"1225", {"1", "12/", "12/2", "12/25"}},
        {"5", {"05/"}},
        {"00", {"0", "0"}},
        {"13", {"1", "1"}},
        {"12251", {"1", "12/", "12/2", "12/25", "12/25"}},
        {"12/", {"1", "12/", "12/"}},
        {"12<", {"1", "12/", "1"}},
    };
    useProcessor("braintree");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        auto* expiry = makeField<ORVExpiryDateTextField>();
        expiry->becomeFirstResponder();
        QStringList shown;
        for (const QChar key : QString(c.keys)) {
            if (key == '<') {
                backspace(expiry);
            } else {
                QTest::keyClicks(expiry, QString(key));
            }
            shown << expiry->text();
        }
        EXPECT_EQ(shown, c.shown);
        // Whatever the sequence, the cursor ends at the end of the text.
        EXPECT_EQ(expiry->cursorPosition(), expiry->text().size());
    }
}

TEST_F(CardFieldsTest, ExpiryFormattingKeepsTheCursorAndSetsTheSlashApart) {
    useProcessor("braintree");
    auto* expiry = makeField<ORVExpiryDateTextField>();
    type(expiry, "123");
    // After typing 123 the text is 12/3, and the gaps sit on both sides of the slash, at indexes 1
    // and 2, each 4 wide.
    EXPECT_EQ(expiry->characterSpacing(), (QList<kit::CharacterSpacing>{{1, 4}, {2, 4}}));
    // A 0 typed in front of 12/3 moves the slash: 01/23, the cursor after the 0... and the slash.
    expiry->setCursorPosition(0);
    QTest::keyClicks(expiry, "0");
    EXPECT_EQ(expiry->text(), "01/23");
    // Position 2 in 01/23 falls after 01 and before the slash.
    EXPECT_EQ(expiry->cursorPosition(), 2);

    // kernExpiration works on text alone: 12/ gets only the gap before the slash, and a single
    // digit gets none.
    EXPECT_EQ(ORVExpiryDateTextField::kernExpiration("12/"), (QList<kit::CharacterSpacing>{{1, 4}}));
    EXPECT_TRUE(ORVExpiryDateTextField::kernExpiration("1").isEmpty());
}

TEST_F(CardFieldsTest, ExpiryIsCheckedOnlyWhenCompleteAndGetsItsLeadingZeroOnLeaving) {
    for (const QString& processor : kProcessors) {
        SCOPED_TRACE(processor.toStdString());
        useProcessor(processor);
        auto* expiry = makeField<ORVExpiryDateTextField>();
        // 05/2 is not complete, so it is not checked yet: it keeps the valid look and exposes no
        // month or year.
        type(expiry, "052");
        EXPECT_EQ(expiry->text(), "05/2");
        EXPECT_TRUE(looksValid(*expiry));
        EXPECT_TRUE(expiry->expirationMonth().isEmpty());
        EXPECT_TRUE(expiry->expirationYear().isEmpty());
        type(expiry, "5");
        // Once complete, the month and year are exposed as two digits each.
        EXPECT_EQ(expiry->expirationMonth(), "05");
        EXPECT_EQ(expiry->expirationYear(), "25");
        EXPECT_TRUE(looksInvalid(*expiry)); // May 2025 is past in June 2025

        expiry->setCursorPosition(1);
        // With the cursor after the 0 of 05/25, backspace leaves 5/25, which has no month until
        // focus leaves and the zero is put back.
        backspace(expiry);
        EXPECT_EQ(expiry->text(), "5/25");
        EXPECT_TRUE(expiry->expirationMonth().isEmpty());
        expiry->resignFirstResponder();
        EXPECT_EQ(expiry->text(), "05/25");

        // December 2025 comes after the fixed June 2025, so this date is both valid and complete.
        auto* future = makeField<ORVExpiryDateTextField>();
        type(future, "1225");
        EXPECT_TRUE(future->valid());
        EXPECT_TRUE(future->entryComplete());
    }
}

TEST_F(CardFieldsTest, SecurityCodeLengthsFollowTheCardNumber) {
    struct Case {
        const char* processor;
        const char* cardNumber; // "" for none
        const char* typed;
        const char* kept;
        bool valid;
    };
    // With no card number, the code takes up to 4 digits and 3 are enough. A Visa number caps it
    // at 3. Under braintree an American Express number needs all 4, so 123 fails. Digits past the
    // cap are dropped.
    const Case cases[] = {
        {"braintree", "", "12", "12", false},
        {"braintree", "", "123", "123", true},
        {"braintree", "", "12345", "1234", true},
        {"braintree", "4111111111111111", "1234", "123", true},
        {"braintree", "378282246310005", "1234", "1234", true},
        {"braintree", "378282246310005", "123", "123", false},
        {"stripe", "", "123", "123", true},
        {"stripe", "4111111111111111", "1234", "123", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(QString(c.processor) + " " + c.cardNumber + " " + c.typed).toStdString());
        useProcessor(c.processor);
        auto* code = makeField<ORVCVVTextField>();
        // The number is set before typing so its limit applies from the first key; an empty string
        // gives the no-number case.
        code->setCardNumber(c.cardNumber);
        type(code, c.typed);
        EXPECT_EQ(code->text(), c.kept);
        EXPECT_EQ(code->valid(), c.valid);
    }
}

// A code typed before its card number is known is checked again when setCardNumber arrives. The
// valid flag changes at once, but the red look waits until focus leaves. Once unfocused, the field
// recolours on every new number.
TEST_F(CardFieldsTest, SecurityCodeLearnsItsNumberLater) {
    useProcessor("braintree");
    auto recording =
        std::make_shared<RecordingPlatform>(ORVPaymentManager::sharedInstance().paymentPlatform());
    ORVPaymentManager::sharedInstance().registerPlatform(recording);
    auto* code = makeField<ORVCVVTextField>();
    type(code, "1234");
    EXPECT_TRUE(code->valid());
    EXPECT_TRUE(code->entryComplete());

    code->setCardNumber("4111111111111111"); // focused: no red yet
    EXPECT_FALSE(code->valid());
    EXPECT_TRUE(looksValid(*code));
    // The code hint is told the brand of the number it just learned.
    EXPECT_EQ(recording->cvcView->brands.last(), unsigned(ORVPaymentBrandVisa));

    code->resignFirstResponder();
    EXPECT_TRUE(looksInvalid(*code));
    // American Express allows 4 digits, so 1234 becomes valid again; switching back to Visa makes
    // it too long.
    code->setCardNumber("378282246310005"); // not focused: checked at once
    EXPECT_TRUE(looksValid(*code));
    code->setCardNumber("4111111111111111");
    EXPECT_TRUE(looksInvalid(*code));
}

TEST_F(CardFieldsTest, CardDataNeverReachesAnyClipboard) {
    useProcessor("braintree");
    // Only some platforms have a selection clipboard, so its checks are skipped where there is
    // none.
    const bool systemSelection = QApplication::clipboard()->supportsSelection();
    // Known contents to compare against after every copy attempt.
    QApplication::clipboard()->setText("before");
    if (systemSelection) {
        QApplication::clipboard()->setText("before", QClipboard::Selection);
    }
    // Tries every route that could copy or cut: a mouse drag selection, which can feed a selection
    // clipboard, then shift+End, Ctrl+C, Ctrl+X, and the platform Copy sequence after selectAll.
    const auto selectAndCopy = [](ORVCreditCardTextField* field) {
        ASSERT_TRUE(field->becomeFirstResponder());
        const QPoint from = pointAt(*field, 0), to = pointAt(*field, 2);
        QTest::mousePress(field, Qt::LeftButton, {}, from);
        QTest::mouseMove(field, to);
        QTest::mouseRelease(field, Qt::LeftButton, {}, to);
        // Without a selection, the copy keys that follow would prove nothing.
        EXPECT_TRUE(field->hasSelectedText()) << "the mouse selects";
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        field->selectAll();
        QTest::keySequence(field, QKeySequence::Copy);
    };
    struct Filled {
        ORVCreditCardTextField* field;
        QString text;
    };
    // Makes a fresh filled set of fields for each pass, paired with the text each must still show
    // afterwards.
    const auto fill = [this] {
        auto* number = makeField<ORVCardNumberTextField>();
        type(number, "4111111111111111");
        auto* expiry = makeField<ORVExpiryDateTextField>();
        type(expiry, "1226");
        auto* code = makeField<ORVCVVTextField>();
        type(code, "123");
        return std::vector<Filled>{{number, "4111111111111111"}, {expiry, "12/26"}, {code, "123"}};
    };

    // The system's clipboards (the selection only where the platform has one).
    for (const Filled& filled : fill()) {
        SCOPED_TRACE(filled.text.toStdString());
        selectAndCopy(filled.field);
        EXPECT_EQ(QApplication::clipboard()->text(), "before");
        if (systemSelection) {
            EXPECT_EQ(QApplication::clipboard()->text(QClipboard::Selection), "before");
        }
        // The cut key must not remove the card data from the field either.
        EXPECT_EQ(filled.field->text(), filled.text);
    }
    // A pasteboard with a selection clipboard, whatever the platform.
    auto& pasteboard = testsupport::MemoryPasteboard::install();
    for (const Filled& filled : fill()) {
        SCOPED_TRACE(filled.text.toStdString());
        selectAndCopy(filled.field);
        EXPECT_TRUE(pasteboard.texts.empty());
    }
}

TEST_F(CardFieldsTest, OnlyDigitsEnterHoweverTheTextArrives) {
    useProcessor("braintree");
    // The in-memory pasteboard lets each way set paste text in either mode without touching the
    // system clipboard.
    auto& pasteboard = testsupport::MemoryPasteboard::install();
    using Mode = kit::Pasteboard::Mode;
    struct Way {
        const char* name;
        std::function<void(ORVCreditCardTextField*, const QString&)> put;
    };
    const Way ways[] = {
        {"pasted by keys",
         [&](ORVCreditCardTextField* f, const QString& text) {
             pasteboard.setText(text, Mode::General);
             QTest::keySequence(f, QKeySequence::Paste);
         }},
        {"pasted by a middle click",
         [&](ORVCreditCardTextField* f, const QString& text) {
             pasteboard.setText(text, Mode::Selection);
             // A middle click at position 0 inserts the selection-mode text set just before it.
             QTest::mouseClick(f, Qt::MiddleButton, {}, pointAt(*f, 0));
         }},
        {"from an input method",
         [](ORVCreditCardTextField* f, const QString& text) {
             QInputMethodEvent committed;
             committed.setCommitString(text);
             QApplication::sendEvent(f, &committed);
         }},
        {"set as the value by assistive technology",
         [](ORVCreditCardTextField* f, const QString& text) {
             QAccessible::queryAccessibleInterface(f)->setText(QAccessible::Value, text);
         }},
        {"inserted by assistive technology",
         [](ORVCreditCardTextField* f, const QString& text) {
             QAccessible::queryAccessibleInterface(f)->editableTextInterface()->insertText(0, text);
         }},
    };
    struct Case {
        const char* field;
        QString text;
        QString kept;
    };
    // Spaces and dashes of a printed number are stripped. Any letter, or more digits than fit,
    // refuses the whole text. The code and expiry fields take no separators at all, so 1 23 is
    // refused.
    const Case cases[] = {
        {"number", "4111 1111 1111 1111", "4111111111111111"}, // as printed: its digits
        {"number", "4111-1111-1111-1111", "4111111111111111"},
        {"number", "4111 1111 1111 1111 1111", ""}, // its digits do not fit
        {"number", "abc", ""},
        {"number", "4111 abcd", ""},
        {"code", "123", "123"},
        {"code", "abc", ""},
        {"code", "1 23", ""},
        {"expiry", "ab", ""},
    };
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString(QString(way.name) + " " + c.field + " " + c.text).toStdString());
            ORVCreditCardTextField* field = nullptr;
            if (QString(c.field) == "number") {
                field = makeField<ORVCardNumberTextField>();
            } else if (QString(c.field) == "code") {
                field = makeField<ORVCVVTextField>();
            } else {
                field = makeField<ORVExpiryDateTextField>();
            }
            ASSERT_TRUE(field->becomeFirstResponder());
            // Cleared after focusing so the begin report is left out and only the input's own
            // reports are seen.
            watcher->log.clear();
            way.put(field, c.text);
            EXPECT_EQ(field->text(), c.kept);
            // A change is reported exactly when text was kept; refused input reports nothing.
            EXPECT_EQ(watcher->log.contains("change"), !c.kept.isEmpty()) << "a change is reported";
        }
    }
    // Typed keys, one at a time; and nothing can be dropped.
    auto* number = makeField<ORVCardNumberTextField>();
    auto* expiry = makeField<ORVExpiryDateTextField>();
    auto* code = makeField<ORVCVVTextField>();
    ORVCreditCardTextField* fields[] = {number, expiry, code};
    QMimeData dropped;
    dropped.setText("4111 1111 1111 1111");
    for (ORVCreditCardTextField* field : fields) {
        // Letters, spaces, the dash and the slash are dropped key by key, even the slash in the
        // expiry field.
        type(field, "abc -/ x");
        EXPECT_EQ(field->text(), "");
        // A full drag enter and drop of a printed card number still leaves every field empty.
        QDragEnterEvent enter(pointAt(*field, 0), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(field, &enter);
        QDropEvent drop(pointAt(*field, 0), Qt::CopyAction, &dropped, Qt::LeftButton, {});
        QApplication::sendEvent(field, &drop);
        EXPECT_EQ(field->text(), "");
    }
    // Typed spaces are dropped one by one, so a number typed as printed keeps just its 16 digits.
    type(number, "4111 1111 1111 1111");
    EXPECT_EQ(number->text(), "4111111111111111");
}

TEST_F(CardFieldsTest, DisabledFieldCannotBeFocused) {
    useProcessor("braintree");
    auto* code = makeField<ORVCVVTextField>();
    code->setText("***");
    code->disable();
    EXPECT_FALSE(code->becomeFirstResponder());
    // A disabled field takes a black background at alpha 26.
    EXPECT_EQ(code->backgroundColor(), QColor(0, 0, 0, 26));
    QAccessible::queryAccessibleInterface(code)->setText(QAccessible::Value, "123");
    EXPECT_EQ(code->text(), "***") << "nor edited by assistive technology";
}

TEST_F(CardFieldsTest, AValueFromAssistiveTechnologyIsFormattedAndReportedLikeTyping) {
    useProcessor("braintree");
    auto* number = makeField<ORVCardNumberTextField>();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(number);
    ASSERT_NE(accessible, nullptr);
    accessible->setText(QAccessible::Value, "4111111111111111");
    EXPECT_EQ(number->text(), "4111111111111111");
    EXPECT_EQ(watcher->log, QStringList{"change"});
    EXPECT_FALSE(number->characterSpacing().isEmpty()) << "its groups are set apart";
    // The accessible value gives the plain digits, without the display gaps.
    EXPECT_EQ(accessible->text(QAccessible::Value), "4111111111111111");
    // Removing characters 12 to 16 drops the last four digits, which counts as a second change.
    accessible->editableTextInterface()->deleteText(12, 16);
    EXPECT_EQ(number->text(), "411111111111");
    EXPECT_EQ(watcher->log, (QStringList{"change", "change"}));
}

TEST_F(CardFieldsTest, NumberAndCodeTellInputMethodsTheirContentIsSensitive) {
    useProcessor("braintree");
    const Qt::InputMethodHints sensitive = Qt::ImhSensitiveData | Qt::ImhNoPredictiveText;
    for (ORVCreditCardTextField* field :
         {static_cast<ORVCreditCardTextField*>(makeField<ORVCardNumberTextField>()),
          static_cast<ORVCreditCardTextField*>(makeField<ORVCVVTextField>())}) {
        SCOPED_TRACE(field->metaObject()->className());
        // The hints come back from inputMethodQuery as an int and are turned back into flags.
        const auto hints = Qt::InputMethodHints(field->inputMethodQuery(Qt::ImHints).toInt());
        EXPECT_EQ(hints & sensitive, sensitive);
        // Both fields must keep the digits-only hint as well as the sensitive flags.
        EXPECT_TRUE(hints & Qt::ImhDigitsOnly) << "still a number pad";
    }
}
