/*
 * Drives the modal shown for a selected payment type that carries a warning or error notice. The
 * constructor filters the available types. viewDidLoad binds the layout's outlets, then
 * localizeView and setup fill them, choosing between a list of other payment types and a single
 * pay-in-car panel. Each button, outside tap and row selection passes through beginClosing, which
 * dismisses the modal only once. The weakly held delegate is then told only if it still exists and
 * answers to that method, and an analytics event is sent first.
 */
#include "payments/ORVCardExpireViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "payments/ORVPaymentMethodCell.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableViewCell.h"

#include <algorithm>

namespace {

// Phones whose height is below this show kShortPhoneRows rows of the list instead of kRows;
// tablets always use kRows.
constexpr int kShortPhoneHeight = 568;
constexpr double kShortPhoneRows = 2.5;
constexpr double kRows = 3.5;
const QColor kListGrey = QColor::fromRgbF(239 / 255.0f, 239 / 255.0f, 239 / 255.0f, 1);
const QColor kIconBorderGrey = QColor::fromRgbF(210 / 255.0f, 210 / 255.0f, 210 / 255.0f, 1);

using ORVTexts::text;

// True only when the type has a notification and that notification is at error level; a null type
// counts as not in error.
bool isInError(const ORVPaymentType* paymentType) {
    return paymentType && paymentType->paymentTypeNotification() &&
           paymentType->paymentTypeNotification()->isLevelError();
}

QFont brandFont(ORVBrandFont::Role role, const QWidget* widget) {
    // Keeps the widget's pixel size; a font sized in points reports a pixelSize of -1, and 15 is
    // used in that case.
    const int size = widget->font().pixelSize();
    return ORVBrandFont::font(role, size > 0 ? size : 15);
}

} // namespace

// This overload offers other payment types and hides the cancel description, because the QString()
// passed for it is null.
std::shared_ptr<ORVCardExpireViewController>
ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
    kit::ViewController*, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVPaymentType>& selectedPaymentType, const PaymentTypes& availablePaymentTypes,
    const QString& cancelButtonText) {
    return kit::makeShared<ORVCardExpireViewController>(delegate, selectedPaymentType, availablePaymentTypes,
                                                        true, QString(), cancelButtonText);
}

// This overload has no alternative list, so other types are never offered, while the given cancel
// description is shown.
std::shared_ptr<ORVCardExpireViewController>
ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
    kit::ViewController*, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVPaymentType>& selectedPaymentType, const QString& cancelDescriptionText,
    const QString& cancelButtonText) {
    return kit::makeShared<ORVCardExpireViewController>(delegate, selectedPaymentType, PaymentTypes(), false,
                                                        cancelDescriptionText, cancelButtonText);
}

// A missing list is treated as an empty one, which userOnlyHasPayInCar then reports as pay-in-car
// only.
std::shared_ptr<ORVCardExpireViewController>
ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
    kit::ViewController* presenter, const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVPaymentType>& selectedPaymentType,
    const std::optional<PaymentTypes>& availablePaymentTypes, const QString& cancelButtonText) {
    return newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
        presenter, delegate, selectedPaymentType, availablePaymentTypes.value_or(PaymentTypes()),
        cancelButtonText);
}

ORVCardExpireViewController::ORVCardExpireViewController(
    const std::weak_ptr<ORVCardExpireViewControllerDelegate>& delegate,
    const std::shared_ptr<ORVPaymentType>& selectedPaymentType, const PaymentTypes& availablePaymentTypes,
    bool shouldShowOtherPaymentTypes, const QString& cancelDescriptionText, const QString& cancelButtonText)
    : m_delegate(delegate), m_selectedPaymentType(selectedPaymentType),
      m_cancelDescriptionText(cancelDescriptionText), m_cancelButtonText(cancelButtonText),
      m_shouldShowOtherPaymentTypes(shouldShowOtherPaymentTypes) {
    // The selected type is filtered out here, and m_availablePaymentTypeArrayContainsPayInCar is
    // set through the reference during the same pass.
    m_availablePaymentTypes = paymentTypeArrayWithRemovedSelectedPaymentType(
        availablePaymentTypes, selectedPaymentType.get(), m_availablePaymentTypeArrayContainsPayInCar);
}

