/*
 * Runs the add-or-edit screen for a credit card, on top of the payment-method base controller. On
 * load it builds the table sections according to whether a card is new or stored. A new card
 * starts in a compact state: number, expiry/CVV and an optional scan row. When a card field starts
 * editing, it switches to the full form with the default-payment switch and the save button.
 * m_isShowingSaveButton tracks which of the two states is shown. Card fields report each change
 * through ORVCreditCardTextFieldDelegate, which revalidates and moves focus to the next invalid
 * field. Submitting either tokenizes the card and opens a sign-in/register flow for a user who is
 * not signed in, or registers it directly. m_registering blocks double submission.
 */
#include "payments/ORVCrudCreditCardViewController.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "artwork/icons/ORVBrandColor.h"
#include "artwork/payments/ORVScanCardImage.h"
#include "core/ORVAppUtil.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVPayPalInfoViewController.h"
#include "payments/ORVPaymentManager.h"
#include "payments/ORVPaymentMethodAddedViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVSecondaryActionButton.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/LabelLineSpacing.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/FirstResponder.h"

#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>
#include <utility>

namespace {

using ORVTexts::text;

// Screen names for setScreenName; screenName() is then used as the analytics event category.
// kRegisteredScreenView is sent once registration finishes, and kSucceeded/kFailed are the event
// labels.
const QString kNewCardScreenName = QStringLiteral("Lägg till betalmedel (kreditkort)");
const QString kStoredCardScreenName = QStringLiteral("Redigera betalmedel (kreditkort)");
const QString kRegisteredScreenView = QStringLiteral("iPhone: Kort registrerat (redan inloggad)");
const QString kSucceeded = QStringLiteral("Lyckades");
const QString kFailed = QStringLiteral("Misslyckades");
// Height of the buttons row for a stored card versus a new card. Each is used both for the row and
// for that cell's rounded-corner styling, so the two uses must stay equal.
constexpr double kStoredButtonsHeight = 157;
constexpr double kNewButtonsHeight = 87;
// Gap between the rounded card and the screen edges. It is also the separator's left inset and the
// x of the number cell's mask.
constexpr int kEdgeInset = 16;
constexpr double kTableTopInset = 16;
constexpr double kMaskCornerRadius = 5;
constexpr qreal kDescriptionLineSpacing = 2;

/// Cuts `view` (and what it holds) to `rect`, rounding only its top or only its bottom corners,
/// so that a filled field or button keeps to the rounded card it lies on.
void maskToRectangle(QWidget* view, const QRectF& rect, bool roundTop) {
    if (!view) {
        return;
    }
    QPainterPath rounded;
    rounded.addRoundedRect(rect, kMaskCornerRadius, kMaskCornerRadius);
    // A rounded rectangle is united with a plain rectangle over the other half, which squares off
    // the corners there. Example: a rect 50 high gives half = 25. With roundTop the square half
    // starts 25 down and covers the bottom, so only the top corners stay round. Without roundTop
    // it covers the top half instead.
    const qreal half = rect.height() / 2;
    const QRectF squareHalf(rect.x(), roundTop ? rect.y() + half : rect.y(), rect.width(), half);
    // Widget masks are integer pixel regions, so the rounded path is flattened to a polygon before
    // becoming a QRegion.
    view->setMask(QRegion(rounded.toFillPolygon().toPolygon()).united(QRegion(squareHalf.toRect())));
}

} // namespace

// Edit path: only the payment type goes to the base controller. The title, delegate and
// replace/delete ids are left as they are.
ORVCrudCreditCardViewController::ORVCrudCreditCardViewController(std::shared_ptr<ORVPaymentType> paymentType)
    : ORVCrudPaymentMethodViewController(std::move(paymentType)) {}

// Add path: the flags and ids are kept for later. The replace id is sent with the registration,
// and the delete id is removed after a successful registration. Both ids are also forwarded to the
// wallet page. The broadcast identifier and delegate are stored on the base controller.
ORVCrudCreditCardViewController::ORVCrudCreditCardViewController(
    QString customBroadcastIdentifier, QString title,
    const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate, bool shouldShowPayPalViewController,
    bool shouldShowAddedPaymentViewController, std::optional<qint64> replacePaymentTypeWithId,
    std::optional<qint64> deletePaymentTypeWithIdUponCreation)
    : m_givenTitle(std::move(title)),
      m_shouldShowAddedPaymentViewController(shouldShowAddedPaymentViewController),
      m_shouldShowPayPalViewController(shouldShowPayPalViewController),
      m_paymentTypeToReplaceId(replacePaymentTypeWithId),
      m_paymentTypeToDeleteId(deletePaymentTypeWithIdUponCreation) {
    setCustomBroadcastIdentifier(customBroadcastIdentifier);
    setDelegate(delegate);
}

