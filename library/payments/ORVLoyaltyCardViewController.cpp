/*
 * Runs the passenger's loyalty-discount screen in one of three layouts, chosen by application: two
 * small card pictures that can be enlarged, one large rotated card, or a text panel. Outlets are
 * looked up by name and may be absent, so every step checks them first. Each appearance redraws
 * the discount without animation and then fetches it again from the service, redrawing with a flip
 * when the fetch succeeds. Codes come from the table's text row or from an alert, go through
 * redeemDiscount, and a success triggers another fetch. In the multi-card layout,
 * m_isShowingSmallCard, m_smallCardsAtRest and the saved small frames track where the cards are
 * between taps and animations.
 */
#include "payments/ORVLoyaltyCardViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/InfinitePagingView.h"
#include "payments/ORVLoyaltyCardInformationViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/forms/ORVRecruitmentFormViewController.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/ViewTag.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/text/ORVTableViewCellWithTextField.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/Bundle.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/transitions/FlipTransition.h"

#include <QLayout>
#include <QLineEdit>
#include <QResizeEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

const QString kScreenName = QStringLiteral("Tessercard");
const QString kCodeCategory = QStringLiteral("Rabattkod");
const QString kNotEligibleWarning = QStringLiteral("not-eligible-for-discount");
// Labels tagged up to this value belong to the no-discount text; tags from 100 to 199 are never
// changed by setLabelsByTag.
constexpr int kNoDiscountTagLimit = 99;
// Labels tagged from here upwards are the discount text, shown only when a discount exists and the
// caller asks for this group.
constexpr int kDiscountTagStart = 200;
constexpr double kHeaderPadding = 10;
/// The room above the table's header: the top margin of the discount and information pages.
constexpr int kTableTopInset = 40;
// The code alert is built with Cancel and one OK title, and alertViewDidDismissWithButtonIndex
// treats index 1 as OK.
constexpr int kCodeAlertButtonOK = 1;
// The multi-card layout: two small cards side by side under the top, the info button in the
// top right corner.
constexpr int kSmallCardsSideMargin = 24;
constexpr int kSmallCardsGap = 15;
constexpr int kSmallCardsTop = 60;
constexpr int kSmallCardHeight = 100;
constexpr int kInfoButtonMargin = 16;
constexpr int kInfoButtonSide = 36;

using ORVTexts::text;

/// The application's own text for `key`, else the key itself.
QString applicationText(const QString& key) {
    // An empty lookup falls back to the key, so a missing entry still gives a readable button
    // title.
    const QString value = kit::Bundle::mainBundle().localizedString(key);
    return value.isEmpty() ? key : value;
}

// Null both when nobody is signed in and when the user has no discount, and every caller treats
// the two cases alike.
std::shared_ptr<ORVDiscountInformation> currentDiscount() {
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    return user ? user->discountInformation() : nullptr;
}

/// The service writes line breaks in descriptions as a backslash and an "n"; nothing else of
/// the text is read as markup.
QString withLineBreaks(QString description) {
    return description.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

/// The card pictures of the maker's two sibling brands, by discount level.
struct CardPictures {
    const char* identifier;
    const char* duSmall;
    const char* duLarge;
    const char* velmoSmall;
    const char* velmoLarge;
};

// Looked up by the discount's identifier; an identifier outside this table makes the multi-card
// layout show its no-discount panel.
constexpr std::array<CardPictures, 3> kMultiCardPictures = {{
    {"avtal1", "tessercard-small-silver.png", "tessercard-large-silver.png", "tessercard-small-avtal10.png",
     "tessercard-large-avtal10.png"},
    {"avtal2", "tessercard-small-gold.png", "tessercard-large-gold.png", "tessercard-small-avtal20.png",
     "tessercard-large-avtal20.png"},
    {"Taxa 70", "tessercard-small-sterngard-dunst.png", "tessercard-large-sterngard-dunst.png",
     "tessercard-small-sterngard-velmo.png", "tessercard-large-sterngard-velmo.png"},
}};

struct SingleCardPicture {
    bool dunstave;
    const char* identifier;
    const char* picture;
};

// Each entry applies to one application only, through the flag, so the same identifier can lead to
// different pictures in the two apps.
constexpr std::array<SingleCardPicture, 6> kSingleCardPictures = {{
    {true, "silver", "tessercard-large-silver.png"},
    {true, "plus", "tessercard-large-gold.png"},
    {true, "Taxa 70", "tessercard-large-sterngard.png"},
    {false, "avtal10", "tessercard-large-avtal10.png"},
    {false, "avtal20", "tessercard-large-avtal20.png"},
    {false, "Taxa 70", "tessercard-large-sterngard.png"},
}};

// The returned pointer is into the constant table, so it stays valid for the whole run; it is null
// when no identifier matches exactly.
const CardPictures* multiCardPictures(const QString& identifier) {
    for (const CardPictures& pictures : kMultiCardPictures) {
        if (identifier == QLatin1String(pictures.identifier)) {
            return &pictures;
        }
    }
    return nullptr;
}

/// A picture of the application's bundle by its file name; none when it is missing.
QImage applicationPicture(const char* fileName) {
    QString name = QString::fromLatin1(fileName);
    // Every name in the tables ends in a four-character extension, and the image is looked up by
    // the base name alone.
    name.chop(4); // ".png"
    return kit::Image::named(name, kit::Bundle::mainBundle()).bitmap();
}

using UIImage_OrvantaLibrary::imageOf;

template <class T> T* optionalOutlet(kit::LoadedLayout* layout, const char* name) {
    // A null layout, a missing name, or an object of another type all give null, which the callers
    // treat as an absent outlet.
    return layout ? qobject_cast<T*>(layout->findObject(QString::fromLatin1(name))) : nullptr;
}

void sendEvent(const QString& category, const QString& action, const QString& label = QString()) {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(category, action, label, std::nullopt);
}

} // namespace

