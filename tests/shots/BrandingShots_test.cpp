// The brand's look: a sheet of the brand pictures, and the base screens over their backgrounds
// under the branded navigation bar with the drawn bar buttons (menu, back, close, down arrow),
// at three device profiles. With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "LibraryImplementation.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "core/OrvantaLibrary.h"
#include "shell/ORVBrandingHelper.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/base/ORVViewControllerWithBurgerMenuAndElasticHeader.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Font.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Image.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

// Stand-ins for the screens whose class picks their background picture.
namespace brandshots {

// layoutName reports the base class's name, so the layout loaded is the base one rather than one
// named after this class.
class ORVBookingViewController : public ORVViewControllerWithBurgerMenuAndElasticHeader {
    Q_OBJECT
public:
    QString layoutName() const override {
        return QStringLiteral("ORVViewControllerWithBurgerMenuAndElasticHeader");
    }
};

class ORVBookingConfirmationViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    QString layoutName() const override { return QStringLiteral("ORVBackgroundViewController"); }
};

} // namespace brandshots

namespace {

// Installs the library delegate before the branding is applied; BaseScreenShots calls this in
// SetUp, while the picture sheet does not.
void brand() {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
    ORVBrandingHelper::setupBrandingForApplication();
}

} // namespace

TEST(BrandingShots, ThePictureSheet) {
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("375x667"));
    constexpr qreal kScale = 2;
    constexpr qreal kThumbnail = 0.5; // of the screen
    const QSizeF screen(375, 667);
    // Each cell holds a half-size screen plus margins: 375×0.5+24 = 211.5 wide and 667×0.5+40 =
    // 373.5 tall.
    const QSizeF cell(screen.width() * kThumbnail + 24, screen.height() * kThumbnail + 40);
    const QStringList backgrounds = {"bg750",           "bg_blur750",    "bg_blur_dark750",
                                     "bg_blur_tall750", "background750", "bg_menu750"};
    constexpr int kColumns = 3;
    // Three columns and two rows for six pictures: 211.5×3+24 = 658.5 by 373.5×2+150 = 897 points,
    // the extra 150 leaving room for the logo strip.
    const QSizeF sheet(cell.width() * kColumns + 24, cell.height() * 2 + 150);

    // At scale 2 the image is 1317 by 1794 pixels; the device pixel ratio lets the painter keep
    // working in points.
    QImage image((sheet * kScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kScale);
    image.fill(QColor(0x1B, 0x1E, 0x22));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setFont(kit::Font::systemFontOfSize(13));
    for (int index = 0; index < backgrounds.size(); ++index) {
        const kit::Image picture = kit::Image::named(backgrounds[index]);
        ASSERT_FALSE(picture.isNull()) << backgrounds[index].toStdString();
        // Column is index mod 3 and row is index div 3; index 4 lands at (24+211.5, 24+373.5) =
        // (235.5, 397.5).
        const QPointF origin(24 + (index % kColumns) * cell.width(), 24 + (index / kColumns) * cell.height());
        // Each picture is drawn at half its own size, not stretched to fill the cell.
        const QSizeF size = picture.size() * kThumbnail;
        picture.draw(painter, QRectF(origin, size));
        painter.setPen(QColor(0xC8, 0xD2, 0xD8));
        painter.drawText(QPointF(origin.x(), origin.y() + size.height() + 20), backgrounds[index]);
    }
    // The strip starts below both rows, at 24+747 = 771, and its 110-point band ends at 881,
    // inside the 897-point sheet.
    const qreal strip = 24 + cell.height() * 2;
    painter.fillRect(QRectF(0, strip, sheet.width(), 110), Qt::black);
    const kit::Image logo = kit::Image::named("logo");
    ASSERT_FALSE(logo.isNull());
    logo.draw(painter, QRectF(QPointF(24, strip + 20), logo.size()));
    // The lights start 48 points right of the logo, and each next one sits 40 points past the
    // previous one's width.
    qreal x = 24 + logo.size().width() + 48;
    for (const char* name : {"l1", "l3"}) {
        const kit::Image light = kit::Image::named(name);
        ASSERT_FALSE(light.isNull()) << name;
        light.draw(painter, QRectF(QPointF(x, strip + 20), light.size()));
        painter.setPen(QColor(0xC8, 0xD2, 0xD8));
        painter.drawText(QPointF(x, strip + 80), QString::fromLatin1(name));
        x += light.size().width() + 40;
    }
    // The logo label is drawn with the pen last set inside the loop.
    painter.drawText(QPointF(24, strip + 80), QStringLiteral("logo"));
    // The painter is ended before the image is saved so all drawing is finished in it.
    painter.end();
    testsupport::saveShot(image, QStringLiteral("branding-pictures"));
}

// One fixture per profile: the profile becomes current before the branding and the window, and the
// window is built for that same profile.
class BaseScreenShots : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        profile = kit::DeviceProfile::named(GetParam());
        kit::DeviceProfile::setCurrent(profile);
        brand();
        window = std::make_unique<kit::Window>(profile);
    }

    void shoot(const QString& name) { testsupport::saveShot(*window, QStringLiteral("branding-") + name); }

    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
};

// Walks one navigation stack: menu on the root, back after a push, close on a presented modal, and
// a down arrow after a push inside the modal; each step advances one second so animations finish
// before its shot.
TEST_P(BaseScreenShots, BarButtonsOverTheBackgrounds) {
    auto booking = ORVBaseViewController::viewController<brandshots::ORVBookingViewController>();
    booking->setTitle("Book a taxi");
    // The root container puts the menu button there; the screen draws its icon.
    booking->navigationItem().setLeftBarButtonItem(
        kit::makeShared<kit::BarButtonItem>(QImage(), kit::BarButtonItem::Style::Plain, nullptr, nullptr));
    auto navigation = kit::makeShared<kit::NavigationController>(booking);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    shoot("01-menu");

    auto history = ORVBackgroundViewController::viewController();
    history->setTitle("Trip history");
    navigation->pushViewController(history, true);
    testsupport::advance(1);
    shoot("02-back");

    auto confirmation =
        ORVBaseViewController::viewController<brandshots::ORVBookingConfirmationViewController>();
    confirmation->setTitle("Confirm booking");
    confirmation->setLeftNavigationItemToDismiss();
    auto modal = kit::makeShared<kit::NavigationController>(confirmation);
    history->presentViewController(modal, true);
    testsupport::advance(1);
    shoot("03-close");

    auto details = ORVBackgroundViewController::viewController();
    details->setTitle("Receipt");
    details->setLeftNavigationItemToDownArrow();
    // Pushed without animation, yet the clock still advances so the layout settles before the
    // shot.
    modal->pushViewController(details, false);
    testsupport::advance(1);
    shoot("04-down-arrow");
}

// Three profiles, giving test names such as 414_736.
INSTANTIATE_TEST_SUITE_P(Profiles, BaseScreenShots, testing::Values("375x667", "320x480", "414x736"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).replace('x', '_').toStdString();
                         });

#include "BrandingShots_test.moc"