ORVCardExpireViewController::PaymentTypes
ORVCardExpireViewController::paymentTypeArrayWithRemovedSelectedPaymentType(const PaymentTypes& paymentTypes,
                                                                            const ORVPaymentType* selected,
                                                                            bool& containsPayInCar) {
    // The cash flag is raised by every non-null entry, including the selected entry and entries in
    // error. Only entries that are neither selected nor in error are kept; for example, [selected
    // card, cash] keeps [cash] and raises the flag. The flag is only ever set, never cleared.
    PaymentTypes kept;
    for (const auto& paymentType : paymentTypes) {
        if (!paymentType) {
            continue;
        }
        if (paymentType->isPayCash()) {
            containsPayInCar = true;
        }
        if (!paymentType->isEqual(selected) && !paymentType->hasPaymentTypeNotificationError()) {
            kept.append(paymentType);
        }
    }
    return kept;
}

bool ORVCardExpireViewController::userOnlyHasPayInCar() const {
    // An empty list, or a single kept entry while cash was seen, counts as pay-in-car only; for
    // example, [cash] gives true, [card] gives false and [card, cash] gives false. A flag raised
    // by a cash entry that was filtered out also makes a single kept card count.
    return m_availablePaymentTypes.isEmpty() ||
           (m_availablePaymentTypes.size() == 1 && m_availablePaymentTypeArrayContainsPayInCar);
}

// Other types are offered only when the factory allowed them and the filtered list is not
// pay-in-car only.
bool ORVCardExpireViewController::offersOtherPaymentTypes() const {
    return m_shouldShowOtherPaymentTypes && !userOnlyHasPayInCar();
}

double ORVCardExpireViewController::numberOfVisibleRows() {
    const kit::DeviceProfile device = kit::DeviceProfile::current();
    if (device.isTablet()) {
        return kRows;
    }
    return device.height < kShortPhoneHeight ? kShortPhoneRows : kRows;
}

void ORVCardExpireViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        // Binding has to come before localizeView and setup, which use these members; both still
        // null-check each one, so an absent layout leaves them untouched.
        loaded->bindOutlets(
            {{"backgroundView", m_backgroundView},
             {"containerView", m_containerView},
             {"titleLabel", m_titleLabel},
             {"titleView", m_titleView},
             {"paymentTypeImageView", m_paymentTypeImageView},
             {"paymentTypeTitleLabel", m_paymentTypeTitleLabel},
             {"paymentTypeDetailLabel", m_paymentTypeDetailLabel},
             {"addNewPaymentTypeButton", m_addNewPaymentTypeButton},
             {"cancelButton", m_cancelButton},
             {"selectOtherPaymentTypeDescriptionLabel", m_selectOtherPaymentTypeDescriptionLabel},
             {"cancelDescriptionLabel", m_cancelDescriptionLabel},
             {"paymentTypeTableView", m_paymentTypeTableView},
             {"paymentMethodTableViewHeightConstraint", m_paymentMethodTableViewHeightConstraint},
             {"spaceBetweenCancelLabelAndButtonConstraint", m_spaceBetweenCancelLabelAndButtonConstraint},
             {"spaceAboveCancelLabelConstraint", m_spaceAboveCancelLabelConstraint},
             {"userOnlyHasPayInCardContainerView", m_userOnlyHasPayInCardContainerView},
             {"userHasMultiplePaymentTypesView", m_userHasMultiplePaymentTypesView}});
    }
    // The screen name depends on the selected type's error state and also serves as the analytics
    // category in sendEvent.
    setScreenName(analyticsScreenName());
    localizeView();
    setup();
    ORVDialogButtons::onTouch(m_addNewPaymentTypeButton, this,
                              [this](QObject* sender) { didTouchAddPaymentTypeButton(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this,
                              [this](QObject* sender) { didTouchPayInCarButton(sender); });
}

QString ORVCardExpireViewController::analyticsScreenName() const {
    return NSString_OrvantaLibrary::stringByFillingPlaceholder(
        QStringLiteral("Kortvarningsvy: %@"),
        isInError(m_selectedPaymentType.get()) ? QStringLiteral("Error") : QStringLiteral("Warning"));
}

void ORVCardExpireViewController::localizeView() {
    if (m_addNewPaymentTypeButton) {
        // Error-level notices offer to replace the card, and any other state offers to add one.
        m_addNewPaymentTypeButton->setTitle(
            isInError(m_selectedPaymentType.get()) ? text("replace_card") : text("payment_method_add_card"),
            kit::Control::Normal);
    }
    if (m_cancelButton) {
        m_cancelButton->setTitle(m_cancelButtonText, kit::Control::Normal);
    }
    // A null description, not merely an empty one, hides the label and zeroes both spacing
    // constraints, which closes the gap around it.
    if (!m_cancelDescriptionText.isNull()) {
        if (m_cancelDescriptionLabel) {
            m_cancelDescriptionLabel->setText(m_cancelDescriptionText);
        }
    } else {
        if (m_cancelDescriptionLabel) {
            m_cancelDescriptionLabel->hide();
        }
        if (m_spaceAboveCancelLabelConstraint) {
            m_spaceAboveCancelLabelConstraint->setConstant(0);
        }
        if (m_spaceBetweenCancelLabelAndButtonConstraint) {
            m_spaceBetweenCancelLabelAndButtonConstraint->setConstant(0);
        }
    }
    if (m_selectOtherPaymentTypeDescriptionLabel) {
        m_selectOtherPaymentTypeDescriptionLabel->setText(text("or_choose_another_payment_type"));
    }
}

void ORVCardExpireViewController::setup() {
    // When both containers exist, exactly one of them is visible.
    const bool offers = offersOtherPaymentTypes();
    if (m_userHasMultiplePaymentTypesView) {
        m_userHasMultiplePaymentTypesView->setVisible(offers);
    }
    if (m_userOnlyHasPayInCardContainerView) {
        m_userOnlyHasPayInCardContainerView->setVisible(!offers);
    }
    if (m_backgroundView) {
        auto* tap =
            new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { didTapOutsideView(); });
        kit::GestureRecognizer::addGestureRecognizer(m_backgroundView, tap);
    }
    if (m_containerView) {
        m_containerView->setCornerRadius(6);
        m_containerView->setClipsToBounds(true);
    }
    // Without a selected type or a notice, the title is empty.
    const auto notice = m_selectedPaymentType ? m_selectedPaymentType->paymentTypeNotification() : nullptr;
    if (m_titleLabel) {
        m_titleLabel->setText(notice ? notice->paymentTypeNotificationTitle() : QString());
    }
    if (m_titleView) {
        // The header uses the error colour for warning-level notices too.
        m_titleView->setBackgroundColor(
            ORVBrandColor::color(&OrvantaLibraryDelegate::alertHeaderBackgroundColorError));
    }
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    if (m_selectedPaymentType) {
        if (m_paymentTypeTitleLabel) {
            m_paymentTypeTitleLabel->setText(m_selectedPaymentType->displayTitle());
            m_paymentTypeTitleLabel->setTextColor(dark);
        }
        if (m_paymentTypeDetailLabel) {
            m_paymentTypeDetailLabel->setText(m_selectedPaymentType->displayDetail());
            m_paymentTypeDetailLabel->setTextColor(dark);
        }
        if (m_paymentTypeImageView) {
            const QImage picture = m_selectedPaymentType->imageForPaymentType();
            m_paymentTypeImageView->setImage(UIImage_OrvantaLibrary::imageOf(picture));
            m_paymentTypeImageView->setBorderColor(kIconBorderGrey);
            m_paymentTypeImageView->setBorderWidth(1);
            m_paymentTypeImageView->setCornerRadius(3);
        }
    }
    if (m_paymentTypeTableView) {
        std::vector<std::shared_ptr<ORVTableViewRow>> rows;
        for (const auto& paymentType : m_availablePaymentTypes) {
            rows.push_back(
                ORVTableViewRow::rowWithCellClass(ORVTableViewCellClass::of<ORVPaymentMethodCell>(),
                                                  static_cast<qint64>(kit::TableViewCell::Style::Subtitle),
                                                  QString(), QVariant::fromValue(paymentType), true));
        }
        m_paymentTypeTableView->sections().addSection(ORVTableViewSection::sectionWithRowsFromArray(rows));
        // The list shows at most numberOfVisibleRows rows. For example, 5 types on a short phone
        // give 2.5 * kRowHeight and 2 types give 2 * kRowHeight; the height is 0 when other types
        // are not offered.
        const double rowsShown =
            std::min(numberOfVisibleRows(), static_cast<double>(m_availablePaymentTypes.size()));
        if (m_paymentMethodTableViewHeightConstraint) {
            m_paymentMethodTableViewHeightConstraint->setConstant(
                offersOtherPaymentTypes() ? rowsShown * kRowHeight : 0);
        }
        m_paymentTypeTableView->setBackgroundColor(kListGrey);
        // shared_from_this requires the controller to be owned by a shared_ptr when setup runs.
        // The aliasing pointers below share that ownership while pointing at the data-source and
        // delegate interfaces.
        auto self = std::static_pointer_cast<ORVCardExpireViewController>(shared_from_this());
        m_paymentTypeTableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
        m_paymentTypeTableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
        m_paymentTypeTableView->reloadData();
    }
    if (m_titleLabel) {
        m_titleLabel->setFont(brandFont(&OrvantaLibraryDelegate::standardBoldFontWithSize, m_titleLabel));
    }
    if (m_paymentTypeTitleLabel) {
        m_paymentTypeTitleLabel->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, 15));
    }
    if (m_paymentTypeDetailLabel) {
        m_paymentTypeDetailLabel->setFont(
            ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 13));
    }
    // Both description labels keep their current pixel size but take the brand's regular font and
    // the dark text colour.
    for (kit::Label* label :
         {m_selectOtherPaymentTypeDescriptionLabel.data(), m_cancelDescriptionLabel.data()}) {
        if (label) {
            label->setFont(brandFont(&OrvantaLibraryDelegate::standardFontWithSize, label));
            label->setTextColor(dark);
        }
    }
}

