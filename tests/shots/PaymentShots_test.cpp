// The payment cells and the card-expiry sheet in the brand of this build at 375x667 and 320x480: a gallery
// of list rows (plain cards, an expiry warning, an error, pay in car as the one default, a
// touched row), the booking confirmation's payment band in its compact and wide layouts with the add
// row and a promotion teaser, and the sheet offering two other methods and offering only pay in
// car. With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "LibraryImplementation.h"
#include "booking/ORVPromotion.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/ORVRemoteStringFileManager.h"
#include "core/OrvantaLibrary.h"
#include "payments/ORVAddPaymentMethodCell.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "payments/ORVDefaultPaymentMethodCell.h"
#include "payments/ORVPaymentMethodCell.h"
#include "payments/ORVPaymentMethodTeaserCell.h"
#include "shell/ORVBrandingHelper.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/table/ORVTableViewRow.h"

#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/ScrollView.h"

#include <QJsonObject>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Builds a payment type from JSON in the shape the service sends. Label and Brand are only set
// when non-empty. A brand brings an e-mail address if it is the wallet brand compared below, and
// the last four digits otherwise. A non-empty level adds a payment-expiration notification
// carrying daysLeft. For example, method(3, "external", some card brand, "Holiday card",
// "warning", 3) gives Id 3, Type, Label, Brand, LastFour and a warning notification with DaysLeft
// 3. An empty brand gives neither digits nor address.
std::shared_ptr<ORVPaymentType> method(qint64 id, const QString& type, const QString& brand,
                                       const QString& label, const QString& level = QString(),
                                       int daysLeft = 0) {
    QJsonObject json{{"Id", id}, {"Type", type}};
    if (!label.isEmpty()) {
        json.insert("Label", label);
    }
    if (!brand.isEmpty()) {
        json.insert("Brand", brand);
        // A card comes with its last digits, an online-wallet account with its e-mail.
        if (brand == QLatin1String("PayPal")) {
            json.insert("EmailAddress", "eva.lind@brisvane.se");
        } else {
            json.insert("LastFour", "4242");
        }
    }
    if (!level.isEmpty()) {
        json.insert("Notification",
                    QJsonObject{{"Level", level}, {"Type", "paymentexpiration"}, {"DaysLeft", daysLeft}});
    }
    return ORVPaymentType::paymentTypeWithDictionary(json);
}

