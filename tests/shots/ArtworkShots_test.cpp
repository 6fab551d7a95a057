// Draws every navigation, menu and common icon, and the card processors' card pictures and hint
// views, on one contact sheet and, when ORV_SHOTS_DIR is set, writes it as a PNG at scale 2 on a
// mid-grey background: each picture at its own size and, beside it, enlarged (three times, or up
// to 96 points), with its name underneath.
#include "artwork/icons/ORVArrow.h"
#include "artwork/icons/ORVCheckmarkImage.h"
#include "artwork/icons/ORVCircleCheckmarkImage.h"
#include "artwork/icons/ORVFacebookLogoImage.h"
#include "artwork/icons/ORVFavoriteMenuIcon.h"
#include "artwork/icons/ORVGoogleLogoImage.h"
#include "artwork/icons/ORVMainMenuItems.h"
#include "artwork/icons/ORVMenuBurger.h"
#include "artwork/icons/ORVNavigationItemBack.h"
#include "artwork/icons/ORVNavigationItemClose.h"
#include "artwork/icons/ORVNavigationItemDownArrow.h"
#include "artwork/icons/ORVNavigationItemPlus.h"
#include "artwork/icons/ORVProfileMenuItems.h"
#include "artwork/icons/ORVSwipeGuideArrow.h"
#include "core/OrvantaLibrary.h"
#include "kit/services/payments/BraintreeCardArt.h"
#include "kit/services/payments/BraintreeCardTypes.h"
#include "payments/ORVBraintreeCardBrandView.h"
#include "payments/ORVBrantreeCardCVCView.h"
#include "payments/ORVStripeCardBrandView.h"
#include "payments/ORVStripeCardCVCView.h"
#include "payments/ORVStripeCardImages.h"
#include "shell/ORVBaseLibraryImplementation.h"
#include "support/Shots.h"

#include "kit/ui/DeviceProfile.h"

#include <QDir>
#include <QPainter>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr qreal kSheetScale = 2;
constexpr qreal kMagnification = 3;
constexpr qreal kLargestEnlargement = 96; // points: large icons are enlarged less
const QSizeF kCell(240, 130);
constexpr int kColumns = 4;
const QColor kMidGrey(0x80, 0x80, 0x80);

// The brand colours of this build, as its brand object gives them.
class ShotBrand : public ORVBaseLibraryImplementation {
public:
    QColor readableAgainstBackgroundColor() const override { return Qt::white; }
    QColor titleBarTextColor() const override { return Qt::white; }
    QColor titleBarActionColor() const override { return Qt::white; }
    QColor titleBarColor() const override { return Qt::black; }
    QColor primaryButtonColor() const override { return QColor(QStringLiteral("#44C8F5")); }
    QColor primaryButtonColorHighlighted() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor primaryButtonTextColor() const override { return Qt::white; }
    QColor flapperColor() const override { return QColor(QStringLiteral("#44C8F5")); }
    QColor primaryIconColor() const override { return QColor(QStringLiteral("#44C8F5")); }
    QColor primaryIconColorDark() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor primaryIconColorDarkHighlighted() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor primaryButtonColorDark() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor menuLoginTextColor() const override { return Qt::white; }
    QColor menuLoginBorderColor() const override { return Qt::white; }
    QColor menuLoggedInTextColor() const override { return Qt::white; }
    QColor menuLoggedInBackgroundColor() const override { return Qt::black; }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return false; }
};

struct SheetEntry {
    QString name;
    std::function<QImage()> make;
};

QList<SheetEntry> entries() {
    const QColor white(Qt::white);
    const QColor badge(0xfa, 0x40, 0x45);
    return {
        {"NavigationItemBack imageWithColor", [=] { return ORVNavigationItemBack::imageWithColor(white); }},
        {"NavigationItemBack imageWithInsetAndColor",
         [=] { return ORVNavigationItemBack::imageWithInsetAndColor(white); }},
        {"NavigationItemClose imageWithColor", [=] { return ORVNavigationItemClose::imageWithColor(white); }},
        {"NavigationItemDownArrow imageWithColor",
         [=] { return ORVNavigationItemDownArrow::imageWithColor(white); }},
        {"NavigationItemPlus imageWithColor", [=] { return ORVNavigationItemPlus::imageWithColor(white); }},
        {"MenuBurger imageWithColor", [=] { return ORVMenuBurger::imageWithColor(white); }},
        {"MenuBurger imageWithColor badgeColor", [=] { return ORVMenuBurger::imageWithColor(white, badge); }},
        {"MainMenuItems carSelected YES", [] { return ORVMainMenuItems::carSelected(true); }},
        {"MainMenuItems carSelected NO", [] { return ORVMainMenuItems::carSelected(false); }},
        {"MainMenuItems historySelected YES", [] { return ORVMainMenuItems::historySelected(true); }},
        {"MainMenuItems historySelected NO", [] { return ORVMainMenuItems::historySelected(false); }},
        {"MainMenuItems profileSelected YES", [] { return ORVMainMenuItems::profileSelected(true); }},
        {"MainMenuItems profileSelected NO", [] { return ORVMainMenuItems::profileSelected(false); }},
        {"ProfileMenuItems personalImage", [] { return ORVProfileMenuItems::personalImage(); }},
        {"ProfileMenuItems favoriteImage", [] { return ORVProfileMenuItems::favoriteImage(); }},
        {"ProfileMenuItems settingsImage", [] { return ORVProfileMenuItems::settingsImage(); }},
        {"ProfileMenuItems paymentsImage", [] { return ORVProfileMenuItems::paymentsImage(); }},
        {"FavoriteMenuIcon image", [] { return ORVFavoriteMenuIcon::image(); }},
        {"Arrow expandArrow", [] { return ORVArrow::expandArrow(); }},
        {"Arrow expandArrowColor", [=] { return ORVArrow::expandArrowColor(badge); }},
        {"Arrow collapseArrow", [] { return ORVArrow::collapseArrow(); }},
        {"Arrow thinRightArrow", [] { return ORVArrow::thinRightArrow(); }},
        {"Arrow left", [=] { return ORVArrow::imageWithMaxSize(ORVArrow::imageSize(), "left", white); }},
        {"CheckmarkImage image", [] { return ORVCheckmarkImage::image(); }},
        {"CheckmarkImage emptyImage", [] { return ORVCheckmarkImage::emptyImage(); }},
        {"CircleCheckmarkImage image", [] { return ORVCircleCheckmarkImage::image(); }},
        {"SwipeGuideArrow forward",
         [=] {
             return ORVSwipeGuideArrow::imageWithMaxSize({9, 15}, true, white);
         }},
        {"SwipeGuideArrow back",
         [=] {
             return ORVSwipeGuideArrow::imageWithMaxSize({9, 15}, false, white);
         }},
        {"GoogleLogoImage image", [] { return ORVGoogleLogoImage::image(); }},
        {"FacebookLogoImage image", [] { return ORVFacebookLogoImage::image(); }},
    };
}