void ORVCardExpireViewController::removeViewController() {
    dismissViewController(true);
}

bool ORVCardExpireViewController::beginClosing() {
    // Makes closing happen once: any later tap, selection or outside tap gets false and does
    // nothing.
    if (m_closing) {
        return false;
    }
    m_closing = true;
    removeViewController();
    return true;
}

// The current screen name is the event category, and no value is sent.
void ORVCardExpireViewController::sendEvent(const QString& action, const QString& label) const {
    ORVGoogleAnalyticsHelper::sendEventWithCategory(screenName(), action, label, std::nullopt);
}

void ORVCardExpireViewController::didTouchAddPaymentTypeButton(QObject*) {
    // The modal is dismissed before the delegate is looked up, so it closes even when no delegate
    // answers.
    if (!beginClosing()) {
        return;
    }
    const auto delegate = m_delegate.lock();
    if (!delegate || !delegate->respondsToCardExpireMethod(
                         ORVCardExpireViewControllerDelegate::Method::DidTouchAddPaymentTypeButton)) {
        return;
    }
    sendEvent(QStringLiteral("add new payment method"), QString());
    // The selected type is handed over for replacement only when it has an error or a warning
    // notice; otherwise the delegate gets null.
    const bool hasNotice =
        m_selectedPaymentType && (m_selectedPaymentType->hasPaymentTypeNotificationError() ||
                                  m_selectedPaymentType->hasPaymentTypeNotificationWarning());
    delegate->didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        hasNotice ? m_selectedPaymentType : nullptr);
}