std::shared_ptr<ORVNavigationViewController>
ORVLoyaltyCardViewController::viewControllerWrappedInNavigationController() {
    return ORVNavigationViewController::wrapInNavigationController(
        viewController<ORVLoyaltyCardViewController>());
}

// The choice follows the same application order as displayDiscountCard, with the multi-card check
// first, so the loaded layout and the display path always agree.
QString ORVLoyaltyCardViewController::layoutName() const {
    if (ORVAppUtil::isOrvantaApp()) {
        return MultiCardLayoutName;
    }
    if (ORVAppUtil::isDunstaveApp() || ORVAppUtil::isVelmoraApp()) {
        return SingleCardLayoutName;
    }
    return CardLessLayoutName;
}

// ---- loading and appearing ----

void ORVLoyaltyCardViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(kScreenName);
    // Outlets must be bound before setupTable and the display, because both read them and do
    // nothing when they are null.
    bindLayout();
    // The filter catches resizes of the root view so the table header is measured again when the
    // width changes.
    view()->installEventFilter(this);
    // The flag is false for the single-card and cardless layouts; orvantaViewDidLoad sets it to
    // true for the multi-card layout.
    m_isShowingSmallCard = false;
    setupTable();
    displayDiscountCard(false);
    // Storing the locale here lets viewWillAppear relocalize only after the language has actually
    // changed.
    m_lastKnownLocale = ORVLocalization::sharedLocalization().currentLocale();
    localizeView();
    colorizeView();
    if (ORVAppUtil::isOrvantaApp()) {
        orvantaViewDidLoad();
    }
    const auto brand = OrvantaLibrary::delegate();
    // In light apps, the recruitment button stays hidden, and localizeView and colorizeView only
    // restyle it.
    if (m_openRecruitmentForm && brand && brand->isLightApp()) {
        m_openRecruitmentForm->hide();
    }
}

void ORVLoyaltyCardViewController::bindLayout() {
    kit::LoadedLayout* loaded = layout();
    // Each layout holds the outlets its kind needs; the others stay none.
    m_tableView = optionalOutlet<ORVTableView>(loaded, "tableView");
    m_tableHeaderView = optionalOutlet<kit::View>(loaded, "tableHeaderView");
    m_tableFooterView = optionalOutlet<kit::View>(loaded, "tableFooterView");
    m_headerLabel = optionalOutlet<kit::Label>(loaded, "headerLabel");
    m_bodyTextView = optionalOutlet<kit::Label>(loaded, "bodyTextView");
    m_enterCodeButton = optionalOutlet<kit::Button>(loaded, "enterCodeButton");
    m_openRecruitmentForm = optionalOutlet<kit::Button>(loaded, "openRecruitmentForm");
    m_infoButton = optionalOutlet<kit::Button>(loaded, "infoButton");
    m_noDiscountView = optionalOutlet<kit::View>(loaded, "noDiscountView");
    m_activeDiscountView = optionalOutlet<kit::View>(loaded, "activeDiscountView");
    m_discountHeaderLabel = optionalOutlet<kit::Label>(loaded, "discountHeaderLabel");
    m_discountBodyLabel = optionalOutlet<kit::Label>(loaded, "discountBodyLabel");
    m_discountLevelLabel = optionalOutlet<kit::Label>(loaded, "discountLevelLabel");
    m_enterNewCodeButton = optionalOutlet<kit::Button>(loaded, "enterNewCodeButton");
    m_backgroundView = optionalOutlet<kit::View>(loaded, "backgroundView");
    m_discountCardImage = optionalOutlet<kit::ImageView>(loaded, "discountCardImage");
    m_duCardImageView = optionalOutlet<kit::ImageView>(loaded, "duCardImageView");
    m_velmoCardImageView = optionalOutlet<kit::ImageView>(loaded, "velmoCardImageView");

    ORVDialogButtons::onTouch(m_enterCodeButton, this, [this](QObject* sender) { submitCode(sender); });
    ORVDialogButtons::onTouch(m_enterNewCodeButton, this, [this](QObject* sender) { openCodeInput(sender); });
    // The info button opens the information page (see resetCodeView) rather than resetting
    // anything on this screen.
    ORVDialogButtons::onTouch(m_infoButton, this, [this](QObject* sender) { resetCodeView(sender); });
    ORVDialogButtons::onTouch(m_openRecruitmentForm, this,
                              [this](QObject* sender) { openRecruitmentForm(sender); });
}