ORVCrudCreditCardViewController::~ORVCrudCreditCardViewController() = default;

// Maps a flagged payment type to the ids the add flow should act on: a warning means replace it,
// an error means delete it. Both can be set at once, e.g. a type with id 42 carrying both flags
// yields replaceId = deleteId = 42. A null type yields an empty succession.
ORVCrudCreditCardViewController::NoticeSuccession
ORVCrudCreditCardViewController::successionForNoticeOf(const std::shared_ptr<ORVPaymentType>& paymentType) {
    NoticeSuccession succession;
    if (paymentType && paymentType->hasPaymentTypeNotificationWarning()) {
        succession.replaceId = paymentType->paymentId();
    }
    if (paymentType && paymentType->hasPaymentTypeNotificationError()) {
        succession.deleteId = paymentType->paymentId();
    }
    return succession;
}

// Builds the add-path controller through kit::makeShared and returns it already wrapped in a
// navigation controller.
std::shared_ptr<ORVNavigationViewController> ORVCrudCreditCardViewController::
    crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
        const QString& customBroadcastIdentifier, const QString& title,
        const std::weak_ptr<ORVCrudPaymentMethodViewDelegate>& delegate, bool shouldShowPayPalViewController,
        bool shouldShowAddedPaymentViewController, std::optional<qint64> replacePaymentTypeWithId,
        std::optional<qint64> deletePaymentTypeWithIdUponCreation) {
    auto screen = kit::makeShared<ORVCrudCreditCardViewController>(
        customBroadcastIdentifier, title, delegate, shouldShowPayPalViewController,
        shouldShowAddedPaymentViewController, replacePaymentTypeWithId, deletePaymentTypeWithIdUponCreation);
    return ORVNavigationViewController::wrapInNavigationController(screen);
}

// ---- loading ----

void ORVCrudCreditCardViewController::viewDidLoad() {
    ORVCrudPaymentMethodViewController::viewDidLoad();
    setScreenName(isNewCard() ? kNewCardScreenName : kStoredCardScreenName);
    if (tableView()) {
        tableView()->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    }
    if (ORVTextField* name = cardNameTextField()) {
        name->setPlaceholder(text(QStringLiteral("card_name")));
        name->setText(name->text()); // the floating label follows the text given before the placeholder
    }
    if (cardNumberField()) {
        cardNumberField()->setPlaceholder(text(QStringLiteral("card_number_enter")));
        if (kit::Label* top = cardNumberField()->placeholderLabelTop()) {
            top->setText(text(QStringLiteral("card_number")));
        }
    }
    if (cardExpiryField()) {
        cardExpiryField()->setPlaceholder(text(QStringLiteral("card_expiration")));
    }
    if (cardCvvField()) {
        cardCvvField()->setPlaceholder(QStringLiteral("CVV"));
    }
    setupBorderForCvvAndExp();
    // A stored card shows its masked last four digits and fixed star patterns for expiry and CVV.
    // setupTableViewStyling later disables these three fields, so they stay read-only.
    if (!isNewCard()) {
        cardNumberField()->setPaymentType(editedPaymentType());
        cardNumberField()->setText(
            ORVCardNumberTextField::StoredCardMask.arg(editedPaymentType()->lastFour()));
        cardExpiryField()->setText(QStringLiteral("**/**"));
        cardCvvField()->setText(QStringLiteral("***"));
    }
    // Only the number, expiry and CVV fields get this controller as their delegate. Typing in the
    // name field therefore never calls showSaveButton or advances focus.
    const auto self = this->self<ORVCreditCardTextFieldDelegate>();
    for (ORVCreditCardTextField* field : {static_cast<ORVCreditCardTextField*>(cardNumberField()),
                                          static_cast<ORVCreditCardTextField*>(cardExpiryField()),
                                          static_cast<ORVCreditCardTextField*>(cardCvvField())}) {
        if (field) {
            field->setCreditCardTextFieldDelegate(self);
        }
    }
    // Sections must exist before the wallet container or the styling touch the table. The wallet
    // page is only built for a new card when it was asked for; otherwise the switch views are
    // removed.
    buildSections();
    if (m_shouldShowPayPalViewController && isNewCard()) {
        setupPayPalContainerView();
    } else {
        removeSwitchViews();
    }
    localizeView();
    if (scanCardButton()) {
        scanCardButton()->setTitle(text(QStringLiteral("scan_card_title")));
        scanCardButton()->setImage(kit::Image(ORVScanCardImage::imageWithMaxSize(QSizeF(24, 24))),
                                   kit::Control::Normal);
    }
    if (btnAdd()) {
        btnAdd()->setTitle(text(CardSubmitTitleKey));
    }
    for (kit::Label* label : {descriptionTitleLabel(), descriptionBodyLabel()}) {
        if (label) {
            label->setTextColor(
                ORVBrandColor::color(&OrvantaLibraryDelegate::readableAgainstBackgroundColor));
        }
    }
    if (descriptionTitleLabel()) {
        descriptionTitleLabel()->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardBoldFontWithSize, 15));
    }
    if (descriptionBodyLabel()) {
        descriptionBodyLabel()->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 13));
    }
    // The final validateAllInputs passes the initial validity to the base controller before the
    // user types anything.
    setupTableViewStyling();
    if (tableView()) {
        tableView()->reloadData();
    }
    validateAllInputs();
}

