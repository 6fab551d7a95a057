// The form screens at 375x667 and 320x480 in the brand of this build: the text inputs with an error and the
// keyboard up, the recruitment form while typing, the language choice and the settings. With
// ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "LibraryImplementation.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVPushManager.h"
#include "core/OrvantaLibrary.h"
#include "kit/services/push/PushService.h"
#include "kit/ui/Application.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/scroll/KeyboardAvoidingScrollView.h"
#include "kit/ui/text/Keyboard.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/forms/ORVLanguageSettingsViewController.h"
#include "shell/forms/ORVRecruitmentFormViewController.h"
#include "shell/forms/ORVSettingsViewController.h"
#include "ui/ORVStyledControls.h"
#include "ui/text/ORVSimpleTextField.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextView.h"
#include "ui/text/ORVTextViewBoxed.h"

#include <QJsonArray>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

/// Registers this run for push as the application delegate would, so push counts as available.
void enablePush() {
    // Registers with the shared application, advances the clock by zero so queued work can run,
    // then reports the push service's own device token back as a successful registration.
    kit::Application& application = kit::Application::sharedApplication();
    ORVPushManager::sharedManager().registerApplicationForRemoteNotifications(application);
    testsupport::advance(0);
    ORVPushManager::sharedManager().applicationDidRegisterForRemoteNotificationsWithDeviceToken(
        application, kit::PushService::sharedService().deviceToken());
}

/// Every kind of text input on one screen, as a form would lay them out: in a scroll view that
/// brings the one being edited, and the others after it, above the keyboard.
class TextInputsScreen : public ORVBaseViewController {
public:
    // Uses the base controller's layout name, so this screen is laid out as ORVBaseViewController.
    QString layoutName() const override { return QStringLiteral("ORVBaseViewController"); }

    // Public so a test can fill one field and put an error on the other after show(); both are
    // null until viewDidLoad runs.
    ORVTextField* company = nullptr;
    ORVTextField* contact = nullptr;

protected:
    void viewDidLoad() override {
        ORVBaseViewController::viewDidLoad();
        setTitle(QStringLiteral("Text inputs"));
        // As wide as the phone, with 16 points either side of the inputs.
        const int width = kit::DeviceProfile::current().width;
        // At 375 wide the inputs are 343 wide; at 320 they are 288.
        const int inputWidth = width - 32;
        auto* scroll = new kit::KeyboardAvoidingScrollView(view());
        auto* fill = new QVBoxLayout(view());
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(scroll);
        // The content height covers the lowest input: the hinted view ends at 316 + 60 = 376, plus
        // a 16-point margin makes 392.
        scroll->setContentSize(QSizeF(width, 392));
        QWidget* content = scroll->contentView();
        auto* card = new kit::View(content);
        card->setBackgroundColor(Qt::white);
        // The white card is three 44-high rows tall, holding the fields at y 0, 44 and 88.
        card->setGeometry(0, 16, width, 132);
        company = new ORVTextField(card);
        company->initWithFrame(QRect(16, 0, inputWidth, 44));
        company->setPlaceholder(QStringLiteral("Company name"));
        contact = new ORVTextField(card);
        contact->initWithFrame(QRect(16, 44, inputWidth, 44));
        contact->setPlaceholder(QStringLiteral("Contact person"));
        auto* org = new ORVTextField(card);
        org->initWithFrame(QRect(16, 88, inputWidth, 44));
        org->setPlaceholder(QStringLiteral("Organisation number"));
        org->setText(QStringLiteral("556677-8899"));
        // Hairlines sit on the row boundaries at 44 and 88, from x 16 to the right edge of the
        // card.
        for (int y : {44, 88}) {
            auto* line = new kit::View(card);
            line->setBackgroundColor(OrvantaLibrary::delegate()->lineColor());
            line->setGeometry(16, y, width - 16, 1);
        }
        auto* simple = new ORVSimpleTextField(content);
        simple->initWithFrame(QRect(16, 164, inputWidth, 44));
        simple->setPlaceholder(QStringLiteral("Discount code"));
        auto* boxed = new ORVTextViewBoxed(content);
        boxed->setGeometry(16, 222, inputWidth, 80);
        // The boxed view is set up through awakeFromNib after its geometry is set, not through
        // initWithFrame.
        boxed->awakeFromNib();
        boxed->setPlaceholder(QStringLiteral("Message to the driver"));
        boxed->show();
        auto* hinted = new ORVTextView(content);
        // The hinted view is given starting text, the title "Comment", a size-15 font and an empty
        // last argument.
        hinted->initWithFrame(QRect(16, 316, inputWidth, 60), QStringLiteral("Gate code 1234, third floor"),
                              QStringLiteral("Comment"), OrvantaLibrary::delegate()->standardFontWithSize(15),
                              {});
        hinted->show();
    }
};