void ORVLoyaltyCardViewController::setupTable() {
    if (!m_tableView) {
        return;
    }
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setBackgroundView(nullptr);
    m_tableView->setContentInset(QMarginsF(0, kTableTopInset, 0, 0));
    // The page rests below the inset from the start: left at the top of its content, the first
    // change of insets (the keyboard's) would bring it down to its rest under the passenger's
    // finger.
    m_tableView->setContentOffset(QPointF(0, -kTableTopInset));
    // Confirm stays above the keyboard with the code being typed.
    m_tableView->keyboardAvoidance().setCompanion(m_enterCodeButton);
    // The cell is as wide as the screen, and its placeholder is the localized prompt for a code.
    m_codeTextCell = ORVTableViewCellWithTextField::cellWithTextFieldWithWidth(
        static_cast<int>(ORVAppUtil::screenWidth()), {}, text(QStringLiteral("enter_code")));
    if (m_codeTextCell && m_codeTextCell->textField()) {
        m_codeTextCell->textField()->setAutocapitalizationType(
            kit::TextInputTraits::AutocapitalizationType::None);
    }
    m_tableView->sections().addSection(
        ORVTableViewSection::sectionWithRows({ORVTableViewRow::rowWithCellInstance(m_codeTextCell)}));
    // shared_from_this needs the controller to be owned by a shared_ptr. The aliasing constructors
    // let the table hold this object as its data source and delegate while sharing that ownership.
    auto self = std::static_pointer_cast<ORVLoyaltyCardViewController>(shared_from_this());
    m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
}

void ORVLoyaltyCardViewController::viewWillAppear(bool animated) {
    ORVBackgroundViewController::viewWillAppear(animated);
    // Redrawing before the fetch shows the stored discount at once; viewDidAppear then asks the
    // service for a fresh one.
    displayDiscountCard(false);
    const QString language = ORVLocalization::sharedLocalization().currentLocale();
    if (language != m_lastKnownLocale) {
        m_lastKnownLocale = language;
        localizeView();
        colorizeView();
    }
}

// The fetch starts only after the screen is on display, so a success can flip the panels visibly.
void ORVLoyaltyCardViewController::viewDidAppear(bool animated) {
    ORVBackgroundViewController::viewDidAppear(animated);
    updateDiscount();
}

// ---- texts and colours ----

void ORVLoyaltyCardViewController::localizeView() {
    // One application titles the screen as a contract, and all others title it as a campaign.
    setTitle(text(ORVAppUtil::isBrisvaneApp() ? ORVTextKeys::MenuContract : ORVTextKeys::MenuCampaign));
    setLeftNavigationItemToDismiss();
    if (m_enterCodeButton) {
        m_enterCodeButton->setTitle(text(QStringLiteral("confirm")), kit::Control::Normal);
    }
    if (m_openRecruitmentForm) {
        m_openRecruitmentForm->setTitle(text(QStringLiteral("booking_created_register_button_recruitment")),
                                        kit::Control::Normal);
    }
    if (m_headerLabel) {
        m_headerLabel->setText(text(QStringLiteral("bv_card_header")));
    }
    if (m_bodyTextView) {
        m_bodyTextView->setText(text(QStringLiteral("bv_card_body")));
        m_bodyTextView->setTextColor(Qt::white);
        m_bodyTextView->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
        m_bodyTextView->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // The header is refitted after its texts change, because its height comes from the measured
    // text.
    fitTableHeader();
    if (m_enterNewCodeButton) {
        m_enterNewCodeButton->setTitle(text(QStringLiteral("enter_new_code")), kit::Control::Normal);
    }
}

// The header's texts are measured at the width they get in the table's header, so a title on
// two lines keeps its room; a new width of the screen measures them again.
void ORVLoyaltyCardViewController::fitTableHeader() {
    if (m_headerLabel) {
        // Each label is fixed to the height its text needs at the header's inner width, so a
        // two-line title keeps both lines.
        m_headerLabel->setFixedHeight(m_headerLabel->heightForWidth(headerTextWidth()));
    }
    if (m_bodyTextView) {
        m_bodyTextView->setFixedHeight(m_bodyTextView->heightForWidth(headerTextWidth()));
    }
    if (m_tableHeaderView && m_tableView) {
        const int header = m_headerLabel ? m_headerLabel->height() : 0;
        const int body = m_bodyTextView ? m_bodyTextView->height() : 0;
        // For example, a 24 px header and a 60 px body give a table header 94 px tall, including
        // the 10 px padding.
        m_tableHeaderView->setFixedHeight(static_cast<int>(body + header + kHeaderPadding));
        // The header view is set again so the table picks up its new height, then the data is
        // reloaded to lay out the rows under it.
        m_tableView->setTableHeaderView(m_tableHeaderView);
        if (m_tableFooterView) {
            m_tableView->setTableFooterView(m_tableFooterView);
        }
        m_tableView->reloadData();
    }
}

void ORVLoyaltyCardViewController::colorizeView() {
    const QColor readable = ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor);
    if (m_headerLabel) {
        m_headerLabel->setTextColor(readable);
    }
    if (m_bodyTextView) {
        m_bodyTextView->setTextColor(readable);
    }
    if (m_openRecruitmentForm) {
        m_openRecruitmentForm->setTitleColor(readable, kit::Control::Normal);
    }
}