// Only a new card gets a title here. A non-empty given title wins over the localized default.
void ORVCrudCreditCardViewController::localizeView() {
    if (!isNewCard()) {
        return;
    }
    setTitle(m_givenTitle.isEmpty() ? text(QStringLiteral("add_payment_types")) : m_givenTitle);
}

// Builds the table sections. A stored card starts in the full state: number, expiry/CVV, name plus
// default switch, then buttons, with m_isShowingSaveButton already true. A new card starts
// compact, with the scan row only if the scanner can read cards. m_scanSection is kept so
// hideSaveButton can put it back later.
void ORVCrudCreditCardViewController::buildSections() {
    ORVTableView* table = tableView();
    if (!table) {
        return;
    }
    m_cardNumberSection = ORVTableViewSection::sectionWithKey(
        CardNumberSectionKey, {ORVTableViewRow::rowWithCellInstance(cardNumberCell(), CellHeight)});
    m_cvvAndExpireDateSection = ORVTableViewSection::sectionWithKey(
        CvvSectionKey, {ORVTableViewRow::rowWithCellInstance(expireDateAndCvvCell(), CellHeight)});
    ORVTableViewSections& sections = table->sections();
    QMarginsF inset = table->contentInset();
    if (!isNewCard()) {
        m_cardSettingsSection = ORVTableViewSection::sectionWithKey(
            CardSettingsSectionKey, {ORVTableViewRow::rowWithCellInstance(cardNameCell(), CellHeight),
                                     ORVTableViewRow::rowWithCellInstance(defaultCardCell(), CellHeight)});
        m_buttonsSection = ORVTableViewSection::sectionWithKey(
            QString(), {ORVTableViewRow::rowWithCellInstance(buttonsCell(), kStoredButtonsHeight)});
        sections.addSection(m_cardNumberSection);
        sections.addSection(m_cvvAndExpireDateSection);
        sections.addSection(m_cardSettingsSection);
        sections.addSection(m_buttonsSection);
        m_isShowingSaveButton = true;
        inset.setTop(kTableTopInset);
    } else {
        sections.addSection(m_cardNumberSection);
        sections.addSection(m_cvvAndExpireDateSection);
        if (kit::CardScanner::shared().canReadCards()) {
            m_scanSection = ORVTableViewSection::sectionWithKey(
                CardScannerSectionKey, {ORVTableViewRow::rowWithCellInstance(scanButtonCell(), CellHeight)});
            sections.addSection(m_scanSection);
        }
        m_isShowingSaveButton = false;
        // With the wallet tabs shown, the table starts below them at tabsTopInset; otherwise it
        // uses the plain 16-point inset.
        inset.setTop(m_shouldShowPayPalViewController ? tabsTopInset() : kTableTopInset);
    }
    table->setContentInset(inset);
    // The first row starts below the inset, not under it.
    table->setContentOffset(QPointF(0, -inset.top()));
}

// The wallet page is a child controller that gets the same delegate, broadcast identifier,
// added-screen flag and replace/delete ids. Its path then ends the same way as the card path.
void ORVCrudCreditCardViewController::setupPayPalContainerView() {
    kit::View* container = payPalContainerView();
    if (!container) {
        return;
    }
    m_payPalInfoViewController = kit::makeShared<ORVPayPalInfoViewController>(
        delegate(), customBroadcastIdentifier(), m_shouldShowAddedPaymentViewController,
        m_paymentTypeToReplaceId, m_paymentTypeToDeleteId);
    addChildViewController(m_payPalInfoViewController);
    QWidget* page = m_payPalInfoViewController->view();
    // The page is made transparent so the container's background shows through. The zero-margin
    // layout makes it fill the container. Its top constraint takes tabsTopInset, matching the card
    // table's inset below the tabs.
    page->setAutoFillBackground(false);
    if (auto* plain = qobject_cast<kit::View*>(page)) {
        plain->setBackgroundColor(Qt::transparent);
        plain->setBackgroundPattern(kit::Image());
    }
    auto* layout = new QVBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    if (kit::LayoutConstraint* top = m_payPalInfoViewController->payPalInfoTopConstraint()) {
        top->setConstant(tabsTopInset());
    }
}

