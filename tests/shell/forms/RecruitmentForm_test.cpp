/*
 * Tests the recruitment form, presented modally in its own navigation controller over the forms
 * test root. The form talks to a local simulated booking service whose address replaces the API
 * client's base URL. The checks cover when Send is enabled, the phone field's prefix, the order
 * Return moves focus in, and success and failure replies. They also cover how the form is wrapped
 * and, on a small phone profile, where the edited row scrolls. type focuses a field and sends key
 * clicks. fillAndSend fills the three required fields, presses Send and waits for the request and
 * its reply.
 */
#include "FormsTesting.h"

#include "core/OrvantaAPIClient.h"
#include "kit/ui/AlertQueue.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/text/Keyboard.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/forms/ORVRecruitmentFormViewController.h"
#include "sim/BookingService.h"

#include <QJsonObject>
#include <QTest>
#include <cmath>

namespace {

class RecruitmentFormTest : public formstest::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // A zero result from listen fails setup before any request could go out.
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        form = ORVBaseViewController::viewController<ORVRecruitmentFormViewController>();
        formNavigation = kit::makeShared<kit::NavigationController>(form);
        // Presented with animation, so one step of time lets the presentation finish.
        root->presentViewController(formNavigation, true);
        testsupport::advance(1);
    }

    // An ASSERT in this void helper returns only from the helper, so the calling test goes on
    // after a failed focus.
    static void type(ORVTableViewCellWithTextField* cell, const char* text) {
        ASSERT_TRUE(cell->textField()->becomeFirstResponder());
        QTest::keyClicks(cell->textField(), text);
    }

    bool sendEnabled() const { return form->sendButton()->isEnabled(); }

    void fillAndSend() {
        type(form->companyNameCell(), "Bygg AB");
        type(form->contactNameCell(), "Anna");
        type(form->emailCell(), "info@bygg.se");
        ASSERT_TRUE(sendEnabled());
        form->sendButton()->trigger();
        // The wait needs both the POST at the service and an idle client, so the reply has been
        // handled before the caller checks its effects.
        ASSERT_TRUE(testsupport::waitFor([&] {
            return !service.requests(QStringLiteral("POST"), QStringLiteral("RecruitmentTip")).isEmpty() &&
                   OrvantaAPIClient::sharedClient().operations().isEmpty();
        }));
    }

    sim::BookingService service;
    std::shared_ptr<ORVRecruitmentFormViewController> form;
    std::shared_ptr<kit::NavigationController> formNavigation;
};

// Send needs non-empty company and contact names plus a phone or an e-mail. A lone space is enough
// for the company name.
TEST_F(RecruitmentFormTest, SendNeedsTheNamesAndAPhoneOrAnEmail) {
    EXPECT_FALSE(sendEnabled());
    type(form->companyNameCell(), " ");
    type(form->contactNameCell(), "Anna");
    EXPECT_FALSE(sendEnabled()) << "no phone and no e-mail";
    type(form->phonenrCell(), "0");
    EXPECT_TRUE(sendEnabled()) << "a space counts as a company name";
    form->phonenrCell()->textField()->setText(QString());
    form->phonenrCell()->textField()->resignFirstResponder();
    // Enablement is checked again when editing ends, so clearing the phone and resigning turns
    // Send off again.
    EXPECT_FALSE(sendEnabled()) << "checked again when the edit ends";
    type(form->emailCell(), "a");
    EXPECT_TRUE(sendEnabled());
}

TEST_F(RecruitmentFormTest, APhoneFieldHoldingOnlyItsPrefixIsNoNumberAndNothingIsSent) {
    type(form->companyNameCell(), "Bygg AB");
    type(form->contactNameCell(), "Anna");
    kit::TextField* phone = form->phonenrCell()->textField();
    ASSERT_TRUE(phone->becomeFirstResponder());
    // Focusing the phone field fills in the brand's prefix. The prefix alone is not a number, so
    // one typed digit enables Send and deleting it disables Send again.
    const QString prefix = phone->text();
    ASSERT_FALSE(prefix.isEmpty()) << "the brand's prefix is shown";
    QTest::keyClicks(phone, "7");
    EXPECT_TRUE(sendEnabled());
    QTest::keyClick(phone, Qt::Key_Backspace);
    EXPECT_EQ(phone->text(), prefix);
    EXPECT_FALSE(sendEnabled()) << "the prefix alone is no number";

    // submitForm is called directly, bypassing the disabled button. It ends the edit, which clears
    // the lone prefix, and posts nothing and shows no progress HUD.
    form->submitForm(); // sent while the prefix still shows
    testsupport::advance(1);
    EXPECT_EQ(phone->text(), QString()) << "the edit has ended";
    EXPECT_TRUE(service.requests(QStringLiteral("POST"), QStringLiteral("RecruitmentTip")).isEmpty());
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(kit::ProgressHUD::HUDForView(form->view()), nullptr);
}

TEST_F(RecruitmentFormTest, ReturnMovesThroughTheFieldsAndClosesAfterTheEmail) {
    // The order Return walks through. activeField must follow the focus at each step.
    ORVTableViewCellWithTextField* order[] = {form->companyNameCell(), form->contactNameCell(),
                                              form->orgnrCell(),       form->addressCell(),
                                              form->phonenrCell(),     form->emailCell()};
    ASSERT_TRUE(order[0]->textField()->becomeFirstResponder());
    for (size_t index = 1; index < std::size(order); ++index) {
        QTest::keyClick(order[index - 1]->textField(), Qt::Key_Return);
        EXPECT_TRUE(order[index]->textField()->isFirstResponder()) << index;
        EXPECT_EQ(form->activeField(), order[index]->textField());
    }
    EXPECT_EQ(form->emailCell()->textField()->returnKeyType(), kit::TextInputTraits::ReturnKeyType::Done);
    // The e-mail field's return key is Done. Return there resigns it and leaves no active field.
    QTest::keyClick(form->emailCell()->textField(), Qt::Key_Return);
    EXPECT_FALSE(form->emailCell()->textField()->isFirstResponder());
    EXPECT_EQ(form->activeField(), nullptr);
}