// ---- showing the discount ----

void ORVLoyaltyCardViewController::displayDiscountCard(bool animated) {
    // The same application order as layoutName decides which display path runs.
    if (ORVAppUtil::isOrvantaApp()) {
        orvantaDisplayDiscountCard(animated);
    } else if (ORVAppUtil::isDunstaveApp() || ORVAppUtil::isVelmoraApp()) {
        singleCardDisplayDiscountCard(animated);
    } else {
        cardlessDisplayDiscountCard(animated);
    }
}

void ORVLoyaltyCardViewController::showDiscount(bool discount, bool animated) {
    // A true discount flag brings in the active panel and sends away the no-discount panel; a
    // false flag does the reverse.
    kit::View* leaving = discount ? m_noDiscountView : m_activeDiscountView;
    kit::View* coming = discount ? m_activeDiscountView : m_noDiscountView;
    // Nothing happens without a panel to bring in, or when that panel is already visible and the
    // other is hidden or absent. This keeps repeated redraws from flipping.
    if (!coming || (coming->isVisibleTo(view()) && (!leaving || leaving->isHidden()))) {
        return;
    }
    // Guarded pointers let the swap skip a panel that is deleted before the transition calls it.
    const auto swap = [leaving = QPointer<kit::View>(leaving), coming = QPointer<kit::View>(coming)] {
        if (leaving) {
            leaving->hide();
        }
        if (coming) {
            coming->show();
        }
    };
    QWidget* container = coming->parentWidget();
    // Without a parent to flip, or while the screen is not on display, the panels are swapped at
    // once.
    if (!animated || !container || !view()->isVisible()) {
        swap();
        return;
    }
    // Showing a discount flips in from the right, and hiding it flips in from the left.
    kit::FlipTransition::transitionWithView(container,
                                            discount ? kit::FlipTransition::Direction::FromRight
                                                     : kit::FlipTransition::Direction::FromLeft,
                                            kFlipSeconds, kit::AnimationCurve::EaseInOut, swap);
}

void ORVLoyaltyCardViewController::setLabelsByTag(bool hasDiscount, bool withUpperGroup) {
    // Only the root view's direct child labels are looked at; labels nested in the panels keep
    // their own state.
    for (kit::Label* label : view()->findChildren<kit::Label*>(Qt::FindDirectChildrenOnly)) {
        const int tag = ViewTag::tag(label);
        if (tag <= kNoDiscountTagLimit) {
            label->setHidden(hasDiscount);
        } else if (withUpperGroup && tag >= kDiscountTagStart) {
            label->setHidden(!hasDiscount);
        }
    }
}

void ORVLoyaltyCardViewController::cardlessDisplayDiscountCard(bool animated) {
    const std::shared_ptr<ORVDiscountInformation> discount = currentDiscount();
    // The tagged labels follow the discount even when no panel content is filled in.
    setLabelsByTag(discount != nullptr, false);
    if (!discount) {
        showDiscount(false, animated);
        return;
    }
    if (m_discountHeaderLabel) {
        m_discountHeaderLabel->setText(text(QStringLiteral("your_discount_code")));
    }
    if (m_discountLevelLabel) {
        m_discountLevelLabel->setText(discount->name());
    }
    if (m_discountBodyLabel) {
        m_discountBodyLabel->setText(withLineBreaks(discount->description()));
        // The layout keeps the level label, the button and the panel's end below the body, so
        // they move with its height.
        const double needed = m_discountBodyLabel->heightForWidth(discountBodyWidth());
        // The height is capped at kBodyHeightLimit and rounded up to whole pixels; for example, a
        // body needing 143.2 px under the cap gets 144.
        m_discountBodyLabel->setFixedHeight(static_cast<int>(std::ceil(std::min(needed, kBodyHeightLimit))));
    }
    if (m_backgroundView && m_backgroundView->layout()) {
        // The layout is activated now so the views placed below the body move before the panel is
        // flipped in.
        m_backgroundView->layout()->activate();
    }
    showDiscount(true, animated);
}