void ORVCardExpireViewController::didTouchPayInCarButton(QObject*) {
    if (!beginClosing()) {
        return;
    }
    const auto delegate = m_delegate.lock();
    if (!delegate || !delegate->respondsToCardExpireMethod(
                         ORVCardExpireViewControllerDelegate::Method::DidTouchCancelButton)) {
        return;
    }
    // The text the caller gave (the button itself may show it in capitals).
    const QString& title = m_cancelButtonText;
    // The analytics action and label depend on whether the caller's button text contains either
    // substring, and the match is case-sensitive.
    if (title.contains(QStringLiteral("bil")) || title.contains(QStringLiteral("car"))) {
        sendEvent(QStringLiteral("change"), QStringLiteral("Betala i bil"));
    } else {
        sendEvent(QStringLiteral("cancel"), QString());
    }
    // The selected type is passed as it is, which may be null given the checks elsewhere in this
    // class.
    delegate->didTouchCancelButtonForPaymentType(m_selectedPaymentType);
}

void ORVCardExpireViewController::didTapOutsideView() {
    // Unlike the buttons, this path tells the delegate before closing starts, and only while
    // nothing is closing yet.
    if (m_closing) {
        return;
    }
    const auto delegate = m_delegate.lock();
    if (delegate &&
        delegate->respondsToCardExpireMethod(ORVCardExpireViewControllerDelegate::Method::DidDismiss)) {
        sendEvent(QStringLiteral("cancel"), QString());
        delegate->didDismissExpireViewController();
    }
    beginClosing();
}

kit::TableViewCell*
ORVCardExpireViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) {
    // Cells come from the keyed data source built from the rows in setup. Payment cells are then
    // restyled for this list, and their error and expiry buttons let touches pass through to the
    // row.
    kit::TableViewCell* cell = ORVKeyedTableDataSource::tableViewCellForRowAtIndexPath(tableView, indexPath);
    if (auto* paymentCell = qobject_cast<ORVPaymentMethodCell*>(cell)) {
        paymentCell->setBackgroundColor(kListGrey);
        paymentCell->setCanHaveRightAccessory(false);
        paymentCell->setPaddingX(16);
        paymentCell->setPaymentMethodAcessoryType(ORVPaymentMethodCell::NoAccessory);
        paymentCell->paymentErrorButton()->setAttribute(Qt::WA_TransparentForMouseEvents);
        paymentCell->paymentWillExpireInXDaysButton()->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return cell;
}

// Every row has the fixed kRowHeight that setup also uses for the list height, so the height
// constraint matches the rows.
double ORVCardExpireViewController::tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

void ORVCardExpireViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                           const kit::IndexPath&) {
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVCardExpireViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                   const kit::IndexPath& indexPath) {
    // A row outside the list is ignored without closing the modal.
    if (indexPath.row < 0 || indexPath.row >= m_availablePaymentTypes.size()) {
        return;
    }
    const auto picked = m_availablePaymentTypes.at(indexPath.row);
    if (!beginClosing()) {
        return;
    }
    const auto delegate = m_delegate.lock();
    if (!delegate || !delegate->respondsToCardExpireMethod(
                         ORVCardExpireViewControllerDelegate::Method::DidSelectPaymentType)) {
        return;
    }
    sendEvent(QStringLiteral("change"), picked->displayNameForAnalytics());
    delegate->didSelectPaymentType(picked);
}
