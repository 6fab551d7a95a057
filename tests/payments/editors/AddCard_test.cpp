/*
 * Tests the add-card screen from end to end: typing and focus moves, validation that enables Add,
 * the swap between the first sections and the entry form, card scanning, registration with and
 * without an account, clearing of number and code, service errors, and layout on two phone sizes.
 * The fixture puts FakeScanner in the registry, which records each presentation and keeps the
 * delegate, so a test can deliver a scan itself. open presents the screen in a navigation
 * container with an opener that logs what it hears, while the service records requests and replies
 * as scripted. The parameterised tests set a device profile before the window is built.
 */
#include "payments/editors/EditorTesting.h"
#include "support/Glass.h"
#include "support/Shots.h"

#include "../service/FakePaymentPlatform.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "core/ORVErrorMessageHelper.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVPaymentManager.h"
#include "shell/ORVUserCredentialsInvalidHandler.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/payments/CardScanner.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/text/Keyboard.h"

using namespace editortest;

namespace {

/// A camera that can read cards; the test hands in what it "read".
class FakeScanner : public kit::CardScanner {
public:
    // Reporting a camera makes the screen offer the scan section.
    bool canReadCards() const override { return true; }
    void presentScanner(kit::ViewController&, const std::weak_ptr<kit::CardScannerDelegate>& delegate,
                        const kit::CardScanOptions& options) override {
        // Kept weak; a test locks it later to act as the scanner handing back a result.
        this->delegate = delegate;
        language = options.languageOrLocale;
        ++presented;
    }
    // Counts dismissals so a test can check the screen closed the scanner after each scan.
    void dismissScanner(bool) override { ++dismissed; }

    std::weak_ptr<kit::CardScannerDelegate> delegate;
    QString language;
    int presented = 0;
    int dismissed = 0;
};

class AddCardTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        auto camera = std::make_unique<FakeScanner>();
        scanner = camera.get();
        // The registry takes ownership; the fixture keeps a raw pointer to read the counters.
        kit::SharedRegistry::instance().replace<kit::CardScanner>(std::move(camera));
    }

    // deleteId names an existing method to delete once the new card is registered; the other
    // arguments pass through to the factory unchanged.
    std::shared_ptr<ORVCrudCreditCardViewController> open(std::optional<qint64> deleteId = std::nullopt,
                                                          bool addedPage = false) {
        return present<ORVCrudCreditCardViewController>(
            ORVCrudCreditCardViewController::
                crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                    "broadcast", QString(), opener, false, addedPage, std::nullopt, deleteId));
    }

    static QStringList sectionKeys(const ORVCrudCreditCardViewController& screen) {
        QStringList keys;
        // Section keys in table order, compared with the first and entering states below.
        for (const auto& section : screen.tableView()->sections()) {
            keys << section->key();
        }
        return keys;
    }

    static void type(ORVCreditCardTextField* field, const QString& keys) {
        // Keys reach only the focused field, so it gets focus first unless it already has it.
        if (!field->isFirstResponder()) {
            field->becomeFirstResponder();
        }
        QTest::keyClicks(field, keys);
    }

    static void useProcessor(const QString& processor) {
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"CreditCardPaymentsProvider", processor}});
    }

    /// Fills in a valid card the way a passenger types it.
    static void enterCard(ORVCrudCreditCardViewController& screen, const QString& code = "123") {
        // Expiry is typed as four digits; the field shows it with a slash, as 12/27.
        type(screen.cardNumberField(), "5555555555554444");
        type(screen.cardExpiryField(), "1227");
        type(screen.cardCvvField(), code);
    }

    FakeScanner* scanner = nullptr;
};

// Before any entry: number, code and scan. While entering, the default-method switch and the Save
// row replace the scan section.
const QStringList kFirstState{"cardNumberSectionKey", "cvvSectionKey", "cardScannerSectionKey"};
const QStringList kEnteringState{"cardNumberSectionKey", "cvvSectionKey", "defaultPaymentKey",
                                 "saveButtonKey"};

} // namespace