void ORVLoyaltyCardViewController::singleCardDisplayDiscountCard(bool animated) {
    const std::shared_ptr<ORVDiscountInformation> discount = currentDiscount();
    setLabelsByTag(discount != nullptr, true);
    const bool dunstave = ORVAppUtil::isDunstaveApp();
    const char* picture = nullptr;
    if (discount) {
        // The loop does not stop at a match, so the last entry that matches both the application
        // and the identifier wins.
        for (const SingleCardPicture& entry : kSingleCardPictures) {
            if (entry.dunstave == dunstave && discount->identifier() == QLatin1String(entry.identifier)) {
                picture = entry.picture;
            }
        }
    }
    // A discount with no picture for this application also shows the no-discount panel.
    if (!picture) {
        showDiscount(false, animated);
        return;
    }
    if (m_discountCardImage) {
        m_discountCardImage->setImage(imageOf(applicationPicture(picture)));
        // The card is turned a quarter turn and centred, the same pose the multi-card layout gives
        // an enlarged card.
        m_discountCardImage->setRotation(-90);
        m_discountCardImage->setGeometry(largeCardFrame());
    }
    showDiscount(true, animated);
}

// The body's width once laid out: the screen's width less the margins around it, so the
// height is right even before the first layout pass.
int ORVLoyaltyCardViewController::discountBodyWidth() {
    // The margins of both containers are subtracted; for example, a 375 px view with margins of
    // 16+16 and 20+20 gives 303 px. The result never falls below 0.
    int width = view()->width();
    for (QWidget* around :
         {static_cast<QWidget*>(m_activeDiscountView), static_cast<QWidget*>(m_backgroundView)}) {
        if (around && around->layout()) {
            const QMargins margins = around->layout()->contentsMargins();
            width -= margins.left() + margins.right();
        }
    }
    return std::max(width, 0);
}

int ORVLoyaltyCardViewController::headerTextWidth() {
    int width = view()->width();
    if (m_tableHeaderView && m_tableHeaderView->layout()) {
        const QMargins margins = m_tableHeaderView->layout()->contentsMargins();
        width -= margins.left() + margins.right();
    }
    return std::max(width, 0);
}

QRect ORVLoyaltyCardViewController::largeCardFrame() {
    // The card is centred and its offsets are cut to whole pixels; for example, a view 11 px wider
    // than the card puts the card's left edge at 5.
    const int top = static_cast<int>(std::trunc((view()->height() - kLargeCardHeight) / 2.0));
    const int left = static_cast<int>(std::trunc((view()->width() - kLargeCardWidth) / 2.0));
    return QRect(left, top, kLargeCardWidth, kLargeCardHeight);
}

// ---- the multi-card layout ----

void ORVLoyaltyCardViewController::orvantaViewDidLoad() {
    // The multi-card layout starts with both small cards showing.
    m_isShowingSmallCard = true;
    if (m_activeDiscountView) {
        // Resizes of the active panel re-place the small cards and the info button; eventFilter
        // handles them.
        m_activeDiscountView->installEventFilter(this);
    }
    placeCardsForWidth();
    const auto tapOn = [this](kit::ImageView* card, void (ORVLoyaltyCardViewController::*action)(QObject*)) {
        if (!card) {
            return;
        }
        // The picture views are made to receive mouse input so that their tap recognizers fire.
        card->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        // The recognizer is parented to this controller, and the card passed to the action is only
        // the sender, which the toggle actions ignore.
        auto* tap =
            new kit::TapGestureRecognizer(this, [this, action, card = QPointer<kit::ImageView>(card)](
                                                    kit::GestureRecognizer&) { (this->*action)(card); });
        kit::GestureRecognizer::addGestureRecognizer(card, tap);
    };
    tapOn(m_duCardImageView, &ORVLoyaltyCardViewController::toggleDuDiscountCardAction);
    tapOn(m_velmoCardImageView, &ORVLoyaltyCardViewController::toggleVelmoDiscountCardAction);
}

bool ORVLoyaltyCardViewController::eventFilter(QObject* watched, QEvent* event) {
    // Only the root view's width counts for the header, since its heights depend on width alone.
    if (event->type() == QEvent::Resize && watched == m_activeDiscountView) {
        placeCardsForWidth();
    } else if (event->type() == QEvent::Resize && isViewLoaded() && watched == view() &&
               static_cast<QResizeEvent*>(event)->oldSize().width() != view()->width()) {
        fitTableHeader();
    }
    return ORVBackgroundViewController::eventFilter(watched, event);
}