// Draws the divider between the expiry and CVV halves of their shared cell, at half the screen
// width. It is one point less tall than the CVV field, but at least 1.
void ORVCrudCreditCardViewController::setupBorderForCvvAndExp() {
    kit::TableViewCell* cell = expireDateAndCvvCell();
    if (!cell || !cardCvvField()) {
        return;
    }
    auto* line = new kit::View(cell);
    // Half-point thickness on screens with a scale of 2 or more, one point otherwise.
    const qreal width = ORVAppUtil::scale() >= 2 ? 0.5 : 1;
    line->setGeometry(int(ORVAppUtil::screenWidth() / 2), 0, 1, std::max(1, cardCvvField()->height() - 1));
    line->setHairlineThickness(Qt::Horizontal, width);
    line->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::lineColor));
    // The line lets mouse events pass through so taps near the middle still reach the fields.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->show();
}

void ORVCrudCreditCardViewController::setupTableViewStyling() {
    const int width = int(ORVAppUtil::screenWidth());
    if (!isNewCard()) {
        for (ORVCreditCardTextField* field : {static_cast<ORVCreditCardTextField*>(cardNumberField()),
                                              static_cast<ORVCreditCardTextField*>(cardExpiryField()),
                                              static_cast<ORVCreditCardTextField*>(cardCvvField())}) {
            if (field) {
                field->disable();
            }
        }
    }
    ORVTableViewStyler::addRoundedCornersToCell(cardNumberCell(), width, CellHeight, kEdgeInset, true, false,
                                                Qt::white, false);
    for (kit::TableViewCell* cell : {cardNameCell(), expireDateAndCvvCell(), defaultCardCell()}) {
        ORVTableViewStyler::addRoundedCornersToCell(cell, width, CellHeight, kEdgeInset, false, false,
                                                    Qt::white, false);
    }
    // The buttons cell's height follows the same new/stored choice as its table row, so the
    // rounding fits the row.
    ORVTableViewStyler::addRoundedCornersToCell(buttonsCell(), width,
                                                isNewCard() ? kNewButtonsHeight : kStoredButtonsHeight,
                                                kEdgeInset, false, true, Qt::white, false);
    if (scanButtonCell()) {
        ORVTableViewStyler::addRoundedCornersToCell(scanButtonCell(), width, CellHeight, kEdgeInset, false,
                                                    true, Qt::white, false);
    }
    for (kit::TableViewCell* cell :
         {defaultCardCell(), expireDateAndCvvCell(), buttonsCell(), cardNameCell()}) {
        ORVTableViewStyler::addSeparatorWithLeftInset(kEdgeInset, kEdgeInset, cell);
    }
    // The number row and the scan button keep their content inside the card's rounded corners.
    const qreal cardWidth = width - 2 * kEdgeInset;
    maskToRectangle(cardNumberCell(), QRectF(kEdgeInset, 0, cardWidth, CellHeight), true);
    // The scan button's mask starts at x 0 because it is given in the button's own coordinates,
    // not the cell's.
    maskToRectangle(scanCardButton(), QRectF(0, 0, cardWidth, CellHeight), false);
}

void ORVCrudCreditCardViewController::viewWillAppear(bool animated) {
    ORVCrudPaymentMethodViewController::viewWillAppear(animated);
    // For a new card, the partner banner and description are refreshed on every appearance, not
    // just once.
    if (isNewCard()) {
        updatePaymentPartnerBanner();
        setupDescriptionLabel();
    }
    if (const auto navigation = navigationController()) {
        navigation->setNavigationBarHidden(false);
    }
}

// When this screen disappears because something is presented on top of it, the fields are kept so
// they are still there on return. Any other disappearance wipes the card number and CVV.
void ORVCrudCreditCardViewController::viewDidDisappear(bool animated) {
    ORVCrudPaymentMethodViewController::viewDidDisappear(animated);
    if (!presentedViewController()) {
        clearCardSecrets();
    }
}

void ORVCrudCreditCardViewController::updatePaymentPartnerBanner() {
    if (paymentPartnerView() && paymentPartnerView()->isHidden()) {
        paymentPartnerView()->show();
    }
}