TEST_F(RecruitmentFormTest, SuccessSendsOnlyFilledFieldsThanksAndCloses) {
    fillAndSend();
    // The body holds only the three filled fields; empty org number, address and phone are left
    // out.
    EXPECT_EQ(service.lastRequest(QStringLiteral("POST"), QStringLiteral("RecruitmentTip"))->jsonObject(),
              (QJsonObject{
                  {"CompanyName", "Bygg AB"}, {"ContactPerson", "Anna"}, {"EmailAddress", "info@bygg.se"}}));
    kit::ProgressHUD* thanks = kit::ProgressHUD::HUDForView(form->view());
    ASSERT_NE(thanks, nullptr);
    EXPECT_EQ(thanks->mode(), kit::ProgressHUD::Mode::CustomView);
    EXPECT_EQ(root->presentedViewController(), formNavigation) << "still open during the thanks";
    // One second beyond the thanks time, so the close is past due when checked.
    testsupport::advance(ORVRecruitmentFormViewController::kThanksSeconds + 1);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "closed after the thanks";
    EXPECT_TRUE(
        hitValues(kit::AnalyticsFields::ScreenName).contains(QString::fromUtf8("Anmäl intresse: Tack!")));
}

TEST_F(RecruitmentFormTest, FailureAlertsAndKeepsTheFormWithItsTexts) {
    // The next POST to this path gets a 500 reply with a message.
    service.script(QStringLiteral("POST"), QStringLiteral("RecruitmentTip"),
                   sim::Reply::json(QJsonObject{{"Message", "Nope"}}, 500));
    fillAndSend();
    // The extra step lets the alert appear.
    testsupport::advance(1);
    EXPECT_NE(kit::AlertQueue::sharedQueue().visible(), nullptr);
    EXPECT_EQ(root->presentedViewController(), formNavigation);
    EXPECT_EQ(form->companyNameCell()->textField()->text(), "Bygg AB");
    // The form stays open with its texts, and Send is enabled for another try.
    EXPECT_TRUE(sendEnabled()) << "can send again";
    EXPECT_TRUE(hitValues(kit::AnalyticsFields::ScreenName)
                    .contains(QString::fromUtf8("Anmäl intresse: Anslutningsproblem!")));
}

TEST_F(RecruitmentFormTest, ComesWrappedInTheLibrarysNavigationOverTheBrandBackground) {
    // The static factory builds its own form inside a fresh navigation controller holding exactly
    // one screen. The background check then uses the form presented in setup.
    const auto wrapped = ORVRecruitmentFormViewController::viewControllerWrappedInNavigationController();
    ASSERT_NE(wrapped, nullptr);
    ASSERT_EQ(wrapped->viewControllers().size(), 1u);
    const auto wrappedForm =
        std::dynamic_pointer_cast<ORVRecruitmentFormViewController>(wrapped->viewControllers().front());
    ASSERT_NE(wrappedForm, nullptr);
    const auto* view = qobject_cast<kit::View*>(form->view());
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->backgroundPattern().isNull()) << "the brand background, not a flat colour";
    // The view's pattern is compared bitmap to bitmap with the helper's background for this form.
    EXPECT_EQ(view->backgroundPattern().bitmap(),
              ORVBackgroundImageHelper::backgroundImageForViewController(form.get()).bitmap());
}

} // namespace

namespace {

/// Chooses the small phone before the window is made.
struct OnTheSmallPhone {
    OnTheSmallPhone() {
        // Set in the constructor so the profile is in place before the fixture's window exists.
        // The destructor puts the default back after the fixture is gone.
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("320x480")));
    }
    ~OnTheSmallPhone() { kit::DeviceProfile::setCurrent(kit::DeviceProfile::defaultProfile()); }
};

// Base classes are built in the order listed, so OnTheSmallPhone runs before RecruitmentFormTest
// and its window. The window is therefore 320 wide.
class SmallPhoneRecruitmentFormTest : private OnTheSmallPhone, public RecruitmentFormTest {};

} // namespace

TEST_F(SmallPhoneRecruitmentFormTest, TheEditedRowScrollsToTheMiddleWhileTheKeyboardComesUp) {
    ASSERT_EQ(window.width(), 320);
    ORVTableViewCellWithTextField* cell = form->emailCell();
    ASSERT_TRUE(cell->textField()->becomeFirstResponder());
    testsupport::advance(1);
    const kit::TableView* table = form->tableView();
    // The row's rectangle in the table's own coordinates, after the scroll.
    const QRect row(cell->mapTo(table, QPoint(0, 0)), cell->size());
    // The table ends at its last row (an empty footer is zero high): the row goes as far
    // towards the middle as the end of the form lets it.
    const bool atTheEnd = std::abs(table->contentOffset().y() - table->maximumContentOffset().y()) < 0.5;
    // Within 2 of the table's vertical middle. The alternative holds when the table sits at its
    // largest offset and cannot move the row further.
    EXPECT_TRUE(std::abs(row.center().y() - table->height() / 2.0) <= 2 || atTheEnd)
        << "in the middle of the table, or as near it as the form's end allows";
    EXPECT_GT(table->contentOffset().y(), 0) << "the row moved up towards the middle";
    // The keyboard covers kit::Keyboard::kHeight at the bottom, so the row must end above it.
    EXPECT_LE(row.bottom(), table->height() - kit::Keyboard::kHeight) << "above the keyboard";
}