void ORVLoyaltyCardViewController::placeCardsForWidth() {
    if (!m_activeDiscountView) {
        return;
    }
    const int width = m_activeDiscountView->width();
    // For example, a 375 px panel gives cards (375 - 48 - 15) / 2 = 156 px wide, at x 24 and x
    // 195, which leaves the 15 px gap between them.
    const int cardWidth = std::max(0, (width - 2 * kSmallCardsSideMargin - kSmallCardsGap) / 2);
    const QRect du(kSmallCardsSideMargin, kSmallCardsTop, cardWidth, kSmallCardHeight);
    const QRect velmo(width - kSmallCardsSideMargin - cardWidth, kSmallCardsTop, cardWidth, kSmallCardHeight);
    // Enlarged or on their way, the cards keep moving; the places they return to follow the width.
    m_duSmallImageRect = du;
    m_velmoSmallImageRect = velmo;
    if (m_isShowingSmallCard && m_smallCardsAtRest) {
        if (m_duCardImageView) {
            m_duCardImageView->setGeometry(du);
        }
        if (m_velmoCardImageView) {
            m_velmoCardImageView->setGeometry(velmo);
        }
    }
    if (m_infoButton) {
        // The info button sits 16 px in from the top right corner; in a 375 px panel it lands at x
        // 323.
        m_infoButton->setGeometry(width - kInfoButtonMargin - kInfoButtonSide, kInfoButtonMargin,
                                  kInfoButtonSide, kInfoButtonSide);
    }
}

QImage ORVLoyaltyCardViewController::discountImageForDu(bool large) const {
    const auto discount = currentDiscount();
    const CardPictures* pictures = discount ? multiCardPictures(discount->identifier()) : nullptr;
    // Without a discount, or with an identifier missing from the table, the result is an empty
    // image.
    return pictures ? applicationPicture(large ? pictures->duLarge : pictures->duSmall) : QImage();
}

QImage ORVLoyaltyCardViewController::discountImageForVelmo(bool large) const {
    const auto discount = currentDiscount();
    const CardPictures* pictures = discount ? multiCardPictures(discount->identifier()) : nullptr;
    return pictures ? applicationPicture(large ? pictures->velmoLarge : pictures->velmoSmall) : QImage();
}

void ORVLoyaltyCardViewController::orvantaDisplayDiscountCard(bool animated) {
    if (m_duCardImageView) {
        m_duCardImageView->setImage(imageOf(discountImageForDu(false)));
    }
    if (m_velmoCardImageView) {
        m_velmoCardImageView->setImage(imageOf(discountImageForVelmo(false)));
    }
    const auto discount = currentDiscount();
    // The discount panel appears only when the discount's identifier has pictures in the
    // multi-card table.
    showDiscount(discount && multiCardPictures(discount->identifier()), animated);
}

void ORVLoyaltyCardViewController::toggleDuDiscountCardAction(QObject*) {
    toggleDiscountCards(m_duCardImageView);
}

void ORVLoyaltyCardViewController::toggleVelmoDiscountCardAction(QObject*) {
    toggleDiscountCards(m_velmoCardImageView);
}