// Shows the centred description title and body for a new card.
void ORVCrudCreditCardViewController::setupDescriptionLabel() {
    if (descriptionTitleLabel()) {
        descriptionTitleLabel()->setText(text(QStringLiteral("register_card_description_title")));
        descriptionTitleLabel()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        descriptionTitleLabel()->show();
    }
    if (kit::Label* body = descriptionBodyLabel()) {
        // The attributed body copies the label's current font and colour, set to 13 points in
        // viewDidLoad, so the line spacing of 2 does not lose that styling. Zero lines lets the
        // text wrap freely.
        kit::TextAttributes attributes;
        attributes.font = body->font();
        attributes.foregroundColor = body->textColor();
        kit::AttributedString spaced;
        spaced.append(text(QStringLiteral("register_card_description_body")), attributes);
        kit::setLineSpacing(*body, kDescriptionLineSpacing);
        body->setAttributedText(spaced);
        descriptionBodyLabel()->setNumberOfLines(0);
        descriptionBodyLabel()->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        descriptionBodyLabel()->show();
    }
}

// ---- the form's two states ----

void ORVCrudCreditCardViewController::showSaveButton() {
    // The flag makes repeated calls harmless. It is set before the table check, so the state flips
    // even without a table. The left item becomes back, and closeButtonTouched then collapses the
    // form instead of leaving.
    if (m_isShowingSaveButton) {
        return;
    }
    m_isShowingSaveButton = true;
    setLeftNavigationItemToBack();
    ORVTableView* table = tableView();
    if (!table) {
        return;
    }
    ORVTableViewSections& sections = table->sections();
    // The scan section is removed first, then the default-payment and save sections go right after
    // the CVV section. Example: [number 0, cvv 1, scan 2] becomes [0, 1], so at = 2: default goes
    // to 2 and save to 3.
    const auto insertFormRows = [this, table, &sections] {
        const qint64 scan = sections.indexOfSectionWithKey(CardScannerSectionKey);
        if (scan != ORVNotFound) {
            sections.removeSectionAtIndex(quint64(scan));
            table->deleteSections({int(scan)}, kit::TableRowAnimation::Fade);
        }
        const qint64 cvv = sections.indexOfSectionWithKey(CvvSectionKey);
        const quint64 at = quint64(cvv + 1);
        sections.insertSection(
            ORVTableViewSection::sectionWithKey(
                DefaultPaymentKey, {ORVTableViewRow::rowWithCellInstance(defaultCardCell(), CellHeight)}),
            at);
        sections.insertSection(
            ORVTableViewSection::sectionWithKey(
                SaveButtonKey, {ORVTableViewRow::rowWithCellInstance(buttonsCell(), kNewButtonsHeight)}),
            at + 1);
        table->insertSections({int(at), int(at + 1)}, kit::TableRowAnimation::Top);
    };
    // Once the rows are in place, the field being typed in and ADD CARD show above the number pad.
    QPointer<ORVTableView> shown = table;
    table->performBatchUpdates(insertFormRows, [shown](bool) {
        if (shown) {
            shown->keyboardAvoidance().revealResponder();
        }
    });
    if (isNewCard() && m_shouldShowPayPalViewController) {
        hideSwitchBetweenCardAndPayPalView();
    }
}

// Reverses showSaveButton. Editing ends without forcing, and the left item turns back into
// dismiss.
void ORVCrudCreditCardViewController::hideSaveButton() {
    if (!m_isShowingSaveButton) {
        return;
    }
    m_isShowingSaveButton = false;
    kit::FirstResponder::endEditing(view(), false);
    setLeftNavigationItemToDismiss();
    ORVTableView* table = tableView();
    if (!table) {
        return;
    }
    ORVTableViewSections& sections = table->sections();
    table->beginUpdates();
    // Each index is looked up by key right before removal, so removing the save section does not
    // leave a stale index for the default section. Example: [number, cvv, default 2, save 3]
    // becomes [number, cvv], and scan then returns at index 2.
    for (const QString& key : {SaveButtonKey, DefaultPaymentKey}) {
        const qint64 index = sections.indexOfSectionWithKey(key);
        if (index != ORVNotFound) {
            sections.removeSectionAtIndex(quint64(index));
            table->deleteSections({int(index)}, kit::TableRowAnimation::Top);
        }
    }
    // The scan row comes back only if it was built in buildSections and the scanner can still read
    // cards.
    if (m_scanSection && kit::CardScanner::shared().canReadCards()) {
        const quint64 at = quint64(sections.indexOfSectionWithKey(CvvSectionKey) + 1);
        sections.insertSection(m_scanSection, at);
        table->insertSections({int(at)}, kit::TableRowAnimation::Fade);
    }
    table->endUpdates();
    if (isNewCard() && m_shouldShowPayPalViewController) {
        showSwitchBetweenCardAndPayPalView();
    }
}