/// A hint view at 32 x 20 points as it draws itself, at the current device scale.
QImage hintView(QWidget& view) {
    view.resize(32, 20);
    return view.grab().toImage();
}

/// The card processors' card pictures and hint views.
QList<SheetEntry> paymentEntries() {
    QList<SheetEntry> all;
    const char* kinds[] = {
        "generic", "American Express", "Diners Club", "Discover", "MasterCard", "Visa",   "JCB",     "Laser",
        "Maestro", "UnionPay",         "Solo",        "Switch",   "UK Maestro", "PayPal", "Coinbase"};
    for (unsigned kind = 0; kind <= kit::BraintreeCardTypes::Coinbase; ++kind) {
        all.append({QStringLiteral("BraintreeCardArt %1 %2").arg(kind).arg(QLatin1String(kinds[kind])),
                    [kind] { return kit::BraintreeCardArt::image(kind, QSizeF(50, 33)); }});
    }
    all.append({"BraintreeCardArt code on the back", [] {
                    return kit::BraintreeCardArt::codeHint(false, QSizeF(50, 33), QColor(0x44, 0xc8, 0xf5));
                }});
    all.append({"BraintreeCardArt code on the front", [] {
                    return kit::BraintreeCardArt::codeHint(true, QSizeF(50, 33), QColor(0x44, 0xc8, 0xf5));
                }});
    for (const char* name : {"stp_card_visa", "stp_card_mastercard", "stp_card_amex", "stp_card_discover",
                             "stp_card_jcb", "stp_card_diners", "stp_card_placeholder",
                             "stp_card_placeholder_template", "stp_card_cvc", "stp_card_cvc_amex"}) {
        all.append({QLatin1String(name), [name] { return ORVStripeCardImage(QLatin1String(name)); }});
    }
    all.append({"BraintreeCardBrandView Visa highlighted", [] {
                    ORVBraintreeCardBrandView view;
                    view.showBrand(ORVPaymentBrandVisa);
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    all.append({"BrantreeCardCVCView Amex highlighted", [] {
                    ORVBrantreeCardCVCView view;
                    view.showBrand(ORVPaymentBrandAmex, false);
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    all.append({"StripeCardBrandView highlighted", [] {
                    ORVStripeCardBrandView view;
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    all.append({"StripeCardCVCView Amex highlighted", [] {
                    ORVStripeCardCVCView view;
                    view.showBrand(ORVPaymentBrandAmex, false);
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    return all;
}

// The image `make` gives at a device scale of `scale`.
QImage renderedAtScale(const std::function<QImage()>& make, qreal scale) {
    kit::DeviceProfile profile = kit::DeviceProfile::defaultProfile();
    profile.scale = scale;
    kit::DeviceProfile::setCurrent(profile);
    return make();
}

QImage contactSheet() {
    const QList<SheetEntry> all = entries() + paymentEntries();
    const int rows = static_cast<int>((all.size() + kColumns - 1) / kColumns);
    QImage sheet((QSizeF(kCell.width() * kColumns, kCell.height() * rows) * kSheetScale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(kSheetScale);
    sheet.fill(kMidGrey);
    QPainter painter(&sheet);
    painter.setFont(ORVBaseLibraryImplementation::latoFont(QFont::Normal, 10));
    painter.setPen(Qt::black);
    for (qsizetype index = 0; index < all.size(); ++index) {
        const QPointF origin((index % kColumns) * kCell.width(), (index / kColumns) * kCell.height());
        const QImage nominal = renderedAtScale(all.at(index).make, kSheetScale);
        const QSizeF size = nominal.deviceIndependentSize();
        const qreal magnification =
            std::min(kMagnification, kLargestEnlargement / std::max(size.width(), size.height()));
        const QImage large = renderedAtScale(all.at(index).make, kSheetScale * magnification);
        painter.drawImage(origin + QPointF(10, 10), nominal);
        painter.drawImage(QRectF(origin + QPointF(20 + size.width(), 10), size * magnification), large);
        painter.drawText(QRectF(origin.x() + 4, origin.y() + kCell.height() - 20, kCell.width() - 8, 18),
                         Qt::AlignLeft | Qt::TextSingleLine, all.at(index).name);
    }
    painter.end();
    return sheet;
}

} // namespace

TEST(ArtworkShots, IconContactSheet) {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<ShotBrand>());
    const QImage sheet = contactSheet();
    ASSERT_FALSE(sheet.isNull());
    testsupport::saveShot(sheet, QStringLiteral("artwork-icons"));
}