void ORVLoyaltyCardViewController::toggleDiscountCards(kit::ImageView* tappedCard) {
    if (!m_duCardImageView || !m_velmoCardImageView || !tappedCard) {
        return;
    }
    const bool velmoraTapped = tappedCard == m_velmoCardImageView;
    kit::ImageView* other = velmoraTapped ? m_duCardImageView.data() : m_velmoCardImageView.data();
    // Shrinking from the paging view: the pages are deleted, and the card that was not tapped goes
    // back unturned to its small place, under its siblings. It then has almost nothing left to
    // animate.
    if (!m_isShowingSmallCard) {
        delete m_cardsScrollView.data();
        other->setRotation(0);
        other->setGeometry(velmoraTapped ? m_duSmallImageRect : m_velmoSmallImageRect);
        other->lower();
    }
    // Pictures and visibility change at once; the frames and the turn move over 0.4 s.
    std::vector<kit::AnimatedChange> changes;
    const bool enlarging = m_isShowingSmallCard;
    if (enlarging) {
        // A card tapped again while shrinking is on its way back: its place is the one kept.
        if (m_smallCardsAtRest) {
            m_duSmallImageRect = m_duCardImageView->geometry();
            m_velmoSmallImageRect = m_velmoCardImageView->geometry();
        }
        const QRect large = largeCardFrame();
        m_velmoCardImageView->setImage(imageOf(discountImageForVelmo(true)));
        m_duCardImageView->setImage(imageOf(discountImageForDu(true)));
        // Both cards grow to the large frame, with one 2 px lower than the other, but only the
        // tapped card is visible.
        changes = {kit::AnimatedChange::rotation(m_velmoCardImageView, -90),
                   kit::AnimatedChange::frame(m_velmoCardImageView, large.translated(0, 2)),
                   kit::AnimatedChange::rotation(m_duCardImageView, -90),
                   kit::AnimatedChange::frame(m_duCardImageView, large)};
        if (m_infoButton) {
            m_infoButton->show();
        }
        m_duCardImageView->setHidden(velmoraTapped);
        m_velmoCardImageView->setHidden(!velmoraTapped);
    } else {
        m_duCardImageView->setImage(imageOf(discountImageForDu(false)));
        m_velmoCardImageView->setImage(imageOf(discountImageForVelmo(false)));
        // Both cards turn back to upright and return to the saved small frames, and both are
        // shown.
        changes = {kit::AnimatedChange::rotation(m_duCardImageView, 0),
                   kit::AnimatedChange::frame(m_duCardImageView, m_duSmallImageRect),
                   kit::AnimatedChange::rotation(m_velmoCardImageView, 0),
                   kit::AnimatedChange::frame(m_velmoCardImageView, m_velmoSmallImageRect)};
        if (m_infoButton) {
            m_infoButton->hide();
        }
        m_duCardImageView->show();
        m_velmoCardImageView->show();
    }
    // The flag flips at once, so a tap during the animation reverses it from wherever the cards
    // are.
    m_isShowingSmallCard = !m_isShowingSmallCard;
    m_smallCardsAtRest = false;
    kit::AnimationOptions options;
    options.duration = kCardSizeSeconds;
    QPointer<ORVLoyaltyCardViewController> self(this);
    // enlarging and velmoraTapped are captured by value, because the members have already changed
    // by the time the animation ends.
    const auto arrived = [self, velmoraTapped, enlarging](bool finished) {
        // A card tapped again on its way takes the frames over; only the last change goes on.
        if (!finished || !self) {
            return;
        }
        if (!enlarging) {
            // Only a shrink that finishes lets placeCardsForWidth move the cards again.
            self->m_smallCardsAtRest = true;
        }
        // A visible info button marks a finished enlargement. Without an info button, the enlarged
        // card stays as it is, with no paging view.
        if (!self->m_infoButton || self->m_infoButton->isHidden()) {
            return;
        }
        // The animated cards are hidden because the paging view takes their place with its own
        // copies of the large pictures.
        self->m_duCardImageView->hide();
        self->m_velmoCardImageView->hide();
        self->showLargeCardScrollView(velmoraTapped);
    };
    kit::Animator::shared().animate(options, std::move(changes), arrived);
}

void ORVLoyaltyCardViewController::showLargeCardScrollView(bool velmoraFirst) {
    if (!m_activeDiscountView) {
        return;
    }
    // The paging view is a child of the active panel and covers the root view's area; the guarded
    // member lets the next shrink delete it.
    m_cardsScrollView = new InfinitePagingView(view()->rect(), m_activeDiscountView);
    if (m_infoButton) {
        // Stacking the paging view under the info button keeps the button on top and tappable.
        m_cardsScrollView->stackUnder(m_infoButton);
    }
    m_cardsScrollView->show();
    const auto page = [this](bool velmora) {
        auto* card =
            new kit::ImageView(imageOf(velmora ? discountImageForVelmo(true) : discountImageForDu(true)));
        card->resize(kLargeCardWidth, kLargeCardHeight);
        card->setRotation(-90);
        card->setContentMode(kit::ImageView::ContentMode::AspectFit);
        // Tapping any page shrinks the cards through the same toggle as tapping the small
        // pictures.
        auto* tap = new kit::TapGestureRecognizer(this, [this, velmora](kit::GestureRecognizer&) {
            if (velmora) {
                toggleVelmoDiscountCardAction(nullptr);
            } else {
                toggleDuDiscountCardAction(nullptr);
            }
        });
        kit::GestureRecognizer::addGestureRecognizer(card, tap);
        return card;
    };
    for (int index = 0; index < 4; ++index) {
        // Even indices hold the first brand: velmoraFirst true gives V, D, V, D, and false gives
        // D, V, D, V.
        m_cardsScrollView->addPageView(page((index % 2 == 0) == velmoraFirst));
    }
}

// ---- fetching and redeeming ----

void ORVLoyaltyCardViewController::updateDiscount() {
    // Without a signed-in user, nothing is fetched and the screen keeps what it shows.
    if (!ORVUserManager::sharedManager().currentUser()) {
        return;
    }
    QPointer<ORVLoyaltyCardViewController> self(this);
    OrvantaAPIClient::sharedClient().fetchDiscountInformationWithSuccess(
        [self](kit::HTTPRequestOperation&, const QJsonValue&) {
            if (self) {
                // The success redraws from the current user's discount, and the response body is
                // not read here.
                self->displayDiscountCard(true);
            }
        },
        [self](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (self) {
                // Connection failures are reported only while the screen still exists.
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            }
        });
}