TEST_F(AddCardTest, AddIsEnabledOnlyWhileTheWholeCardIsValidAndFocusMovesOn) {
    signInEva();
    const auto screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->btnAdd()->isEnabled());

    // Completing a field moves focus on: number to expiry to code.
    type(screen->cardNumberField(), "5555555555554444");
    EXPECT_TRUE(screen->cardExpiryField()->isFirstResponder());
    type(screen->cardExpiryField(), "1227");
    EXPECT_TRUE(screen->cardCvvField()->isFirstResponder());
    EXPECT_FALSE(screen->btnAdd()->isEnabled());
    type(screen->cardCvvField(), "123");
    EXPECT_TRUE(screen->btnAdd()->isEnabled());
    // Once the code completes the card, no field keeps focus.
    for (ORVCreditCardTextField* field : {static_cast<ORVCreditCardTextField*>(screen->cardNumberField()),
                                          static_cast<ORVCreditCardTextField*>(screen->cardExpiryField()),
                                          static_cast<ORVCreditCardTextField*>(screen->cardCvvField())}) {
        EXPECT_FALSE(field->isFirstResponder());
    }

    // A date in the past makes the card invalid again.
    screen->cardExpiryField()->setText("05/25");
    EXPECT_FALSE(screen->btnAdd()->isEnabled());
}