void ORVCrudCreditCardViewController::closeButtonTouched(QObject* sender) {
    // For a new card, close first collapses the full form. Only from the compact state, or for a
    // stored card, does it wipe the secrets and leave through the base controller.
    if (isNewCard() && m_isShowingSaveButton) {
        hideSaveButton();
        return;
    }
    clearCardSecrets();
    ORVCrudPaymentMethodViewController::closeButtonTouched(sender);
}

// Runs after the delay set in creditCardTextFieldDidEndEditing. If any of the four fields has
// focus again by then, the form is left alone.
void ORVCrudCreditCardViewController::settleFormOnceNoFieldEdits() {
    for (ORVTextField* field :
         {static_cast<ORVTextField*>(cardNameTextField()), static_cast<ORVTextField*>(cardNumberField()),
          static_cast<ORVTextField*>(cardCvvField()), static_cast<ORVTextField*>(cardExpiryField())}) {
        if (field && field->isFirstResponder()) {
            return;
        }
    }
    // With every field empty the form collapses. Otherwise it stays full and only the wallet tabs
    // come back.
    if (!oneOrMoreTextFieldHasText()) {
        hideSaveButton();
    } else if (isNewCard() && m_shouldShowPayPalViewController) {
        // The form stays as typed, and the wallet page is within reach again.
        showSwitchBetweenCardAndPayPalView();
    }
}

// The name field counts too, so a typed name alone keeps the form expanded.
bool ORVCrudCreditCardViewController::oneOrMoreTextFieldHasText() const {
    for (ORVTextField* field :
         {static_cast<ORVTextField*>(cardNameTextField()), static_cast<ORVTextField*>(cardNumberField()),
          static_cast<ORVTextField*>(cardCvvField()), static_cast<ORVTextField*>(cardExpiryField())}) {
        if (field && !field->isEmpty()) {
            return true;
        }
    }
    return false;
}

// ---- validity and focus ----

bool ORVCrudCreditCardViewController::cardFormValid() const {
    // Only the number, expiry and CVV fields decide validity; the name is optional here. A missing
    // field counts as invalid.
    return cardNumberField() && cardExpiryField() && cardCvvField() && cardNumberField()->valid() &&
           cardExpiryField()->valid() && cardCvvField()->valid();
}

// A stored card is checked by the base controller. For a new card, the alert is tied to the number
// field when there is one.
bool ORVCrudCreditCardViewController::isFormDataValid() {
    if (!isNewCard()) {
        return ORVCrudPaymentMethodViewController::isFormDataValid();
    }
    if (!cardFormValid()) {
        const QString message = text(QStringLiteral("registration_required_card_details"));
        if (cardNumberField()) {
            UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(*cardNumberField(), message,
                                                                  QStringLiteral("OK"));
        } else {
            UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(message, QStringLiteral("OK"));
        }
        return false;
    }
    return true;
}

void ORVCrudCreditCardViewController::validateAllInputs() {
    validateAllInputsWithChildInputsValid(cardFormValid());
}

// The given flag is ignored and recomputed. A stored card always passes true. A new card passes
// true only when the three fields are valid and no request is running. Callers re-run this after
// changing m_registering, so the base controller sees the running request.
void ORVCrudCreditCardViewController::validateAllInputsWithChildInputsValid(bool) {
    ORVCrudPaymentMethodViewController::validateAllInputsWithChildInputsValid(
        !isNewCard() || (cardFormValid() && !m_registering));
}

// Validity is refreshed on every change, but focus only moves once the edited field reports a
// complete entry. The first invalid field, checked in number, expiry, CVV order, gets focus.
// Completing the CVV while the number is invalid therefore jumps back to the number.
void ORVCrudCreditCardViewController::advanceToNextInvalidFieldFrom(ORVCreditCardTextField& field) {
    validateAllInputs();
    if (!field.entryComplete()) {
        return;
    }
    for (ORVCreditCardTextField* next : {static_cast<ORVCreditCardTextField*>(cardNumberField()),
                                         static_cast<ORVCreditCardTextField*>(cardExpiryField()),
                                         static_cast<ORVCreditCardTextField*>(cardCvvField())}) {
        if (next && !next->valid()) {
            next->becomeFirstResponder();
            return;
        }
    }
    // With all three valid, editing is forced to end. This leads to
    // creditCardTextFieldDidEndEditing and the delayed settle check.
    kit::FirstResponder::endEditing(view(), true);
}

void ORVCrudCreditCardViewController::creditCardTextFieldDidChange(ORVCreditCardTextField& field) {
    // Each number change is copied into the CVV field before revalidation, so the CVV field works
    // from the current number.
    if (&field == cardNumberField() && cardCvvField()) {
        cardCvvField()->setCardNumber(cardNumberField()->number());
    }
    advanceToNextInvalidFieldFrom(field);
}