void ORVLoyaltyCardViewController::redeemDiscount(const QString& code) {
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(view(), true);
    hud->setLabelText(text(QStringLiteral("verifying_code")));
    // The HUD removes itself when hidden, so each hide below also disposes of it.
    hud->setRemoveFromSuperViewOnHide(true);
    QPointer<ORVLoyaltyCardViewController> self(this);
    QPointer<kit::ProgressHUD> overlay(hud);
    // The code may be personal or shared in confidence, so the events carry no label.
    OrvantaAPIClient::sharedClient().redeemDiscountWithCode(
        code,
        [self, overlay] {
            // The overlay is hidden even when the screen is gone, so that it never stays up.
            if (overlay) {
                overlay->hide(true);
            }
            if (!self) {
                return;
            }
            sendEvent(kCodeCategory, QStringLiteral("success"));
            // A new fetch makes the redeemed discount show on the cards.
            self->updateDiscount();
            if (ORVAppDelegate* delegate = ORVAppDelegate::sharedAppDelegate()) {
                delegate->checkIfNewSwipeGuideNeedsToBePresented();
            }
        },
        [self, overlay](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (overlay) {
                overlay->hide(true);
            }
            if (!self) {
                return;
            }
            const int status = operation.response().statusCode();
            const QString warning = operation.response().valueForHTTPHeaderField(QStringLiteral("Warning"));
            // A 406 status means the code was wrong. A 400 status means not eligible only when the
            // Warning header matches exactly; every other failure gets the general connection
            // alert.
            if (status == 406) {
                sendEvent(kCodeCategory, QStringLiteral("incorrect"));
                UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(
                    text(QStringLiteral("incorrect_discount_code")), QStringLiteral("OK"));
            } else if (status == 400 && warning == kNotEligibleWarning) {
                sendEvent(kCodeCategory, QStringLiteral("not_eligible_for_discount"));
                UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(
                    text(QStringLiteral("not_eligible_for_discount")), QStringLiteral("OK"));
            } else {
                sendEvent(kCodeCategory, QStringLiteral("error_unknown"));
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            }
        });
}

void ORVLoyaltyCardViewController::submitCode(QObject*) {
    ORVTextField* field = m_codeTextCell ? m_codeTextCell->textField() : nullptr;
    // A missing field or an empty code is ignored without a message.
    if (!field || field->text().isEmpty()) {
        return;
    }
    // The keyboard is put away before the HUD covers the screen.
    field->resignFirstResponder();
    redeemDiscount(field->text());
}

void ORVLoyaltyCardViewController::openCodeInput(QObject*) {
    // The information page is dismissed first, since it calls this method from its own button.
    if (presentedViewController()) {
        dismissViewController(true);
    }
    sendEvent(kCodeCategory, QStringLiteral("button_press"), QStringLiteral("Ange kod"));
    auto self = std::static_pointer_cast<ORVLoyaltyCardViewController>(shared_from_this());
    // The controller is the alert's delegate through an aliasing pointer that shares its
    // ownership; the button titles come from the application's own texts.
    auto alert = kit::makeShared<kit::AlertView>(text(QStringLiteral("enter_discount_code")), QString(),
                                                 std::shared_ptr<kit::AlertViewDelegate>(self, this),
                                                 applicationText(QStringLiteral("Cancel")),
                                                 QStringList{applicationText(QStringLiteral("OK"))});
    UIAlertView_OrvantaLibrary::addTextField(*alert);
    alert->show();
}

void ORVLoyaltyCardViewController::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView,
                                                                      int buttonIndex) {
    // Any index but OK, the Cancel button included, is recorded as an abort.
    if (buttonIndex != kCodeAlertButtonOK) {
        sendEvent(QStringLiteral("Ange rabattkod"), QStringLiteral("abort"));
        return;
    }
    const QString code = UIAlertView_OrvantaLibrary::textFieldText(alertView);
    // An OK with an empty code is ignored without a message.
    if (!code.isEmpty()) {
        redeemDiscount(code);
    }
}

void ORVLoyaltyCardViewController::resetCodeView(QObject*) {
    auto self = std::static_pointer_cast<ORVLoyaltyCardViewController>(shared_from_this());
    // The page gets this screen as a weak delegate, so its button can come back to openCodeInput.
    presentViewController(
        ORVLoyaltyCardInformationViewController::viewControllerWrappedInNavigationControllerWithDelegate(
            self),
        true);
}

void ORVLoyaltyCardViewController::openRecruitmentForm(QObject*) {
    presentViewController(ORVRecruitmentFormViewController::viewControllerWrappedInNavigationController(),
                          true);
}

// ---- the table of the code row ----

double ORVLoyaltyCardViewController::tableViewHeightForRowAtIndexPath(kit::TableView&,
                                                                      const kit::IndexPath&) {
    // Every row gets the same fixed height, and the table holds only the one row with the code
    // field.
    return kRowHeight;
}
