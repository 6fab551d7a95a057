// The confirmation after a card or a wallet account was added: its texts and its "ok", which
// closes the whole add flow.
#include "payments/editors/EditorTesting.h"
#include "support/Shots.h"

#include "payments/ORVPaymentMethodAddedViewController.h"
#include "ui/buttons/ORVActionButton.h"

#include "kit/ui/controls/Label.h"

#include <QTest>

using namespace editortest;

namespace {

class PaymentAddedPageTest : public EditorTest {
protected:
    /// The page pushed onto a flow presented from `presenter`, shown.
    std::shared_ptr<ORVPaymentMethodAddedViewController>
    pushOntoFlowFrom(const std::shared_ptr<kit::ViewController>& presenter, bool wallet) {
        flow = kit::makeShared<ORVNavigationViewController>(kit::makeShared<kit::ViewController>());
        presenter->presentViewController(flow, false);
        testsupport::advance(1);
        const auto page = wallet ? ORVPaymentMethodAddedViewController::initWithPaymentTypePayPal()
                                 : ORVPaymentMethodAddedViewController::initWithPaymentTypeCreditCard();
        flow->pushViewController(page, false);
        testsupport::advance(1);
        return page;
    }

    std::shared_ptr<ORVNavigationViewController> flow;
};

} // namespace

TEST_F(PaymentAddedPageTest, TheTextsNameWhatWasAddedAndTheButtonSaysOk) {
    struct Case {
        const char* name;
        bool wallet;
        const char* title;
        const char* description;
        const char* screenName;
    };
    const Case cases[] = {
        {"card", false, "card_added_title", "card_added_description", "Kontokort tillagt"},
        {"wallet", true, "paypal_added_title", "paypal_added_description", "PayPal-Konto tillagt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto page = pushOntoFlowFrom(root, c.wallet);
        EXPECT_EQ(page->descriptionLabel()->text(), text(c.title) + "\n\n" + text(c.description));
        EXPECT_EQ(page->dismissButton()->currentTitle(), text("ok").toUpper());
        EXPECT_TRUE(page->descriptionLabel()->geometry().bottom() < page->dismissButton()->geometry().top());
        EXPECT_EQ(page->screenName(), c.screenName);
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(PaymentAddedPageTest, OkClosesTheWholeAddFlow) {
    // The add flow presented over another presented screen: both go.
    const auto opener = kit::makeShared<ORVNavigationViewController>(kit::makeShared<kit::ViewController>());
    root->presentViewController(opener, false);
    testsupport::advance(1);
    auto page = pushOntoFlowFrom(opener, false);
    QTest::mouseClick(page->dismissButton(), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // Presented straight from the root: the flow goes, the root stays.
    page = pushOntoFlowFrom(root, true);
    QTest::mouseClick(page->dismissButton(), Qt::LeftButton);
    testsupport::advance(1);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

namespace {

/// On the default and the smallest phone: the profile is in place before the window is made.
class PaymentAddedPageOnPhones : private testsupport::ProfileScope,
                                 public PaymentAddedPageTest,
                                 public testing::WithParamInterface<const char*> {
protected:
    PaymentAddedPageOnPhones() : ProfileScope(GetParam()) {}
};

QRect inPage(QWidget* widget, QWidget* page) {
    return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
}

} // namespace

TEST_P(PaymentAddedPageOnPhones, TheTextsAndTheButtonLieInsideThePageAndCentredInIt) {
    const auto page = pushOntoFlowFrom(root, false);
    QWidget* shown = page->view();
    ASSERT_EQ(shown->width(), window.width());
    const QRect label = inPage(page->descriptionLabel(), shown);
    const QRect button = inPage(page->dismissButton(), shown);
    EXPECT_TRUE(shown->rect().contains(label));
    EXPECT_TRUE(shown->rect().contains(button));
    // The layout's margins: 16 points from the container to the screen, 16 more to the button.
    EXPECT_EQ(button.left(), 32);
    EXPECT_EQ(shown->width() - 1 - button.right(), 32);
    EXPECT_EQ(label.center().x(), shown->rect().center().x());
    const QRect content = label.united(button);
    EXPECT_LE(std::abs(content.center().y() - shown->rect().center().y()), 6) << "centred in the page";
}

INSTANTIATE_TEST_SUITE_P(Profiles, PaymentAddedPageOnPhones, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