// Sets up the device profile, brand, layout classes, promotion strings and English localization
// before each test. Tests build pages of cells directly, except the expiry sheet, which goes
// through its controller. profileName picks the profile and must be set before SetUp runs.
class PaymentShots : public testing::Test {
protected:
    void SetUp() override {
        // Restored in TearDown so later tests keep the profile they expect.
        saved = kit::DeviceProfile::current();
        profile = kit::DeviceProfile::named(QString::fromLatin1(profileName));
        kit::DeviceProfile::setCurrent(profile);
        ORVArchiveClasses::registerArchiveClasses();
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVBrandingHelper::setupBrandingForApplication();
        ORVStyledControls::registerLayoutClasses();
        // A promotion's texts, in each language, and colours, as the booking service sends them.
        const auto texts = [](const char* button, const char* description) {
            return QJsonObject{
                {"teaser_button_description_17", button},         {"teaser_description_17", description},
                {"teaser_background_color_17", "#FFF3C4"},        {"teaser_text_color_17", "#5A4300"},
                {"teaser_button_background_color_17", "#5A4300"}, {"teaser_button_text_color_17", "#FFFFFF"}};
        };
        // The strings are written to the file for the current app version before the localization
        // is created; the assertion stops the test if the write fails.
        ASSERT_TRUE(NSString_OrvantaLibrary::saveDictionaryToDiskAtFilePath(
            QJsonObject{
                {"sv", texts("Åk för %d %@ med kort", "Lägg till ett kort och få rabatt på resan.")},
                {"en", texts("Travel for %d %@ by card", "Add a card and get a discount on the trip.")},
                {"nb", texts("Kjør for %d %@ med kort", "Legg til et kort og få rabatt på turen.")}},
            ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion())));
        // A new localization replaces the shared one after the file is written, and is then set to
        // English.
        kit::SharedRegistry::instance().replace(std::make_unique<ORVLocalization>());
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    }
    void TearDown() override { kit::DeviceProfile::setCurrent(saved); }

    /// A phone-sized page whose rows go one under the other, from `top` down.
    std::unique_ptr<kit::View> emptyPage(const QColor& background, int top) {
        // Rows added to the layout stack flush from the top down, with zero spacing and no side
        // margins; the view has the profile's full size.
        auto result = std::make_unique<kit::View>();
        result->setBackgroundColor(background);
        result->resize(profile.size());
        auto* layout = new QVBoxLayout(result.get());
        layout->setContentsMargins(0, top, 0, 0);
        layout->setSpacing(0);
        return result;
    }

    /// A phone-sized page with a title line, holding `rows` one under the other.
    std::unique_ptr<kit::View> page(const QString& title, const QColor& background) {
        // A 28-point top margin, then a 22-high heading with 16 points on each side and 8 below;
        // the confirmation band test checks that x of 16.
        auto result = emptyPage(background, 28);
        auto* layout = qobject_cast<QVBoxLayout*>(result->layout());
        auto* heading = testsupport::label(title, testsupport::lato(13, QFont::DemiBold),
                                           QColor(0x6f, 0x78, 0x83), result.get());
        // The object name lets tests find the heading with findChild.
        heading->setObjectName(QStringLiteral("heading"));
        heading->setFixedHeight(22);
        auto* headingRow = new QHBoxLayout;
        headingRow->setContentsMargins(16, 0, 16, 8);
        headingRow->addWidget(heading);
        layout->addLayout(headingRow);
        return result;
    }

    /// A page like `page` whose rows go into `rows`, held by a scroll view under the title line,
    /// as a list taller than a small phone's screen scrolls. `fitRows` sizes them when they are in.
    std::unique_ptr<kit::View> scrollingPage(const QString& title, const QColor& background, QWidget*& rows) {
        // The scroll view takes stretch 1, so it fills what is left below the heading. Rows go
        // into a widget inside its content view, handed back through rows, whose layout has no
        // margins or spacing.
        auto result = page(title, background);
        auto* scroll = new kit::ScrollView(result.get());
        scroll->setObjectName(QStringLiteral("rows"));
        qobject_cast<QVBoxLayout*>(result->layout())->addWidget(scroll, 1);
        rows = new QWidget(scroll->contentView());
        auto* lines = new QVBoxLayout(rows);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(0);
        return result;
    }

    // Call this once every row is in. The page layout is activated first so the scroll view has
    // its width. The rows are then laid out and sized to that width and their hinted height, and
    // the scroll view's content size is set to match.
    static void fitRows(kit::View& shown, QWidget* rows) {
        shown.layout()->activate();
        auto* scroll = shown.findChild<kit::ScrollView*>(QStringLiteral("rows"));
        rows->layout()->activate();
        rows->resize(scroll->width(), rows->sizeHint().height());
        scroll->setContentSize(QSizeF(rows->size()));
    }

    /// A phone-sized page under the brand's title bar, as the payment settings list stands.
    std::unique_ptr<kit::View> barPage(const QString& title, const QColor& background) {
        // The bar sits at the top with no margin, at the navigation bar's fixed height; its object
        // name lets ListRows find it to check the tint.
        auto result = emptyPage(background, 0);
        auto* item = new kit::NavigationItem(result.get());
        item->setTitle(title);
        auto* bar = new kit::NavigationBar(result.get());
        bar->setObjectName(QStringLiteral("bar"));
        bar->setFixedHeight(kit::NavigationBar::kHeight);
        bar->setItems(item, nullptr);
        result->layout()->addWidget(bar);
        return result;
    }

    template <class Cell> Cell* listRow(const std::shared_ptr<ORVPaymentType>& paymentType, QWidget* parent) {
        // Each cell is 70 high and is filled from a row that wraps the payment type in a QVariant,
        // as a table row would carry it.
        auto* cell = new Cell(kit::TableViewCell::Style::Subtitle, QStringLiteral("3Cell"));
        cell->setParent(parent);
        cell->setFixedHeight(70);
        auto row = ORVTableViewRow::rowWithCellClass(ORVTableViewCellClass::of<Cell>(),
                                                     static_cast<qint64>(kit::TableViewCell::Style::Subtitle),
                                                     QString(), QVariant::fromValue(paymentType), true);
        cell->updateCellWithRow(*row);
        // As the payment settings list shows them: its padding, no accessory of the cell's own
        // and the list's disclosure indicator.
        cell->setPaddingX(16);
        cell->setPaymentMethodAcessoryType(ORVPaymentMethodCell::NoAccessory);
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        // The parent must already have a layout; the cell goes after whatever rows are already in
        // it.
        parent->layout()->addWidget(cell);
        return cell;
    }

    // Reparents a ready-made cell, fixes its height and appends it to the parent's layout, which
    // must exist.
    static void addCell(QWidget* cell, int height, QWidget* parent) {
        cell->setParent(parent);
        cell->setFixedHeight(height);
        parent->layout()->addWidget(cell);
    }

    // Shows the card-expiry sheet over a navigation controller in a window of its own. selected is
    // the expired method, all holds the choices, and the pay-in-car string is given as the sheet's
    // label. After a second's advance it saves the shot, then dismisses the sheet and advances
    // again before the window goes out of scope.
    void shootSheet(const std::shared_ptr<ORVPaymentType>& selected,
                    const ORVCardExpireViewController::PaymentTypes& all, const QString& name) {
        auto screen = ORVBackgroundViewController::viewController<ORVBackgroundViewController>();
        auto navigation = kit::makeShared<kit::NavigationController>(screen);
        screen->setTitle(ORVLocalization::sharedLocalization().getStringForKey("menu_booking"));
        kit::Window window(profile);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        auto sheet = ORVCardExpireViewController::
            newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
                navigation.get(), {}, selected, all,
                ORVLocalization::sharedLocalization().getStringForKey("payment_type_pay_in_car"));
        navigation->presentViewController(sheet, true);
        testsupport::advance(1);
        testsupport::processEvents();
        testsupport::saveShot(window, QStringLiteral("payment-sheet-") + name);
        navigation->dismissViewController(false);
        testsupport::advance(1);
    }

    // The profile used when no parameter is given; PaymentShotsOnPhones overrides it.
    const char* profileName = "375x667";
    kit::DeviceProfile saved;
    kit::DeviceProfile profile;
};