// Unlike the dialog shots, these use this build's LibraryImplementation and English text; the
// window is built in SetUp but shows nothing until show().
class FormsShots : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        profile = kit::DeviceProfile::named(QString::fromLatin1(GetParam()));
        kit::DeviceProfile::setCurrent(profile);
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVBrandingHelper::setupBrandingForApplication();
        ORVStyledControls::registerLayoutClasses();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        window = std::make_unique<kit::Window>(profile);
    }

    void show(const std::shared_ptr<kit::ViewController>& screen) {
        // Each call makes a new navigation controller with the given screen as its root.
        navigation = kit::makeShared<kit::NavigationController>(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        testsupport::advance(1);
    }

    void shoot(const QString& name) {
        // Advancing one more second before processing events lets the keyboard and the scroll view
        // finish moving before the image is saved.
        testsupport::advance(1);
        testsupport::processEvents();
        testsupport::saveShot(*window, QStringLiteral("forms-") + name);
    }

    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace

TEST_P(FormsShots, TextInputsWithAnErrorAndTheKeyboard) {
    auto screen = kit::makeShared<TextInputsScreen>();
    show(screen);
    // One field is filled and the next gets the error and focus, so the shot shows both states
    // with the keyboard up.
    screen->company->setText(QStringLiteral("Bygg AB"));
    screen->contact->displayErrorAndBecomeFirstResponder();
    testsupport::advance(1);
    EXPECT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    shoot(QStringLiteral("text-inputs"));
}

TEST_P(FormsShots, RecruitmentFormWhileTyping) {
    auto form = ORVBaseViewController::viewController<ORVRecruitmentFormViewController>();
    show(form);
    // Focus must be taken before keyClicks, which types into the given widget; moving focus to the
    // second field leaves the keyboard showing.
    ASSERT_TRUE(form->companyNameCell()->textField()->becomeFirstResponder());
    QTest::keyClicks(form->companyNameCell()->textField(), "Bygg och Montage AB");
    ASSERT_TRUE(form->contactNameCell()->textField()->becomeFirstResponder());
    QTest::keyClicks(form->contactNameCell()->textField(), "Anna Lind");
    EXPECT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    shoot(QStringLiteral("recruitment"));
}

TEST_P(FormsShots, LanguageChoice) {
    show(ORVBaseViewController::viewController<ORVLanguageSettingsViewController>());
    shoot(QStringLiteral("language"));
}

TEST_P(FormsShots, Settings) {
    // The client configuration and push registration are set before the settings screen is
    // created, so the screen is built from two order attributes, SMS notifications on and push
    // available.
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"OrderAttributes", QJsonArray{"EnvironmentallyFriendlyCar", "StationWagon"}},
                    {"SMSNotificationsEnabled", true}});
    enablePush();
    show(ORVSettingsViewController::viewController());
    shoot(QStringLiteral("settings"));
}

// Test names come from testsupport::phoneOrSmall.
INSTANTIATE_TEST_SUITE_P(Profiles, FormsShots, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);