void ORVCrudCreditCardViewController::creditCardTextFieldDidBeginEditing(ORVCreditCardTextField&) {
    showSaveButton();
    // The tabs fold away while the number pad is up, also when the form was already filled in.
    if (isNewCard() && m_shouldShowPayPalViewController) {
        hideSwitchBetweenCardAndPayPalView();
    }
}

void ORVCrudCreditCardViewController::creditCardTextFieldDidEndEditing(ORVCreditCardTextField&) {
    // The decision is delayed so that moving focus from one field to another, which begins editing
    // again, is seen before the form might collapse.
    kit::Scheduler::shared().after(CloseFormCheckSeconds, this, [this] { settleFormOnceNoFieldEdits(); });
}

// ---- adding the card ----

void ORVCrudCreditCardViewController::registerPaymentMethod() {
    // Setting m_registering and then validating disables submitting until a callback clears the
    // flag. The field values are read once, up front.
    if (m_registering) {
        return;
    }
    showProgress(QStringLiteral("card_submit_in_progress"));
    m_registering = true;
    validateAllInputs();
    const QString number = cardNumberField()->number();
    const QString month = cardExpiryField()->expirationMonth();
    const QString year = cardExpiryField()->expirationYear();
    const QString cvv = cardCvvField()->cvv();
    const std::weak_ptr<kit::ViewController> weak = weak_from_this();
    const auto user = ORVUserManager::sharedManager().currentUser();
    // A user who is not signed in, or is anonymous, gets the card tokenized instead of registered.
    // The token is then passed to a sign-in/register flow.
    if (!user || user->isAnonymous()) {
        ORVPaymentManager::sharedInstance().getPaymentTokenWithNumber(
            number, month, year, cvv,
            [this, weak](const ORVPaymentToken& token) {
                // Each callback first checks through the weak pointer that this controller still
                // exists before touching this.
                if (weak.expired()) {
                    return;
                }
                m_registering = false;
                hideProgress(true);
                ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("vault"),
                                                                kSucceeded, std::nullopt);
                didVaultNewCreditCard(token);
            },
            [this, weak](const std::optional<kit::Error>& error) {
                if (weak.expired()) {
                    return;
                }
                m_registering = false;
                hideProgress(true);
                validateAllInputs();
                ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("vault"),
                                                                kFailed, std::nullopt);
                // This failure has no HTTP response, so an empty one goes to the alert and nullopt
                // goes to the CVV check, which then does nothing.
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(kit::HTTPURLResponse(), error);
                clearCvvFocusIfItIsCausingTheError(std::nullopt);
            });
        return;
    }
    ORVPaymentManager::sharedInstance().registerCardWithNumber(
        number, month, year, cvv, QString(), defaultCardSwitch() && defaultCardSwitch()->isOn(),
        customBroadcastIdentifier(), m_paymentTypeToReplaceId,
        [this, weak](const kit::HTTPURLResponse&, const QJsonValue&) {
            if (weak.expired()) {
                return;
            }
            // After a successful registration, the replace id is used up and the secrets are
            // wiped. std::exchange takes the delete id and clears it in one step, so the old type
            // is deleted at most once. m_registering stays true until finishRegistration, after
            // the deletion completes.
            m_paymentTypeToReplaceId.reset();
            clearCardSecrets();
            if (const auto doomed = std::exchange(m_paymentTypeToDeleteId, std::nullopt)) {
                ORVPaymentManager::sharedInstance().deleteCardWithId(*doomed, [this, weak] {
                    if (!weak.expired()) {
                        finishRegistration();
                    }
                });
                return;
            }
            finishRegistration();
        },
        [this, weak](const std::optional<kit::HTTPURLResponse>& response,
                     const std::optional<kit::Error>& error) {
            if (weak.expired()) {
                return;
            }
            m_registering = false;
            hideProgress(true);
            validateAllInputs();
            ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("register"), kFailed,
                                                            std::nullopt);
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(
                response.value_or(kit::HTTPURLResponse()), error);
            clearCvvFocusIfItIsCausingTheError(response);
        });
}

// Single end point of a signed-in registration. It clears the flag and progress and sends
// analytics. It then either pushes the confirmation screen, when asked for and a navigation
// controller exists, or dismisses. Finally it tells the base controller.
void ORVCrudCreditCardViewController::finishRegistration() {
    m_registering = false;
    hideProgress(true);
    ORVGoogleAnalyticsHelper::sendScreenName(kRegisteredScreenView, false);
    ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), QStringLiteral("register"), kSucceeded,
                                                    std::nullopt);
    const auto navigation = navigationController();
    if (m_shouldShowAddedPaymentViewController && navigation) {
        navigation->pushViewController(ORVPaymentMethodAddedViewController::initWithPaymentTypeCreditCard(),
                                       true);
    } else {
        dismissViewController(true);
    }
    didRegisterNewPaymentMethod();
}

