#include "support/TestSupport.h"

#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "shell/ORVBaseLibraryImplementation.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/DeviceProfile.h"

#include <QJsonObject>
#include <gtest/gtest.h>

// Stand-ins for the screens the picture choice recognises by class name.
namespace pictures {

#define ORV_TEST_SCREEN(Name, Base)                                                                          \
    class Name : public Base {                                                                               \
        Q_OBJECT                                                                                             \
    };

class Screen : public QObject {
    Q_OBJECT
};
ORV_TEST_SCREEN(ORVSwipeGuideViewController, Screen)
ORV_TEST_SCREEN(AboutGuide, ORVSwipeGuideViewController)
ORV_TEST_SCREEN(ORVBookingViewController, Screen)
ORV_TEST_SCREEN(ORVMenuViewController, Screen)
ORV_TEST_SCREEN(ORVBookingConfirmationViewController, Screen)
ORV_TEST_SCREEN(ORVOrderViewController, Screen)
ORV_TEST_SCREEN(ORVSignInOrRegisterViewController, Screen)

} // namespace pictures

namespace {

class DarkBrand : public ORVBaseLibraryImplementation {
public:
    QColor readableAgainstBackgroundColor() const override { return Qt::white; }
    QColor titleBarTextColor() const override { return Qt::white; }
    QColor titleBarActionColor() const override { return Qt::white; }
    QColor titleBarColor() const override { return Qt::black; }
    QColor primaryButtonColor() const override { return Qt::cyan; }
    QColor primaryButtonColorHighlighted() const override { return Qt::cyan; }
    QColor primaryButtonTextColor() const override { return Qt::white; }
    QColor flapperColor() const override { return Qt::cyan; }
    QColor primaryIconColor() const override { return Qt::cyan; }
    QColor primaryIconColorDark() const override { return Qt::cyan; }
    QColor primaryIconColorDarkHighlighted() const override { return Qt::cyan; }
    QColor primaryButtonColorDark() const override { return Qt::cyan; }
    QColor menuLoginTextColor() const override { return Qt::white; }
    QColor menuLoginBorderColor() const override { return Qt::white; }
    QColor menuLoggedInTextColor() const override { return Qt::white; }
    QColor menuLoggedInBackgroundColor() const override { return Qt::white; }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return false; }
};

void useBrand(const QString& identifier) {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<DarkBrand>());
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"Brand", identifier}});
}

std::unique_ptr<QObject> screen(const QString& kind) {
    using namespace pictures;
    if (kind == "guide")
        return std::make_unique<ORVSwipeGuideViewController>();
    if (kind == "about guide")
        return std::make_unique<AboutGuide>();
    if (kind == "booking")
        return std::make_unique<ORVBookingViewController>();
    if (kind == "menu")
        return std::make_unique<ORVMenuViewController>();
    if (kind == "confirmation")
        return std::make_unique<ORVBookingConfirmationViewController>();
    if (kind == "order")
        return std::make_unique<ORVOrderViewController>();
    if (kind == "sign-in")
        return std::make_unique<ORVSignInOrRegisterViewController>();
    return std::make_unique<Screen>();
}

} // namespace

TEST(ORVBackgroundImageHelper, ADarkBrandPicksThePictureByScreenBrandAndScreenHeight) {
    struct Case {
        const char* brand;
        const char* screen;
        const char* device;
        const char* picture;
    };
    const Case cases[] = {
        {"brisvane", "guide", "320x568", "bg_blur_tall"},
        {"brisvane", "about guide", "320x568", "bg_blur_tall"},
        {"brisvane", "booking", "320x568", "bg"},
        {"brisvane", "menu", "320x568", "bg_menu"},
        {"brisvane", "confirmation", "320x568", "bg_blur_dark"},
        {"brisvane", "order", "320x568", "bg_blur"},
        {"brisvane", "sign-in", "320x480", "bg_blur"},
        {"brisvane", "other", "414x736", "bg_blur"},
        {"brisvane", "booking", "375x667", "bg750"},
        {"brisvane", "confirmation", "375x667", "bg_blur_dark750"},
        {"quillet", "confirmation", "320x568", "bg_blur_dark"},
        {"quillet", "guide", "320x568", "background"},
        {"quillet", "booking", "414x736", "background"},
        {"quillet", "other", "375x667", "background750"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.brand) + " " + c.screen + " " + c.device);
        useBrand(c.brand);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(c.device));
        const auto shown = screen(c.screen);
        const kit::Image picture = ORVBackgroundImageHelper::backgroundImageForViewController(shown.get());
        const kit::Image expected = kit::Image::named(c.picture);
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(picture.bitmap(), expected.bitmap());
        EXPECT_EQ(picture.scale(), kit::DeviceProfile::current().scale);
        EXPECT_FALSE(ORVBackgroundImageHelper::overlayColorForViewController(shown.get()).has_value());
    }
}

TEST(ORVBackgroundImageHelper, OnlyA667PointPhoneGetsThe750Pictures) {
    struct Case {
        const char* device;
        const char* name;
    };
    const Case cases[] = {
        {"320x480", "bg"}, {"320x568", "bg"}, {"375x667", "bg750"}, {"414x736", "bg"}, {"tablet", "bg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(c.device));
        EXPECT_EQ(ORVBackgroundImageHelper::addBackgroundImageSuffixIfNeeded("bg"), c.name);
    }
}

TEST(ORVBackgroundImageHelper, AnApplicationWithoutThePictureGivesNoImage) {
    useBrand("brisvane");
    kit::Bundle::setMainBundleRoot(testsupport::dataRoot());
    EXPECT_TRUE(ORVBackgroundImageHelper::backgroundImageForViewController(nullptr).isNull());
}

#include "ORVBackgroundImageHelper_test.moc"