/// The same on the default and the smallest phone.
class PaymentShotsOnPhones : public PaymentShots, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        // Set before the base SetUp, which reads it to pick the profile.
        profileName = GetParam();
        PaymentShots::SetUp();
    }
};

} // namespace

TEST_P(PaymentShotsOnPhones, ListRows) {
    auto shown = barPage(ORVLocalization::sharedLocalization().getStringForKey("settings_payment"),
                         QColor(0xef, 0xef, 0xf4));
    // The bar takes its tint from the brand's title bar color.
    EXPECT_EQ(shown->findChild<kit::NavigationBar*>("bar")->barTintColor(),
              LibraryImplementation().titleBarColor());
    listRow<ORVPaymentMethodCell>(method(1, "external", "Visa", "Work card"), shown.get());
    // One list holds one default method: pay in car, the last of its plain rows.
    listRow<ORVPaymentMethodCell>(method(2, "external", "MasterCard", "Private"), shown.get());
    // A warning with 3 days left; the next row has an error with no days.
    listRow<ORVPaymentMethodCell>(method(3, "external", "Visa", "Holiday card", "warning", 3), shown.get());
    listRow<ORVPaymentMethodCell>(method(4, "external", "American Express", "Old card", "error"),
                                  shown.get());
    // The pay-in-car method, shown in the default cell.
    listRow<ORVDefaultPaymentMethodCell>(ORVPaymentType::paymentTypeForPayCash(), shown.get());
    // A wallet row with no label; its detail line should show the account's address, and
    // setHighlighted gives it the touched look.
    auto* touched =
        listRow<ORVPaymentMethodCell>(method(5, "external", "PayPal", QString(), "warning", 12), shown.get());
    touched->setHighlighted(true);
    EXPECT_EQ(touched->detailTextLabel()->text(), "eva.lind@brisvane.se") << "a wallet row names its account";
    // A stretch after the rows keeps them at the top of the page.
    qobject_cast<QVBoxLayout*>(shown->layout())->addStretch();
    testsupport::processEvents();
    // Counts the default cells whose default label is shown; with only one such cell present,
    // exactly one is expected.
    int defaults = 0;
    for (const auto* cell : shown->findChildren<ORVDefaultPaymentMethodCell*>()) {
        defaults += cell->defaultPaymentMethodLabel()->isHidden() ? 0 : 1;
    }
    EXPECT_EQ(defaults, 1) << "one row says default";
    testsupport::saveShot(*shown, profile, QStringLiteral("payment-list-rows"));
}