void ORVCrudCreditCardViewController::didVaultNewCreditCard(const ORVPaymentToken& token) {
    // The card lives on as the processor's token; the form no longer needs its secrets.
    clearCardSecrets();
    // The sign-in flow receives the token, the default-switch state, the delegate, the broadcast
    // identifier and the added-screen flag. It is presented modally on top of this screen.
    const auto container = ORVSignInOrRegisterViewController::
        signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
            token, defaultCardSwitch() && defaultCardSwitch()->isOn(), delegate(),
            customBroadcastIdentifier(), true, m_shouldShowAddedPaymentViewController);
    presentViewController(container, true);
}

void ORVCrudCreditCardViewController::clearCardSecrets() {
    // A stored card's fields hold masked placeholders that must stay, so only a new card is wiped.
    // Only number and CVV are cleared; the expiry and name are kept.
    if (!isNewCard()) {
        return;
    }
    for (ORVCreditCardTextField* field : {static_cast<ORVCreditCardTextField*>(cardNumberField()),
                                          static_cast<ORVCreditCardTextField*>(cardCvvField())}) {
        if (field && !field->text().isEmpty()) {
            field->setText(QString());
        }
    }
}

// Revalidating after the CVV is emptied disables submitting again.
void ORVCrudCreditCardViewController::clearAndFocusTheCvvField() {
    if (cardCvvField()) {
        cardCvvField()->setText(QString());
        cardCvvField()->becomeFirstResponder();
    }
    validateAllInputs();
}

void ORVCrudCreditCardViewController::clearCvvFocusIfItIsCausingTheError(
    const std::optional<kit::HTTPURLResponse>& response) {
    // The warning is read straight from the reply: building the message helper again would
    // repeat what the connection alert's helper already did.
    if (response && ORVErrorMessageHelper::warningStringFromResponse(*response) == InvalidCvvWarning) {
        clearAndFocusTheCvvField();
    }
}

// The account was created or signed in, but the card failed. The alert title is the server's error
// message, and the body says which of the two still succeeded. The CVV check then runs on the same
// response.
void ORVCrudCreditCardViewController::userDidRegisterButPaymentMethodFailedWithResponse(
    const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error, bool didSignIn) {
    const ORVErrorMessageHelper helper =
        ORVErrorMessageHelper::errorMessageHelperForResponse(response, error);
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
        helper.message(),
        text(didSignIn ? QStringLiteral("but_did_successfully_sign_in")
                       : QStringLiteral("but_did_successfully_register")),
        text(QStringLiteral("ok")));
    clearCvvFocusIfItIsCausingTheError(response);
}

// ---- scanning ----

void ORVCrudCreditCardViewController::scanCard(QObject*) {
    kit::CardScanOptions options;
    // The scanner gets the app's current locale and this controller as its delegate.
    options.languageOrLocale = ORVLocalization::sharedLocalization().currentLocale();
    kit::CardScanner::shared().presentScanner(*this, self<kit::CardScannerDelegate>(), options);
}

void ORVCrudCreditCardViewController::cardScannerDidCancel() {
    kit::CardScanner::shared().dismissScanner(true);
}

void ORVCrudCreditCardViewController::cardScannerDidScan(const kit::ScannedCard& card) {
    // The form is expanded first so the full rows exist before fields are filled. editingDidEnd
    // after each setText lets the field settle the scanned value as if typed.
    showSaveButton();
    if (!card.cardNumber.isEmpty() && cardNumberField()) {
        cardNumberField()->setText(card.cardNumber);
        cardNumberField()->editingDidEnd();
    }
    if (!card.cvv.isEmpty() && cardCvvField()) {
        cardCvvField()->setText(card.cvv);
        cardCvvField()->editingDidEnd();
    }
    // The expiry is filled only when the scanner returned both month and year. year % 100 keeps
    // two digits: month 7 with a year ending in 34 gives "7/34".
    const bool dated = card.expiryMonth != 0 && card.expiryYear != 0;
    if (dated && cardExpiryField()) {
        cardExpiryField()->setText(QStringLiteral("%1/%2").arg(card.expiryMonth).arg(card.expiryYear % 100));
        cardExpiryField()->editingDidEnd();
    }
    kit::CardScanner::shared().dismissScanner(true);
    // Submitting starts by itself only when number, CVV and expiry were all scanned. Partial scans
    // leave the rest to the user.
    if (!card.cardNumber.isEmpty() && !card.cvv.isEmpty() && dated) {
        didPressAddPaymentMethod(nullptr);
    }
}
