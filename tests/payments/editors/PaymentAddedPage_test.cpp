// The confirmation after a card or a wallet account was added: its texts and its "ok", which
// closes the whole add flow.
#include "payments/editors/EditorTesting.h"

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