TEST_F(AddCardTest, ANumberTypedStraightThroughAndThenItsExpiryLandWholeInTheirFields) {
    // Some numbers begin with a shorter run of digits that is already a valid card of the same
    // brand; typing straight through must not stop there and send the rest to expiry.
    struct Case {
        const char* processor;
        const char* card;
        const char* number;
    };
    const Case cases[] = {
        {"braintree", "Visa, its first 13 digits a valid Visa too", "4012888888881881"},
        {"braintree", "MasterCard", "5555555555554444"},
        {"braintree", "American Express", "378282246310005"},
        {"braintree", "Discover", "6011000990139424"},
        {"braintree", "JCB", "3530111333300000"},
        {"braintree", "Diners Club, its first 14 digits a valid one too", "3622720627166700"},
        {"braintree", "Maestro, its first 12 digits a valid one too", "6759000000001008"},
        {"braintree", "UnionPay", "6212345678901232"},
        {"stripe", "Visa", "4242424242424242"},
        {"stripe", "MasterCard", "5555555555554444"},
        {"stripe", "American Express", "378282246310005"},
        {"stripe", "Discover", "6011111111111117"},
        {"stripe", "JCB", "3566002020360505"},
        {"stripe", "Diners Club", "36227206271667"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.processor) + ": " + c.card);
        useProcessor(c.processor);
        const auto screen = open();
        ASSERT_TRUE(glass::click(*screen->cardNumberField()));
        // Number and expiry digits arrive as one stream of keys, so the field must pass focus
        // exactly at the number's end.
        glass::type(window, QString::fromLatin1(c.number) + "1227");
        EXPECT_EQ(screen->cardNumberField()->number(), c.number);
        EXPECT_EQ(screen->cardExpiryField()->text(), "12/27");
        EXPECT_TRUE(screen->cardExpiryField()->displayAsValid());
        EXPECT_TRUE(screen->cardCvvField()->isFirstResponder());
        // Closed, with time advanced, so the next case opens a fresh screen.
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(AddCardTest, AThirteenDigitVisaWaitsForThePassengerToMoveOnAndIsAddedWhole) {
    const auto screen = open();
    ASSERT_TRUE(glass::click(*screen->cardNumberField()));
    glass::type(window, "4222222222222");
    // Thirteen digits are valid but may go on, so focus stays in the number field.
    EXPECT_TRUE(screen->cardNumberField()->isFirstResponder()) << "a 16-digit Visa may still follow";

    // Moving to expiry by hand accepts the thirteen digits as the whole number.
    ASSERT_TRUE(glass::click(*screen->cardExpiryField()));
    EXPECT_TRUE(screen->cardNumberField()->displayAsValid());
    glass::type(window, "1227");
    EXPECT_TRUE(screen->cardCvvField()->isFirstResponder());
    glass::type(window, "123");
    EXPECT_EQ(screen->cardNumberField()->number(), "4222222222222");
    EXPECT_EQ(screen->cardExpiryField()->text(), "12/27");
    EXPECT_TRUE(screen->btnAdd()->isEnabled());
}

TEST_F(AddCardTest, EnteringSwapsTheSectionsAndAnEmptyFormReturnsAfterATenthOfASecond) {
    signInEva();
    const auto screen = open();
    EXPECT_EQ(sectionKeys(*screen), kFirstState);
    EXPECT_FALSE(screen->isShowingSaveButton());

    // Focus alone opens the form, before any text.
    screen->cardNumberField()->becomeFirstResponder();
    EXPECT_EQ(sectionKeys(*screen), kEnteringState);
    EXPECT_TRUE(screen->isShowingSaveButton());

    screen->cardNumberField()->resignFirstResponder();
    // Empty and without focus, the form folds back after a tenth of a second: 0.05 s is too soon,
    // 0.15 s in all is past it.
    testsupport::advance(0.05);
    EXPECT_EQ(sectionKeys(*screen), kEnteringState) << "not before a tenth of a second";
    testsupport::advance(0.1);
    EXPECT_EQ(sectionKeys(*screen), kFirstState);

    // With text the form stays; the back item returns it at once.
    type(screen->cardNumberField(), "4");
    screen->cardNumberField()->resignFirstResponder();
    testsupport::advance(0.5);
    EXPECT_EQ(sectionKeys(*screen), kEnteringState);
    screen->closeButtonTouched(nullptr);
    EXPECT_EQ(sectionKeys(*screen), kFirstState);
    EXPECT_EQ(root->presentedViewController(), navigation) << "the screen stays";
}

TEST_F(AddCardTest, AScanWithADateSubmitsOneWithoutWaits) {
    signInEva();
    const auto screen = open();
    screen->scanCard(nullptr);
    ASSERT_EQ(scanner->presented, 1);
    const auto delegate = scanner->delegate.lock();
    ASSERT_NE(delegate, nullptr);

    // The scan carries number, code, month and year; month and year 0 leave the date empty, so
    // nothing can be sent yet.
    delegate->cardScannerDidScan({"5555555555554444", "123", 0, 0});
    EXPECT_EQ(screen->cardExpiryField()->text(), "");
    EXPECT_EQ(screen->cardNumberField()->number(), "5555555555554444");
    EXPECT_TRUE(screen->isShowingSaveButton());
    // Waiting until idle shows no POST was made at all, not merely that it is late.
    ASSERT_TRUE(waitUntilIdle());
    EXPECT_TRUE(service.requests("POST", "paymentmethod").isEmpty());

    // Month 7 and year 2027 fill the date as 07/27, which completes the card, and it is posted
    // with no further input.
    delegate->cardScannerDidScan({"5555555555554444", "123", 7, 2027});
    EXPECT_EQ(screen->cardExpiryField()->text(), "07/27");
    ASSERT_TRUE(testsupport::waitFor([&] { return !service.requests("POST", "paymentmethod").isEmpty(); }));
    // One dismissal for each of the two scans delivered.
    EXPECT_EQ(scanner->dismissed, 2);
}

TEST_F(AddCardTest, APassengerWithoutAnAccountGetsATokenAndTheContainerAtRegistration) {
    const auto real = ORVPaymentManager::sharedInstance().paymentPlatform(); // keeps its rules alive
    auto fake = std::make_shared<FakePaymentPlatform>("braintree");
    // The new platform uses the real card rules, so typed cards validate as they would otherwise.
    fake->validator = &real->getCreditCardValidator();
    ORVPaymentManager::sharedInstance().registerPlatform(fake);
    const auto screen = open();
    enterCard(*screen);
    screen->defaultCardSwitch()->setOn(true);
    // Without an account, Add gets a token from the platform instead of posting the card.
    QTest::mouseClick(screen->btnAdd(), Qt::LeftButton);
    testsupport::advance(1);

    EXPECT_EQ(fake->tokenisations, 1);
    EXPECT_TRUE(service.requests("POST", "paymentmethod").isEmpty());
    // The registration screen comes wrapped in a navigation container presented over the add
    // screen.
    const auto container =
        std::dynamic_pointer_cast<ORVNavigationViewController>(screen->presentedViewController());
    ASSERT_NE(container, nullptr);
    const auto signIn =
        std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(container->viewControllers().front());
    ASSERT_NE(signIn, nullptr);
    // It opens at registration and carries the token, the default choice, the broadcast id and the
    // opener as its delegate.
    EXPECT_TRUE(signIn->startAtRegister());
    ASSERT_TRUE(signIn->paymentToken().has_value());
    EXPECT_EQ(signIn->paymentToken()->tokenId(), "braintree-token-1");
    EXPECT_TRUE(signIn->paymentMethodShouldBeDefault());
    EXPECT_EQ(signIn->customBroadcastIdentifier(), "broadcast");
    EXPECT_EQ(signIn->paymentMethodDelegate(), opener);
    // The card is a token now: its number and code are gone from the form.
    EXPECT_EQ(screen->cardNumberField()->text(), "");
    EXPECT_EQ(screen->cardCvvField()->text(), "");
}

TEST_F(AddCardTest, ASignedInPassengersCardNumberAndCodeAreClearedOnEveryWayOut) {
    signInEva();
    struct Case {
        const char* name;
        std::function<void(ORVCrudCreditCardViewController&)> leave;
    };
    const Case cases[] = {
        {"registered",
         [this](ORVCrudCreditCardViewController& screen) {
             QTest::mouseClick(screen.btnAdd(), Qt::LeftButton);
             // Checked as the opener hears of it, before the screen has gone.
             ASSERT_TRUE(testsupport::waitFor([&] { return !opener->log.isEmpty(); }));
         }},
        {"closed",
         [](ORVCrudCreditCardViewController& screen) {
             screen.closeButtonTouched(nullptr); // the form folds first
             screen.closeButtonTouched(nullptr);
         }},
        {"gone another way",
         [this](ORVCrudCreditCardViewController&) {
             root->dismissViewController(false);
             testsupport::advance(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is cleared so the registered case waits for its own report.
        opener->log.clear();
        const auto screen = open();
        enterCard(*screen);
        ASSERT_FALSE(screen->cardNumberField()->text().isEmpty());
        c.leave(*screen);
        // Only number and code are checked; the expiry may stay.
        EXPECT_EQ(screen->cardNumberField()->text(), "");
        EXPECT_EQ(screen->cardCvvField()->text(), "");
        // Makes sure the screen is gone before the next case opens another.
        testsupport::advance(1);
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(AddCardTest, ADeleteIdIsDeletedBeforeTheScreenCloses) {
    signInEva();
    const auto screen = open(31);
    enterCard(*screen);
    // The DELETE reply is held, so the screen can be seen while the delete is still running.
    service.script("DELETE", "paymentmethod/31", sim::Reply::hold());
    QTest::mouseClick(screen->btnAdd(), Qt::LeftButton);
    ASSERT_TRUE(
        testsupport::waitFor([&] { return !service.requests("DELETE", "paymentmethod/31").isEmpty(); }));
    testsupport::advance(1);
    // The opener hears nothing until the delete is over.
    EXPECT_EQ(root->presentedViewController(), navigation) << "still open while the delete runs";
    EXPECT_TRUE(opener->log.isEmpty());

    service.clearScripts(); // the delete fails; the card counts as registered all the same
    ASSERT_TRUE(testsupport::waitFor([&] { return !opener->log.isEmpty(); }));
    testsupport::advance(1);
    // Exactly one registration report reaches the opener.
    EXPECT_EQ(opener->log, QStringList{"registered"});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(AddCardTest, ARefusedCodeIsClearedAndAddIsDisabledAgain) {
    signInEva();
    const auto screen = open();
    enterCard(*screen);
    // A 400 with this Warning header marks the code itself as refused.
    service.script("POST", "paymentmethod",
                   sim::Reply::message(400, "Wrong CVV").withHeader("Warning", "PaymentInvalidCvvCode"));
    QTest::mouseClick(screen->btnAdd(), Qt::LeftButton);
    // Add turns off as soon as the request starts.
    EXPECT_FALSE(screen->btnAdd()->isEnabled()) << "no second registration while one runs";
    // The refusal clears only the code and puts focus back on it; Add stays off until a new code
    // is typed, and one alert is shown.
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->cardCvvField()->text().isEmpty(); }));
    EXPECT_TRUE(screen->cardCvvField()->isFirstResponder());
    EXPECT_FALSE(screen->btnAdd()->isEnabled());
    EXPECT_EQ(shownAlerts().size(), 1);
    EXPECT_EQ(root->presentedViewController(), navigation);
}

TEST_F(AddCardTest, ARejectedSignInWhileRegisteringShowsOnlyTheForcedSignOutsAlert) {
    signInEva();
    // The forced sign-out without the shell around it: it signs out and tells the passenger.
    kit::Application::sharedApplication().setDelegate(nullptr);
    // The handler must stay alive to react to the 401, so it is kept for the whole test.
    const auto handler = ORVUserCredentialsInvalidHandler::initAndSetup();
    int rejections = 0;
    QObject observer;
    // Counts the notice of rejected credentials, which the test waits for before it looks at
    // alerts.
    kit::NotificationCenter::defaultCenter().addObserver(
        &observer, ORVErrorMessageHelper::ShouldDisplayLoginButtonNotification,
        [&](const kit::Notification&) { ++rejections; });
    const auto screen = open();
    enterCard(*screen);
    // A 401 with this header rejects the sign-in while the card is being registered.
    service.script("POST", "paymentmethod",
                   sim::Reply::empty(401).withHeader("Warning", "InvalidCredentials"));
    QTest::mouseClick(screen->btnAdd(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitFor([&] { return rejections > 0; }));
    testsupport::advance(1);
    QList<int> tags;
    // Closes each visible alert with its cancel button and notes its tag, until none is left.
    while (const auto alert = kit::AlertView::visibleAlert()) {
        tags << alert->tag();
        QTest::mouseClick(alert->buttonAtIndex(alert->cancelButtonIndex()), Qt::LeftButton);
        testsupport::advance(1);
    }
    // Only the forced sign-out's alert appears, with no alert from the add screen.
    EXPECT_EQ(tags, QList<int>{ORVUserCredentialsInvalidHandler::kSignOutAlertTag});
}

namespace {

// Warnings about the table, gathered while keepTableWarnings is installed.
QStringList tableWarnings;

void keepTableWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Only Qt warnings that mention TableView are kept; other messages are dropped.
    if (type == QtWarningMsg && message.contains("TableView")) {
        tableWarnings << message;
    }
}

} // namespace

TEST_F(AddCardTest, WithoutACameraTheSectionsSwapAsOneUpdateWithoutRebuildingTheTable) {
    // The plain scanner offers no camera, so the scan section is absent.
    kit::SharedRegistry::instance().replace<kit::CardScanner>(std::make_unique<kit::CardScanner>());
    signInEva();
    const auto screen = open();
    EXPECT_EQ(sectionKeys(*screen), (QStringList{"cardNumberSectionKey", "cvvSectionKey"}));
    tableWarnings.clear();
    // The handler is installed only around entering and folding the form, then the previous one
    // comes back.
    const QtMessageHandler previous = qInstallMessageHandler(keepTableWarnings);
    screen->cardNumberField()->becomeFirstResponder();
    screen->closeButtonTouched(nullptr);
    screen->closeButtonTouched(nullptr);
    qInstallMessageHandler(previous);
    EXPECT_EQ(tableWarnings, QStringList());
}

TEST_F(AddCardTest, NoCellOutsideTheTableShowsOnAnyPage) {
    struct Case {
        const char* name;
        bool camera;
        bool wallet;
        bool enterAndLeave;
    };
    const Case cases[] = {{"first state", false, false, false},
                          {"wallet page", false, true, false},
                          {"entered and left with a camera", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases without a camera use the plain scanner; the last case keeps FakeScanner.
        if (!c.camera) {
            kit::SharedRegistry::instance().replace<kit::CardScanner>(std::make_unique<kit::CardScanner>());
        }
        const auto screen = present<ORVCrudCreditCardViewController>(
            ORVCrudCreditCardViewController::
                crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                    "broadcast", QString(), opener, c.wallet, false, std::nullopt, std::nullopt));
        if (c.enterAndLeave) {
            screen->cardNumberField()->becomeFirstResponder();
            testsupport::advance(1);
            screen->closeButtonTouched(nullptr);
            testsupport::advance(1);
        }
        if (c.wallet) {
            // The wallet case moves to the wallet page before cells are counted.
            screen->changeToPayPalLayout();
        }
        testsupport::advance(1);
        QStringList shown;
        for (const kit::TableViewCell* cell : screen->view()->findChildren<kit::TableViewCell*>()) {
            // A visible cell outside the table view counts as stray.
            if (cell->isVisible() && !screen->tableView()->isAncestorOf(cell)) {
                shown << cell->objectName();
            }
        }
        EXPECT_EQ(shown, QStringList());
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(AddCardTest, TheFirstRowStartsBelowTheTabsAndTheTabsShowAboveThePages) {
    kit::SharedRegistry::instance().replace<kit::CardScanner>(std::make_unique<kit::CardScanner>());
    for (const bool wallet : {false, true}) {
        SCOPED_TRACE(wallet);
        const auto screen = present<ORVCrudCreditCardViewController>(
            ORVCrudCreditCardViewController::
                crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                    "broadcast", QString(), opener, wallet, false, std::nullopt, std::nullopt));
        testsupport::advance(1);
        QWidget* tabs = screen->switchBetweenCardAndPaypalContainerView();
        const int top = screen->cardNumberCell()->mapTo(screen->view(), QPoint()).y();
        // With tabs the first row starts 16 points below them; without tabs, 16 points from the
        // top.
        EXPECT_EQ(top, wallet ? tabs->height() + 16 : 16);
        if (wallet) {
            // The widget at the tabs' centre must be the tabs or inside them, so no page lies over
            // them.
            QWidget* hit = screen->view()->childAt(tabs->geometry().center());
            EXPECT_TRUE(hit == tabs || tabs->isAncestorOf(hit)) << "the tabs lie above the pages";
        }
        root->dismissViewController(false);
        testsupport::advance(1);
    }
}

TEST_F(AddCardTest, TheNumberRowAndTheScanButtonKeepToTheCardsRoundedCorners) {
    const auto screen = open();
    testsupport::advance(1);
    screen->cardNumberField()->setText("4111111111111112"); // complete and wrong: the pink look
    const int width = screen->cardNumberCell()->width();
    // Renders the widget and its children on a transparent image, so pixels outside what it paints
    // stay at alpha zero.
    const auto picture = [](QWidget* widget) {
        QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // A masked widget renders its mask's bounding box at the target offset.
        const QPoint origin = widget->mask().isEmpty() ? QPoint() : widget->mask().boundingRect().topLeft();
        widget->render(&image, origin, QRegion(), QWidget::DrawChildren);
        return image;
    };
    const QImage row = picture(screen->cardNumberCell());
    const QImage scan = picture(screen->scanCardButton());
    const QColor pink(255, 200, 196);
    const auto at = [](const QImage& image, QPoint point) { return image.pixelColor(point); };
    // The number row's top corners and the scan button's bottom corners are cut round, while the
    // corners where the two meet stay square.
    struct Case {
        const char* name;
        const QImage& image;
        QPoint point;
        bool painted;
    };
    // The scan button's last column divides its pixel width by the device pixel ratio to get
    // points.
    const Case cases[] = {
        {"number row, top left corner", row, {16, 0}, false},
        {"number row, top right corner", row, {width - 17, 0}, false},
        {"number row, bottom left corner stays square", row, {16, 53}, true},
        {"number row, right edge of the card", row, {width - 17, 40}, true},
        {"scan button, bottom left corner", scan, {0, 53}, false},
        {"scan button, bottom right corner",
         scan,
         {scan.width() / int(scan.devicePixelRatio()) - 1, 53},
         false},
        {"scan button, top left corner stays square", scan, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor color = at(c.image, c.point);
        // The row is tested by its pink fill and the button by alpha, telling the two images apart
        // by address.
        if (&c.image == &row) {
            EXPECT_EQ(color == pink, c.painted) << color.name().toStdString();
        } else {
            EXPECT_EQ(color.alpha() > 0, c.painted) << color.alpha();
        }
    }
}

namespace {

/// On the default and the smallest phone: the profile is in place before the window is made.
class AddCardOnPhones : private testsupport::ProfileScope,
                        public AddCardTest,
                        public testing::WithParamInterface<const char*> {
protected:
    // Bases are built in the order they are listed, so ProfileScope, listed first, is in effect
    // before the fixture builds its window.
    AddCardOnPhones() : ProfileScope(GetParam()) {}
};

} // namespace

TEST_P(AddCardOnPhones, TheCardAndWalletTabsSpanTheScreenWithBothLabelsAndUnderlinesInside) {
    const auto screen = present<ORVCrudCreditCardViewController>(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                "broadcast", QString(), opener, true, false, std::nullopt, std::nullopt));
    testsupport::advance(1);
    QWidget* page = screen->view();
    ASSERT_EQ(page->width(), window.width());
    QWidget* tabs = screen->switchBetweenCardAndPaypalContainerView();
    // The tabs span the page's whole width and are 52 points high at its top.
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, page->width(), 52));
    const auto inPage = [page](QWidget* widget) {
        return QRect(widget->mapTo(page, QPoint()), widget->size());
    };
    const QRect card = inPage(screen->switchToRegisterCardButton());
    const QRect wallet = inPage(screen->switchToRegisterPayPalButton());
    // The layout's margins: 16 points at both sides, 8 between the tabs, which share the rest.
    EXPECT_EQ(card.left(), 16);
    EXPECT_EQ(page->width() - 1 - wallet.right(), 16);
    EXPECT_EQ(wallet.left() - card.right() - 1, 8);
    // The two tabs share the rest, so their widths may differ by one when it is odd.
    EXPECT_LE(std::abs(card.width() - wallet.width()), 1);
}

INSTANTIATE_TEST_SUITE_P(Profiles, AddCardOnPhones, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             // Names the two profiles "phone" and "small" in test names.
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });

TEST_P(AddCardOnPhones, WithTheNumberPadUpTheFieldBeingTypedInAndAddCardShowAboveIt) {
    const auto screen = open();
    type(screen->cardNumberField(), "4111111111111111");
    // 03/20 is a date in the past, so this card is invalid, as the shot's name says.
    type(screen->cardExpiryField(), "0320");
    testsupport::advance(1);
    const QRect keyboard = kit::Keyboard::sharedKeyboard().frame();
    // The number pad must be up for the checks below to mean anything.
    ASSERT_FALSE(keyboard.isEmpty());
    const auto inWindow = [this](QWidget* widget) {
        return QRect(widget->mapTo(&window, QPoint()), widget->size());
    };
    const QRect table = inWindow(screen->tableView());
    for (QWidget* shown :
         {static_cast<QWidget*>(screen->cardExpiryField()), static_cast<QWidget*>(screen->btnAdd())}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        const QRect frame = inWindow(shown);
        // bottom() is the last pixel row, so it must lie at most one row above the pad's top.
        EXPECT_LE(frame.bottom(), keyboard.top() - 1) << "above the number pad";
        EXPECT_GE(frame.top(), table.top()) << "inside the form";
        QWidget* hit = window.childAt(frame.center());
        // A hit test at the centre shows nothing else lies over the widget.
        EXPECT_TRUE(hit == shown || shown->isAncestorOf(hit)) << "a touch reaches it";
    }
    testsupport::saveShot(window, kit::DeviceProfile::current(), QStringLiteral("card-add-past-expiry"));
}

TEST_P(AddCardOnPhones, TheTabsFoldAwayWhileTheCardIsTypedAndTheNumberPadKeepsItsRoom) {
    const auto screen = present<ORVCrudCreditCardViewController>(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                "broadcast", QString(), opener, true, false, std::nullopt, std::nullopt));
    testsupport::advance(1);
    const int tabs = screen->switchBetweenCardAndPaypalContainerView()->height();
    const auto rowTop = [&] { return screen->cardNumberCell()->mapTo(screen->view(), QPoint()).y(); };
    ASSERT_EQ(rowTop(), tabs + 16);
    auto* table = screen->tableView();

    // Thirteen digits are valid but not complete, so the field keeps focus and the form stays
    // open.
    type(screen->cardNumberField(), "4222222222222");
    testsupport::advance(1);
    EXPECT_EQ(rowTop(), 16) << "the tabs' room went with them";
    // How far the table's bottom edge reaches below the top of the pad, both in window
    // coordinates.
    const int covered =
        table->mapTo(&window, QPoint(0, table->height())).y() - kit::Keyboard::sharedKeyboard().frame().top();
    // The bottom inset must make up at least that much so the last rows can scroll above the pad.
    EXPECT_GE(table->contentInset().bottom(), covered) << "the room the number pad covers";

    screen->closeButtonTouched(nullptr); // the form folds, the number pad goes
    testsupport::advance(1);
    EXPECT_EQ(rowTop(), tabs + 16);
    // With the pad gone, the inset returns to zero.
    EXPECT_EQ(table->contentInset().bottom(), 0);
}
