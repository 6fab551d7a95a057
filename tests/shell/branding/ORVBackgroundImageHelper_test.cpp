/*
 * Tests how ORVBackgroundImageHelper picks a background image, its scale and an optional overlay
 * colour. The inputs are the brand in the client config, the library delegate's light flag, the
 * current device profile and the class of the object passed in. Empty QObject subclasses carry the
 * screen class names the helper recognises. A subclass of the guide class checks that a derived
 * screen gets its base's picture. Because the brand, delegate and device profile are global, each
 * case sets them before calling the helper.
 */
#include "LibraryImplementation.h"
#include "support/TestSupport.h"

#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVBackgroundImageHelper.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/DeviceProfile.h"

#include <QHash>
#include <QJsonObject>
#include <gtest/gtest.h>

// Stand-ins for the screens the picture choice recognises by class name.
namespace pictures {

// Declares an empty QObject subclass of Base with Q_OBJECT, so its meta-object reports Name and
// the chain of base class names. These classes live in this .cpp, which is why the .moc include at
// the end is needed.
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
ORV_TEST_SCREEN(ORVEditUserViewController, Screen)
ORV_TEST_SCREEN(ORVPaymentSettingsViewController, Screen)
ORV_TEST_SCREEN(ORVLoyaltyCardViewController, Screen)
ORV_TEST_SCREEN(ORVCrudCreditCardViewController, Screen)

} // namespace pictures

namespace {

/// This build's brand, or the same colours on a light background.
class LightBrand : public LibraryImplementation {
public:
    // The only override. Turning isLightApp on switches the helper from plain pictures to pictures
    // with overlays.
    bool isLightApp() const override { return true; }
};

// Sets the delegate first, then resets the client config to the given brand. Both are
// process-wide, so every case calls this before asking the helper.
void useBrand(const QString& identifier, bool light = false) {
    OrvantaLibrary::library().setLibraryDelegate(light ? std::make_shared<LightBrand>()
                                                       : std::make_shared<LibraryImplementation>());
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
        QJsonObject{{"Brand", identifier}});
}

// A factory that fits a plain function pointer, so the lookup table can hold one per kind.
template <class T> std::unique_ptr<QObject> make() {
    return std::make_unique<T>();
}

/// A stand-in screen of the kind named in the cases.
std::unique_ptr<QObject> screen(const QString& kind) {
    using namespace pictures;
    // Maps the case names to factories. An unknown kind such as "other" falls back to plain
    // Screen, which matches none of the recognised names.
    const QHash<QString, std::unique_ptr<QObject> (*)()> kinds = {
        {"guide", make<ORVSwipeGuideViewController>},
        {"about guide", make<AboutGuide>},
        {"booking", make<ORVBookingViewController>},
        {"menu", make<ORVMenuViewController>},
        {"confirmation", make<ORVBookingConfirmationViewController>},
        {"order", make<ORVOrderViewController>},
        {"sign-in", make<ORVSignInOrRegisterViewController>},
        {"personal data", make<ORVEditUserViewController>},
        {"payment settings", make<ORVPaymentSettingsViewController>},
        {"loyalty card", make<ORVLoyaltyCardViewController>},
        {"card editor", make<ORVCrudCreditCardViewController>},
    };
    return kinds.value(kind, make<Screen>)();
}

} // namespace

// With a dark brand, the picture depends on the screen class, the brand and the device size.
// "about guide" inherits the guide's tall blurred picture. The 375x667 profile adds the 750
// suffix. The second brand uses one picture for most screens. No case gets an overlay, and the
// image scale always follows the device.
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
        // Requiring the expected picture to exist keeps two null images from comparing equal.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(picture.bitmap(), expected.bitmap());
        EXPECT_EQ(picture.scale(), kit::DeviceProfile::current().scale);
        EXPECT_FALSE(ORVBackgroundImageHelper::overlayColorForViewController(shown.get()).has_value());
    }
}

TEST(ORVBackgroundImageHelper, ALightBrandLightensTheFormScreensAndGivesTheOrderScreenAFlatGrey) {
    // The overlays are compared by their rgba values, so both colour and alpha must match.
    const QColor lighter(255, 255, 255, 128);
    const QColor darker(0, 0, 0, 102);
    struct Case {
        const char* screen;
        const char* picture;
        std::optional<QColor> overlay;
    };
    const Case cases[] = {
        {"sign-in", "bg", lighter},
        {"guide", "bg_blur_tall", lighter},
        {"about guide", "bg_blur_tall", lighter},
        {"personal data", "bg", lighter},
        {"payment settings", "bg", lighter},
        {"loyalty card", "bg", lighter},
        {"card editor", "bg", lighter},
        {"confirmation", "bg", darker},
        {"booking", "bg", std::nullopt},
        {"menu", "bg", std::nullopt},
        {"other", "bg", std::nullopt},
    };
    // One light brand on one device profile for the whole loop, so only the screen class varies.
    useBrand("brisvane", true);
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("320x568"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const auto shown = screen(c.screen);
        const std::optional<QColor> overlay =
            ORVBackgroundImageHelper::overlayColorForViewController(shown.get());
        ASSERT_EQ(overlay.has_value(), c.overlay.has_value());
        kit::Image expected = kit::Image::named(c.picture);
        if (overlay) {
            EXPECT_EQ(overlay->rgba(), c.overlay->rgba());
            // The expected image is built by applying the same overlay to the named picture, so
            // the comparison also covers the blending.
            expected = UIImage_OrvantaLibrary::imageWithOverlayColor(expected, *c.overlay);
        }
        EXPECT_EQ(ORVBackgroundImageHelper::backgroundImageForViewController(shown.get()).bitmap(),
                  expected.bitmap());
    }

    // In the light brand, the order screen gets an image made from a flat colour rather than a
    // named picture. The first pixel is checked to carry that colour.
    const auto order = screen("order");
    const kit::Image flat = ORVBackgroundImageHelper::backgroundImageForViewController(order.get());
    EXPECT_EQ(flat.bitmap(),
              UIImage_OrvantaLibrary::backgroundImageFromColor(QColor(240, 240, 240)).bitmap());
    EXPECT_EQ(flat.bitmap().pixelColor(0, 0), QColor(240, 240, 240));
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
        // Only 375x667 adds the suffix. Shorter phones, the taller phone and the tablet keep "bg"
        // unchanged.
        EXPECT_EQ(ORVBackgroundImageHelper::addBackgroundImageSuffixIfNeeded("bg"), c.name);
    }
}

TEST(ORVBackgroundImageHelper, AnApplicationWithoutThePictureGivesNoImage) {
    useBrand("brisvane");
    // The main bundle now points at the test data root, so the picture cannot be found. With a
    // null screen, the helper must return a null image rather than fail.
    kit::Bundle::setMainBundleRoot(testsupport::dataRoot());
    EXPECT_TRUE(ORVBackgroundImageHelper::backgroundImageForViewController(nullptr).isNull());
}

#include "ORVBackgroundImageHelper_test.moc"