TEST_P(PaymentShotsOnPhones, ConfirmationBand) {
    QWidget* rows = nullptr;
    auto shown = scrollingPage(QStringLiteral("BOOKING CONFIRMATION"), QColor(0x22, 0x26, 0x30), rows);
    const auto expiring = method(3, "external", "Visa", "Work card", "warning", 5);
    // The compact layout leaves its left part to the price, as the confirmation screen shows it.
    auto* compact = new QWidget;
    auto* compactRows = new QVBoxLayout(compact);
    compactRows->setContentsMargins(0, 0, 0, 0);
    compactRows->setSpacing(0);
    auto* compactHeader = ORVColoredPaymentHeaderCell::newPriceAndPaymentHeaderCell();
    compactHeader->hidePriceDetails(false);
    addCell(compactHeader, 33, compact);
    addCell(ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(expiring, false, true),
            55, compact);
    auto* price = new QWidget(compact);
    // The price block is 116 wide from x 16, with 12 points below its two labels.
    price->setGeometry(16, 0, 116, 88);
    auto* priceLines = new QVBoxLayout(price);
    priceLines->setContentsMargins(0, 0, 0, 12);
    priceLines->addWidget(
        testsupport::label(ORVLocalization::sharedLocalization().getStringForKey("total_price"),
                           testsupport::lato(13), Qt::white, price));
    priceLines->addWidget(
        testsupport::label(QStringLiteral("245 kr"), testsupport::lato(24), Qt::white, price));
    addCell(compact, 88, rows);
    auto* wideHeader = ORVColoredPaymentHeaderCell::newPriceAndPaymentHeaderCell();
    // The wide band shows the header with price details hidden. It is followed by rows with an
    // expiring, a failed and the pay-in-car method, an add row and two teasers.
    wideHeader->hidePriceDetails(true);
    addCell(wideHeader, 33, rows);
    addCell(ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(expiring, true, true), 55,
            rows);
    addCell(ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
                method(6, "external", "Visa", "Private", "error"), true, false),
            55, rows);
    addCell(ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
                ORVPaymentType::paymentTypeForPayCash(), true, false),
            55, rows);
    addCell(ORVAddPaymentMethodCell::newAddPaymentMethodCell(), 55, rows);
    // Events are processed after the teaser is added and before the promotion is set.
    auto* teaser = ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell();
    addCell(teaser, 120, rows);
    testsupport::processEvents();
    ORVPromotion promotion;
    promotion.setPromotionId(QStringLiteral("17"));
    // Worked through: the English button text "Travel for %d %@ by card", with amount 199 and
    // currency SEK, is expected to read "Travel for 199 kr by card".
    promotion.setTotalAmount(199);
    promotion.setCurrency(QStringLiteral("SEK"));
    teaser->setPaymentTeaserWithPromotion(promotion);
    auto* plainTeaser = ORVPaymentMethodTeaserCell::newPaymentMethodTeaserCell();
    addCell(plainTeaser, 120, rows);
    testsupport::processEvents();
    // The second teaser takes the no-discount style, then a background in the brand's dark icon
    // color.
    plainTeaser->setPaymentTeaserStyleNoDiscount();
    plainTeaser->setBackgroundColor(LibraryImplementation().primaryIconColorDark());
    testsupport::processEvents();
    // All rows are in, so the scroll content can now be sized.
    fitRows(*shown, rows);
    // The page speaks the passenger's language, and its heading keeps off the edge.
    EXPECT_EQ(teaser->titleButton()->title(), QStringLiteral("Travel for 199 kr by card"));
    EXPECT_EQ(shown->findChild<kit::Label*>(QStringLiteral("heading"))->x(), 16);
    testsupport::saveShot(*shown, profile, QStringLiteral("payment-confirmation-band"));
}

TEST_P(PaymentShotsOnPhones, ExpirySheet) {
    // The expired card is the selection in both sheets: first alongside another card, an errored
    // wallet and pay in car, then with pay in car alone.
    const auto broken = method(1, "external", "Visa", "Work card", "error");
    shootSheet(broken,
               {broken, method(2, "external", "MasterCard", "Private"),
                method(3, "external", "PayPal", QString(), "error"), ORVPaymentType::paymentTypeForPayCash()},
               QStringLiteral("others"));
    shootSheet(broken, {broken, ORVPaymentType::paymentTypeForPayCash()}, QStringLiteral("payincar"));
}

// Names the instances phone and small.
INSTANTIATE_TEST_SUITE_P(Profiles, PaymentShotsOnPhones, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
