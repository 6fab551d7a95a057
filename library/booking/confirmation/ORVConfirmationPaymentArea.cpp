/*
 * Runs the payment strip at the foot of the confirmation screen. It is a one-section table drawn
 * bottom-up. When closed, it shows the order's chosen method under a price-and-payment header.
 * When open, it adds the passenger's other methods and an add row, behind a cover over the screen
 * and the navigation bar. A tap on the closed strip slides the price view away and inserts rows
 * (openPaymentMethodSelectionAndFadeOutRestAnimated, then openPaymentMethodSelection). A choice
 * writes the order's payment type and removes rows, fades notices and slides the price view back
 * (close, fade, finish). m_isolated and m_touchable are shared by every step and gate taps during
 * animations. The add, PayPal and card-expiry flows report back through the methods at the end,
 * which refresh the order and rebuild the closed strip; the weak delegate is asked for layout and
 * screen updates throughout.
 */
#include "booking/confirmation/ORVConfirmationPaymentArea.h"

#include "account/ORVSignInOrRegisterViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVPromotion.h"
#include "booking/ORVTravelInformation.h"
#include "booking/confirmation/ORVConfirmationPaymentAreaDelegate.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAddress.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLenientJson.h"
#include "core/ORVPaymentType.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "payments/ORVAddPaymentMethodCell.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableRowAnimation.h"

#include <cmath>
#include <utility>

namespace {

using ORVTexts::text;

using ORVCurrentUser::currentUser;

/// A payment-method id handed on with a notification: a whole number of any sign (pay in car is
/// 0), or a text of one (blanks and a sign allowed); a fraction, or a double of 9e15 or more, is
/// none.
constexpr ORVLenientJson::WholeNumberRules kPaymentIdRules{
    .text = ORVLenientJson::NumberText::Integer, .cutsFractions = false, .limit = 9.0e15};

} // namespace

// The area is a child of the presenter in the QObject tree, so it goes away with the presenter.
// The delegate is held weakly, so the area never keeps the screen alive.
ORVConfirmationPaymentArea::ORVConfirmationPaymentArea(
    std::shared_ptr<ORVOrderInformation> orderInformation, kit::ViewController& presenter,
    std::weak_ptr<ORVConfirmationPaymentAreaDelegate> delegate)
    : QObject(&presenter), m_orderInformation(std::move(orderInformation)), m_presenter(&presenter),
      m_delegate(std::move(delegate)) {}

// The navigation-bar cover lies on the navigation controller's view, which outlives the area.
ORVConfirmationPaymentArea::~ORVConfirmationPaymentArea() {
    delete m_isolationNavigationBarBackgroundView.data();
}

void ORVConfirmationPaymentArea::bindViews(kit::LoadedLayout& layout) {
    // The names must match those in the layout. Until this runs, every outlet stays null and the
    // methods below skip the work that needs those views.
    layout.bindOutlets({{"bottomTableView", m_tableView},
                        {"bottomArea", m_view},
                        {"bottomTableViewHeightConstraint", m_heightConstraint},
                        {"priceContainerView", m_priceContainerView},
                        {"isolationBackgroundView", m_isolationBackgroundView},
                        {"isolationViewCloseImage", m_isolationViewCloseImage},
                        {"isolationViewCloseLabel", m_isolationViewCloseLabel}});
}

ORVPaymentPaypalControllerAdapter* ORVConfirmationPaymentArea::payPalController() {
    // The adapter is created on first use only. It is parented to the area so Qt deletes it along
    // with the area, and it reports to the area's own delegate, viewed as a PayPal delegate.
    if (!m_payPalController) {
        m_payPalController = new ORVPaymentPaypalControllerAdapter();
        m_payPalController->setParent(this);
        m_payPalController->setDelegate(std::weak_ptr<ORVPaymentPaypalControllerAdapterDelegate>(delegate()));
    }
    return m_payPalController;
}

bool ORVConfirmationPaymentArea::isInNavigationStack() const {
    // Asynchronous callbacks check this before they notify the screen or pop it, since the screen
    // may have left the stack meanwhile.
    return m_presenter && m_presenter->navigationController() != nullptr;
}

// ============================================================================================
// the list as a table
// ============================================================================================

kit::IndexPath ORVConfirmationPaymentArea::modelIndexPath(const kit::IndexPath& indexPath) const {
    // The rows are stored in the reverse of their shown order. Row r of a section with n rows maps
    // to n-1-r; for example, with n = 5, 0↔4, 1↔3 and 2 stays 2.
    const auto section = m_tableView
                             ? m_tableView->sections().sectionAtIndex(static_cast<quint64>(indexPath.section))
                             : nullptr;
    const int rows = section ? static_cast<int>(section->rows().count()) : 0;
    // The mapping is its own inverse, so this one function converts in both directions. With no
    // table or section, n counts as 0 and the result is negative.
    return kit::IndexPath::forRow(rows - 1 - indexPath.row, indexPath.section);
}

kit::IndexPath ORVConfirmationPaymentArea::displayIndexPath(const kit::IndexPath& indexPath) const {
    // This is the same mirror as modelIndexPath, used where a model path has to become a display
    // path.
    return modelIndexPath(indexPath);
}

void ORVConfirmationPaymentArea::didSelectRowAtIndexPath(const kit::IndexPath& indexPath) {
    if (!m_tableView) {
        return;
    }
    // The incoming path is a display path. Everything after this line works with the model path.
    const kit::IndexPath path = modelIndexPath(indexPath);
    const auto row = m_tableView->sections().rowAtIndexPath(path);
    if (!row) {
        return;
    }
    kit::TableViewCell* cell = row->cellInstance();
    // Any coloured method cell, chosen or not, goes through the same path, which opens the list or
    // picks that method.
    if (qobject_cast<ORVColoredPaymentMethodCell*>(cell)) {
        didSelectPaymentMethodRowAtIndexPath(path, true);
        return;
    }
    // A tap on the header while the strip is closed flashes the method cell under it and opens the
    // list through model row 0, which is the method row in the closed two-row section. While the
    // list is open, a header tap only deselects.
    if (cell && cell == m_headerCell.data()) {
        if (!m_isolated) {
            if (ORVColoredPaymentMethodCell* method = firstPaymentMethodCell()) {
                method->setSelected(true);
                method->setSelected(false, true);
            }
            didSelectPaymentMethodRowAtIndexPath(kit::IndexPath::forRow(0, path.section), true);
        }
        m_tableView->deselectRow(indexPath, true);
        return;
    }
    m_tableView->deselectRow(indexPath, true);
    // The add row starts the add flow with no method to replace or delete.
    if (qobject_cast<ORVAddPaymentMethodCell*>(cell)) {
        presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(nullptr);
        m_tableView->deselectRow(indexPath, false);
    }
}

// While the strip is closed, the header and the chosen method behave as one control: pressing
// either highlights the other. Nothing is mirrored while the list is open.
void ORVConfirmationPaymentArea::highlightRowChanged(const kit::IndexPath& indexPath, bool highlighted) {
    if (!m_tableView || m_isolated) {
        return;
    }
    const auto row = m_tableView->sections().rowAtIndexPath(modelIndexPath(indexPath));
    kit::TableViewCell* touched = row ? row->cellInstance() : nullptr;
    kit::TableViewCell* partner = nullptr;
    if (touched && touched == m_headerCell.data()) {
        partner = firstPaymentMethodCell();
    } else if (qobject_cast<ORVColoredPaymentMethodCell*>(touched)) {
        partner = m_headerCell;
    }
    if (partner) {
        partner->setHighlighted(highlighted);
    }
}

// ============================================================================================
// the closed area and the open list
// ============================================================================================

bool ORVConfirmationPaymentArea::isSelectedPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) const {
    // With no type set on the order, only the pay-cash type counts as chosen, so pay in car is
    // what an empty selection means.
    if (!paymentType) {
        return false;
    }
    const auto selected = m_orderInformation->paymentType();
    return selected ? paymentType->isEqual(selected.get()) : paymentType->isPayCash();
}

// Scans in model order, which starts at the bottom of the screen. It returns the first coloured
// cell, subclasses included because of qobject_cast, that holds the chosen type or holds no type
// at all.
ORVColoredPaymentMethodCell* ORVConfirmationPaymentArea::firstPaymentMethodCell() const {
    if (!m_tableView) {
        return nullptr;
    }
    const auto section = m_tableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return nullptr;
    }
    for (const auto& row : section->rows()) {
        if (auto* cell = qobject_cast<ORVColoredPaymentMethodCell*>(row->cellInstance())) {
            if (isSelectedPaymentType(cell->paymentType()) || !cell->paymentType()) {
                return cell;
            }
        }
    }
    return nullptr;
}

// Returns a model row index. Only cells of exactly the ORVColoredPaymentMethodCell class count,
// because the meta-objects are compared directly, and a cell with no type stands for pay cash.
std::optional<int>
ORVConfirmationPaymentArea::rowHoldingPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) const {
    if (!m_tableView || !paymentType) {
        return std::nullopt;
    }
    const auto section = m_tableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return std::nullopt;
    }
    for (quint64 index = 0; index < section->rows().count(); ++index) {
        kit::TableViewCell* cell = section->rows().rowAtIndex(index)->cellInstance();
        if (!cell || cell->metaObject() != &ORVColoredPaymentMethodCell::staticMetaObject) {
            continue;
        }
        const auto held = static_cast<ORVColoredPaymentMethodCell*>(cell)->paymentType();
        if ((held && held->isEqual(paymentType.get())) || (!held && paymentType->isPayCash())) {
            return static_cast<int>(index);
        }
    }
    return std::nullopt;
}

// Prepending reverses the model order, so the list comes back in shown order from top to bottom.
QList<kit::TableViewCell*> ORVConfirmationPaymentArea::paymentCellsFromTheTop() const {
    QList<kit::TableViewCell*> cells;
    if (!m_tableView) {
        return cells;
    }
    if (const auto section = m_tableView->sections().sectionWithKey(SectionPayment)) {
        for (const auto& row : section->rows()) {
            cells.prepend(row->cellInstance());
        }
    }
    return cells;
}

void ORVConfirmationPaymentArea::setTouchable(bool touchable) {
    // m_touchable also gates taps on the covers through closeOnCoverTap. The table itself stops
    // taking mouse events while this is false.
    m_touchable = touchable;
    if (m_tableView) {
        m_tableView->setAttribute(Qt::WA_TransparentForMouseEvents, !touchable);
    }
}

// Rebuilds the closed strip from scratch. Model row 0 is the chosen method and row 1 the header,
// so the header is shown on top. The strip is touchable only when fixed prices are enabled;
// otherwise the method cell's expand image is hidden too.
void ORVConfirmationPaymentArea::setupBottomTableView() {
    if (!m_tableView) {
        return;
    }
    const bool fixed = ORVClientConfigManager::sharedManager().fixedPriceIsEnabled();
    setTouchable(fixed);
    m_headerCell = ORVColoredPaymentHeaderCell::newPriceAndPaymentHeaderCell();
    auto& sections = m_tableView->sections();
    sections.removeAllSections();
    const auto promotion = m_orderInformation->getPaymentTypePromotionIfExists();
    // The discount flag is worked out for the order's current type, so the method cell can show
    // whether that type's promotion applies.
    const bool discount =
        promotion && promotion->paymentTypeIsValidForPromotion(m_orderInformation->paymentType().get());
    ORVColoredPaymentMethodCell* methodCell =
        ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
            m_orderInformation->paymentType(), false, discount);
    if (methodCell) {
        methodCell->hidePriceDetails(false);
        if (!fixed) {
            methodCell->hideExpandImageView(true);
        }
    }
    if (m_headerCell) {
        m_headerCell->hidePriceDetails(false);
    }
    auto section =
        ORVTableViewSection::sectionWithKey(SectionPayment, std::vector<ORVTableViewSection::Row>{});
    if (methodCell) {
        section->rows().addRow(ORVTableViewRow::rowWithCellInstance(methodCell, kPaymentMethodRowHeight));
    }
    if (m_headerCell) {
        section->rows().addRow(
            ORVTableViewRow::rowWithKey(RowPaymentMethodHeader, m_headerCell, kPaymentHeaderRowHeight));
    }
    sections.addSection(section);
    m_tableView->setBackgroundColor(Qt::transparent);
    m_tableView->setTableFooterView(new QWidget());
    m_tableView->reloadData();
    // Everything lands at once: the closed height, the covers dropped without a fade if the list
    // was open, and the price view back at margin 0.
    setHeight(kClosedHeight, false);
    if (m_isolated) {
        removeIsolationFromBottomTableViewAnimated(false);
    }
    setPriceContainerViewLeftMargin(0, false);
}

// Without animation, the delegate lays out at once. With animation, it lays out only when the
// change ends. The QPointer covers an area destroyed before then.
void ORVConfirmationPaymentArea::setHeight(double height, bool animated) {
    if (!m_heightConstraint) {
        return;
    }
    if (!animated) {
        m_heightConstraint->setConstant(height);
        if (const auto screen = delegate()) {
            screen->paymentAreaNeedsLayout();
        }
        return;
    }
    kit::AnimationOptions options;
    options.duration = kAnimationSeconds;
    QPointer<ORVConfirmationPaymentArea> area = this;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::constant(m_heightConstraint, height)},
                                    [area](bool) {
                                        const auto screen = area ? area->delegate() : nullptr;
                                        if (screen) {
                                            screen->paymentAreaNeedsLayout();
                                        }
                                    });
}

double ORVConfirmationPaymentArea::openHeight(int otherMethods) const {
    // There is room for the other methods plus two more method-height rows and the header. For
    // example, 3 others give 5 method rows and a header. The result is capped at the delegate's
    // maximum, and is uncapped when there is no delegate.
    const double wanted = (otherMethods + 2) * kPaymentMethodRowHeight + kPaymentHeaderRowHeight;
    const auto screen = delegate();
    return screen ? std::min(wanted, screen->paymentAreaMaximumHeight()) : wanted;
}

void ORVConfirmationPaymentArea::setPriceContainerViewLeftMargin(double margin, bool animated,
                                                                 std::function<void()> completion) {
    // The margin is stored before any early return, so a later layoutOverlays uses it even when
    // the views are bound afterwards. The completion still runs, so any chained step goes on.
    m_priceContainerViewLeftMargin = margin;
    if (!m_priceContainerView || !m_view) {
        if (completion) {
            completion();
        }
        return;
    }
    if (!animated) {
        // At once, and where the area stands now: a slide still under way would otherwise land
        // later on the frame it set out for, at the foot of the open list below the screen.
        kit::Animator::shared().cancel(m_priceContainerView, "geometry");
        layoutOverlays();
        if (completion) {
            completion();
        }
        return;
    }
    // Only the x position changes; the width and height stay those of the current frame.
    QRect frame = m_priceContainerView->geometry();
    frame.moveLeft(static_cast<int>(margin));
    kit::AnimationOptions options;
    options.duration = kAnimationSeconds;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(m_priceContainerView, frame)},
                                    [completion = std::move(completion)](bool) {
                                        if (completion) {
                                            completion();
                                        }
                                    });
}

void ORVConfirmationPaymentArea::setPriceDetailsHidden(bool hidden) {
    // Both halves of the closed strip, the chosen method cell and the header, show or hide their
    // price details together.
    if (ORVColoredPaymentMethodCell* cell = firstPaymentMethodCell()) {
        cell->hidePriceDetails(hidden);
    }
    if (m_headerCell) {
        m_headerCell->hidePriceDetails(hidden);
    }
}

// The price view sits over the left end of the closed area; the cover lies over the whole
// screen under the area.
void ORVConfirmationPaymentArea::layoutOverlays() {
    if (m_priceContainerView && m_view) {
        // Its width is the layout's (a width constraint); its height the closed area's.
        const int height = static_cast<int>(kClosedHeight);
        // y is the area's height minus the closed height, which pins the view to the bottom edge.
        // x is the stored margin, which is negative while the view is slid out.
        m_priceContainerView->setGeometry(static_cast<int>(m_priceContainerViewLeftMargin),
                                          m_view->height() - height, m_priceContainerView->width(), height);
        m_priceContainerView->raise();
    }
    // The cover fills the presenter's view and is stacked right under the area, so the area stays
    // above it and can still be touched.
    if (m_isolationBackgroundView && m_view && m_presenter) {
        const QWidget* screen = m_presenter->view();
        m_isolationBackgroundView->setGeometry(0, 0, screen->width(), screen->height());
        m_isolationBackgroundView->stackUnder(m_view);
    }
}

void ORVConfirmationPaymentArea::closeOnCoverTap() {
    // Taps on a cover are ignored while the strip is untouchable, which is the case during the
    // open and close animations.
    if (m_touchable) {
        removeIsolationAndClosePaymentMethodSelectionAnimated(true);
    }
}

void ORVConfirmationPaymentArea::setupIsolationBackgroundView() {
    // The cover starts hidden and fully transparent; isolateBottomTableViewAnimated shows it. Both
    // covers close the list on a tap.
    if (!m_isolationBackgroundView) {
        return;
    }
    m_isolationBackgroundView->hide();
    m_isolationBackgroundView->setAlpha(0);
    if (m_isolationViewCloseLabel) {
        m_isolationViewCloseLabel->setText(text("close").toUpper());
    }
    if (m_isolationViewCloseImage) {
        m_isolationViewCloseImage->hide();
    }
    kit::GestureRecognizer::addGestureRecognizer(
        m_isolationBackgroundView,
        new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { closeOnCoverTap(); }));
}

// m_isolated is set before anything else, so removeIsolationFromBottomTableViewAnimated's
// completion sees the change. The navigation-bar cover is made once, on the navigation
// controller's view, because the presenter's view does not reach over the bar. It copies the main
// cover's colour, or uses translucent black when there is no main cover.
void ORVConfirmationPaymentArea::isolateBottomTableViewAnimated(bool animated) {
    m_isolated = true;
    const auto navigation = m_presenter ? m_presenter->navigationController() : nullptr;
    if (!m_isolationNavigationBarBackgroundView && navigation && navigation->view()) {
        m_isolationNavigationBarBackgroundView = new kit::View(navigation->view());
        m_isolationNavigationBarBackgroundView->setBackgroundColor(
            m_isolationBackgroundView ? m_isolationBackgroundView->backgroundColor() : QColor(0, 0, 0, 180));
        kit::GestureRecognizer::addGestureRecognizer(
            m_isolationNavigationBarBackgroundView,
            new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { closeOnCoverTap(); }));
    }
    std::vector<kit::AnimatedChange> changes;
    if (m_isolationNavigationBarBackgroundView && navigation && navigation->view()) {
        // It is reattached on every call because removeIsolationFromBottomTableViewAnimated
        // detaches it. raise keeps it above the bar.
        m_isolationNavigationBarBackgroundView->setParent(navigation->view());
        m_isolationNavigationBarBackgroundView->setGeometry(0, 0, navigation->view()->width(),
                                                            static_cast<int>(kNavigationBarCoverHeight));
        m_isolationNavigationBarBackgroundView->show();
        m_isolationNavigationBarBackgroundView->raise();
        // Only an animated call starts the cover from alpha 0. Otherwise it keeps its current
        // alpha, and the zero-length change below takes it to 1.
        if (animated) {
            m_isolationNavigationBarBackgroundView->setAlpha(0);
        }
        changes.push_back(kit::AnimatedChange::alpha(m_isolationNavigationBarBackgroundView, 1));
    }
    if (m_isolationBackgroundView) {
        if (animated) {
            m_isolationBackgroundView->setAlpha(0);
        }
        m_isolationBackgroundView->show();
        // Layout is requested once the cover is shown, before the fade starts.
        if (const auto screen = delegate()) {
            screen->paymentAreaNeedsLayout();
        }
        changes.push_back(kit::AnimatedChange::alpha(m_isolationBackgroundView, 1));
    }
    kit::AnimationOptions options;
    options.duration = animated ? kAnimationSeconds : 0;
    kit::Animator::shared().animate(options, std::move(changes));
}

// The completion checks m_isolated. If the list was isolated again before the fade ended, both
// covers stay up. Otherwise the navigation-bar cover is hidden and detached, and the destructor
// deletes it.
void ORVConfirmationPaymentArea::removeIsolationFromBottomTableViewAnimated(bool animated) {
    m_isolated = false;
    std::vector<kit::AnimatedChange> changes;
    if (m_isolationBackgroundView) {
        changes.push_back(kit::AnimatedChange::alpha(m_isolationBackgroundView, 0));
    }
    if (m_isolationNavigationBarBackgroundView) {
        changes.push_back(kit::AnimatedChange::alpha(m_isolationNavigationBarBackgroundView, 0));
    }
    kit::AnimationOptions options;
    options.duration = animated ? kAnimationSeconds : 0;
    QPointer<ORVConfirmationPaymentArea> area = this;
    kit::Animator::shared().animate(options, std::move(changes), [area](bool) {
        if (!area || area->m_isolated) {
            return;
        }
        if (area->m_isolationBackgroundView) {
            area->m_isolationBackgroundView->hide();
        }
        if (area->m_isolationNavigationBarBackgroundView) {
            area->m_isolationNavigationBarBackgroundView->hide();
            area->m_isolationNavigationBarBackgroundView->setParent(nullptr);
        }
    });
}

// Selecting and then deselecting with animation gives the header a brief flash.
void ORVConfirmationPaymentArea::flashHeaderCell() {
    if (m_headerCell) {
        m_headerCell->setSelected(true);
        m_headerCell->setSelected(false, true);
    }
}

// Does nothing while the list is already open. The steps are: covers up (always animated, whatever
// the argument), touch off, price details hidden, and the price view slid left by its full width.
// The rows are inserted only once that slide completes.
void ORVConfirmationPaymentArea::openPaymentMethodSelectionAndFadeOutRestAnimated(bool animated) {
    if (m_isolated) {
        return;
    }
    isolateBottomTableViewAnimated(true);
    setTouchable(false);
    setPriceDetailsHidden(true);
    const double slidOut = m_priceContainerView ? -m_priceContainerView->width() : 0;
    QPointer<ORVConfirmationPaymentArea> area = this;
    setPriceContainerViewLeftMargin(slidOut, animated, [area] {
        if (area) {
            area->openPaymentMethodSelection();
        }
    });
}

void ORVConfirmationPaymentArea::openPaymentMethodSelection() {
    // Returns if the list was closed again before the slide finished.
    if (!m_tableView || !m_isolated) {
        return;
    }
    auto section = m_tableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return;
    }
    const auto user = currentUser();
    const auto discountFor = [this](const std::shared_ptr<ORVPaymentType>& method) {
        const auto promotion = m_orderInformation->getPaymentTypePromotionIfExists();
        return promotion && promotion->paymentTypeIsValidForPromotion(method.get());
    };
    int others = 0;
    const auto methods = user ? user->paymentTypes() : std::nullopt;
    if (methods) {
        for (const auto& method : *methods) {
            // Null entries and the chosen method are skipped, since the chosen method already has
            // its row.
            if (!method || isSelectedPaymentType(method)) {
                continue;
            }
            if (auto* cell = ORVColoredPaymentMethodCell::newPriceAndPaymentMethodCellForPaymentType(
                    method, true, discountFor(method))) {
                const quint64 count = section->rows().count();
                section->rows().insertRow(ORVTableViewRow::rowWithCellInstance(cell, kPaymentMethodRowHeight),
                                          count >= 2 ? count - 2 : 0);
                ++others;
            }
        }
    }
    // The add row goes to model row 0, the lowest on screen, and only when card payments are
    // enabled.
    if (ORVClientConfigManager::sharedManager().creditCardPaymentsEnabled()) {
        if (auto* cell = ORVAddPaymentMethodCell::newAddPaymentMethodCell()) {
            section->rows().insertRow(ORVTableViewRow::rowWithCellInstance(cell, kPaymentMethodRowHeight), 0);
        }
    }
    // The height grows at once, before the rows are animated in.
    setHeight(openHeight(others), false);
    // Every row but the chosen method and the header (the last two) is new.
    std::vector<kit::IndexPath> inserted;
    const int rows = static_cast<int>(section->rows().count());
    // For example, with 5 rows, model rows 0, 1 and 2 become display rows 4, 3 and 2.
    for (int model = 0; model < rows - 2; ++model) {
        inserted.push_back(displayIndexPath(kit::IndexPath::forRow(model, 0)));
    }
    QPointer<ORVConfirmationPaymentArea> area = this;
    m_tableView->performBatchUpdates(
        [this, &inserted] { m_tableView->insertRows(inserted, kit::TableRowAnimation::Automatic); },
        [area](bool) {
            if (!area) {
                return;
            }
            if (area->m_headerCell) {
                area->m_headerCell->setSelected(false);
            }
            area->setTouchable(true);
        });
    // Like the closed area, the open list rests on its lowest row (the add row) when it is
    // taller than the room it has.
    if (rows > 0) {
        m_tableView->scrollToRow(kit::IndexPath::forRow(rows - 1, 0), kit::TableView::ScrollPosition::Bottom,
                                 false);
    }
}

void ORVConfirmationPaymentArea::removeIsolationAndClosePaymentMethodSelectionAnimated(bool animated) {
    // The covers are put up at once before they fade, so the fade below always starts from shown
    // covers, with the navigation-bar cover attached.
    isolateBottomTableViewAnimated(false);
    closePaymentMethodSelectionAnimated(animated);
    removeIsolationFromBottomTableViewAnimated(animated);
    if (const auto screen = delegate()) {
        // The price summary is refreshed whether or not the close runs animated.
        screen->paymentAreaUpdatePriceSummary();
    }
}

void ORVConfirmationPaymentArea::closePaymentMethodSelectionAnimated(bool animated) {
    if (!m_tableView) {
        return;
    }
    auto section = m_tableView->sections().sectionWithKey(SectionPayment);
    if (!section) {
        return;
    }
    const auto screen = delegate();
    // A chosen method that no row holds: the closed area is built again for it.
    if (!rowHoldingPaymentType(m_orderInformation->paymentType() ? m_orderInformation->paymentType()
                                                                 : ORVPaymentType::paymentTypeForPayCash()) &&
        !firstPaymentMethodCell()) {
        setupBottomTableView();
        if (screen) {
            screen->paymentAreaUpdateCustomFields(false);
            screen->paymentAreaUpdatePaymentRelatedCells(false);
        }
        return;
    }
    std::vector<kit::IndexPath> removed;
    const int shownRows = static_cast<int>(section->rows().count());
    bool keptSelected = false;
    // The walk runs backwards so that removing a row never shifts rows still to be visited. The
    // header is always kept.
    for (qint64 index = static_cast<qint64>(section->rows().count()) - 1; index >= 0; --index) {
        const auto row = section->rows().rowAtIndex(static_cast<quint64>(index));
        kit::TableViewCell* cell = row->cellInstance();
        if (cell == m_headerCell.data()) {
            continue;
        }
        auto* method = cell && cell->metaObject() == &ORVColoredPaymentMethodCell::staticMetaObject
                           ? static_cast<ORVColoredPaymentMethodCell*>(cell)
                           : nullptr;
        // Only the first match found from the end, the one next to the header, is kept. A cell
        // with no type is kept only when the order has no type.
        const bool holdsSelected = method && !keptSelected &&
                                   (method->paymentType() ? isSelectedPaymentType(method->paymentType())
                                                          : !m_orderInformation->paymentType());
        if (holdsSelected) {
            keptSelected = true;
            continue;
        }
        // Counted from the end of the list as it was shown.
        removed.push_back(kit::IndexPath::forRow(shownRows - 1 - static_cast<int>(index), 0));
        // For example, with [add, o1, o2, chosen, header], index 2 gives display 2, index 1 gives
        // display 3 and index 0 gives display 4. These are positions before any removal.
        section->rows().removeRowAtIndex(static_cast<quint64>(index));
    }
    // Without animation, the table reloads, the delegate updates without animation and the strip
    // ends in its closed state at once.
    if (!animated) {
        m_tableView->reloadData();
        if (screen) {
            screen->paymentAreaUpdateCustomFields(false);
            screen->paymentAreaUpdatePaymentRelatedCells(false);
        }
        finishClosingPaymentArea();
        return;
    }
    // Touch stays off until the fade and the slide have both finished.
    setTouchable(false);
    QPointer<ORVConfirmationPaymentArea> area = this;
    // The list is drawn bottom-up, so the rows leave downwards, towards the closed area.
    m_tableView->performBatchUpdates(
        [this, &removed] { m_tableView->deleteRows(removed, kit::TableRowAnimation::Bottom); },
        [area](bool) {
            if (area) {
                area->fadeOutNoticesAndFinishClosing();
            }
        });
    // The custom fields start updating, animated, while the rows are still leaving.
    if (screen) {
        screen->paymentAreaUpdateCustomFields(true);
    }
}

// Fades out the remaining cell's error button and discount label. When that ends, it refreshes the
// payment-related cells, shows the price details, puts both widgets back at alpha 1, slides the
// price view back to 0 and then finishes.
void ORVConfirmationPaymentArea::fadeOutNoticesAndFinishClosing() {
    QPointer<ORVConfirmationPaymentArea> area = this;
    ORVColoredPaymentMethodCell* remaining = firstPaymentMethodCell();
    std::vector<kit::AnimatedChange> fades;
    if (remaining && remaining->paymentErrorButton()) {
        fades.push_back(kit::AnimatedChange::alpha(remaining->paymentErrorButton(), 0));
    }
    if (remaining && remaining->discountLabel()) {
        fades.push_back(kit::AnimatedChange::alpha(remaining->discountLabel(), 0));
    }
    kit::AnimationOptions options;
    options.duration = kFadeSeconds;
    kit::Animator::shared().animate(options, std::move(fades), [area](bool) {
        if (!area) {
            return;
        }
        if (const auto screen = area->delegate()) {
            screen->paymentAreaUpdatePaymentRelatedCells(true);
        }
        area->setPriceDetailsHidden(false);
        if (ORVColoredPaymentMethodCell* cell = area->firstPaymentMethodCell()) {
            for (QWidget* faded : {static_cast<QWidget*>(cell->paymentErrorButton()),
                                   static_cast<QWidget*>(cell->discountLabel())}) {
                if (auto* view = qobject_cast<kit::View*>(faded)) {
                    view->setAlpha(1);
                }
            }
        }
        area->setPriceContainerViewLeftMargin(0, true, [area] {
            if (area) {
                area->finishClosingPaymentArea();
            }
        });
    });
}

// Sets the closed resting state instantly. It runs at the end of both the animated and the
// unanimated close, so both end the same.
void ORVConfirmationPaymentArea::finishClosingPaymentArea() {
    setPriceDetailsHidden(false);
    setPriceContainerViewLeftMargin(0, false);
    setHeight(kClosedHeight, false);
    if (m_headerCell) {
        m_headerCell->setSelected(false);
    }
    setTouchable(true);
}

// The path is a model path. While the strip is closed, any method tap opens the list. While it is
// open, the tapped cell's type becomes the order's type before the list closes; a cell with no
// type leaves the choice unchanged.
void ORVConfirmationPaymentArea::didSelectPaymentMethodRowAtIndexPath(const kit::IndexPath& indexPath,
                                                                      bool animated) {
    flashHeaderCell();
    if (m_tableView) {
        m_tableView->deselectRow(displayIndexPath(indexPath), false);
    }
    setTouchable(false);
    if (!m_isolated) {
        openPaymentMethodSelectionAndFadeOutRestAnimated(animated);
        return;
    }
    const auto row = m_tableView ? m_tableView->sections().rowAtIndexPath(indexPath) : nullptr;
    auto* cell = row ? qobject_cast<ORVColoredPaymentMethodCell*>(row->cellInstance()) : nullptr;
    if (cell && cell->paymentType()) {
        setSelectedPaymentType(cell->paymentType());
    }
    removeIsolationAndClosePaymentMethodSelectionAnimated(animated);
}

// ============================================================================================
// selecting a method
// ============================================================================================

void ORVConfirmationPaymentArea::setSelectedPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) {
    // Only the order changes here. Callers rebuild or close the table themselves.
    m_orderInformation->setPaymentType(paymentType);
}

void ORVConfirmationPaymentArea::setSelectedPaymentTypeAndBottomTableView(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    // Sets the type, rebuilds the closed strip and has the delegate update everything without
    // animation.
    setSelectedPaymentType(paymentType);
    setupBottomTableView();
    if (const auto screen = delegate()) {
        screen->paymentAreaUpdateCustomFields(false);
        screen->paymentAreaUpdatePriceSummary();
        screen->paymentAreaUpdatePaymentRelatedCells(false);
    }
}

void ORVConfirmationPaymentArea::setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    // If the list is open and a row holds the type, the choice goes through the row-tap path, so
    // the list closes with animation. Otherwise the strip is rebuilt at once, which also drops any
    // covers without a fade.
    if (m_isolated) {
        if (const auto row = rowHoldingPaymentType(paymentType)) {
            didSelectPaymentMethodRowAtIndexPath(kit::IndexPath::forRow(*row, 0), true);
            return;
        }
    }
    setSelectedPaymentTypeAndBottomTableView(paymentType);
}

void ORVConfirmationPaymentArea::setSelectedPaymentTypeToPayInCar() {
    // Picks the first pay-cash type among the order's available types. With no list, or no such
    // type, nothing changes.
    const auto available = m_orderInformation->availablePaymentTypes();
    if (!available) {
        return;
    }
    for (const auto& method : *available) {
        if (method && method->isPayCash()) {
            setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(method);
            return;
        }
    }
}

// ============================================================================================
// adding a method
// ============================================================================================

void ORVConfirmationPaymentArea::
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    if (!m_presenter) {
        return;
    }
    // The ids of the method to replace or delete come from the given type. The add row passes
    // none.
    const auto [replaceId, deleteId] = ORVCrudCreditCardViewController::successionForNoticeOf(paymentType);
    m_presenter->presentViewController(
        ORVCrudCreditCardViewController::
            crudCreditCardControllerWrappedInNavigationControllerWithCustomBroadcastIdentifier(
                ORVUserManager::ConfirmationViewBroadcastIdentifier, text("add_payment_types"),
                std::weak_ptr<ORVCrudPaymentMethodViewDelegate>(delegate()),
                ORVClientConfigManager::sharedManager().payPalPaymentsEnabled(), false, replaceId, deleteId),
        true);
}

void ORVConfirmationPaymentArea::didPressPayPalLoginButton() {
    // Uses the lazily created adapter, which reports to the area's delegate.
    payPalController()->displayPayPalRegistrationFlowForViewController(
        m_presenter, ORVUserManager::ConfirmationViewBroadcastIdentifier, std::nullopt, std::nullopt);
}

void ORVConfirmationPaymentArea::didCancelPayPalInfo() {
    ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Avbryt information betalmedel (PayPal)"), false);
}

void ORVConfirmationPaymentArea::didSucceedRegisteringAccountForAnonymousUser(
    const ORVPaymentToken& paymentToken) {
    if (!m_presenter) {
        return;
    }
    // Opens sign-in or registration carrying the new payment token, wrapped in a navigation
    // controller whose delegate is the application delegate.
    auto navigation = ORVSignInOrRegisterViewController::
        signInOrRegisterViewControllerWrappedInNavigationControllerWithPaymentToken(
            paymentToken, true, std::weak_ptr<ORVCrudPaymentMethodViewDelegate>(delegate()),
            ORVUserManager::ConfirmationViewBroadcastIdentifier, true, false);
    navigation->setApplicationDelegateAsDelegate();
    m_presenter->presentViewController(navigation, true);
}

void ORVConfirmationPaymentArea::presentAddFlowRequestedBySheet() {
    // std::exchange reads and clears the flag together, so one request from the sheet gives at
    // most one presentation. The stored method is taken and cleared the same way.
    if (!std::exchange(m_shouldPresentAddPaymentMethodViewControllerWhenAppearing, false)) {
        return;
    }
    const auto replaced = std::exchange(m_paymentTypeToBeDeletedOrReplaced, nullptr);
    presentAddCardOrPayPalViewControllerAndDeleteOrReplacePaymentTypeUponCompletion(replaced);
}

// ---- a method was registered ----

void ORVConfirmationPaymentArea::didAddPaymentMethod(const kit::Notification& notification) {
    const auto user = currentUser();
    if (!user) {
        return;
    }
    // The order's available types are refreshed from the user first. An id that is missing or
    // unreadable under kPaymentIdRules, or that matches none of the user's methods, falls back to
    // the user's default type.
    m_orderInformation->setAvailablePaymentTypes(user->paymentTypes());
    std::shared_ptr<ORVPaymentType> method;
    if (const auto id = ORVLenientJson::wholeNumber(
            notification.userInfo.value(ORVUserManager::UserInfoPaymentIdKey), kPaymentIdRules)) {
        method = user->paymentTypeWithId(*id);
    }
    if (!method) {
        method = user->defaultPaymentType();
    }
    // The strip is rebuilt for the new method, and the price view is put back in case it was still
    // slid out.
    setSelectedPaymentTypeAndBottomTableView(method);
    setPriceDetailsHidden(false);
    setPriceContainerViewLeftMargin(0, false);
}

void ORVConfirmationPaymentArea::didRegisterNewPaymentMethod() {
    ORVGoogleAnalyticsHelper::sendScreenName(QStringLiteral("Betalmedel registrerat"), false);
    // The prices are noted before the recalculation, so the success handler can tell whether any
    // of them changed. The lambdas hold draft, which keeps the order information alive until the
    // call returns.
    const double total = m_orderInformation->totalPrice();
    const double base = m_orderInformation->basePrice();
    const double discount = m_orderInformation->discountAmount();
    const double fee = m_orderInformation->feeAmount();
    const bool hadPromotion = m_orderInformation->orderHasPaymentTypePromotion();
    QPointer<ORVConfirmationPaymentArea> area = this;
    const auto draft = m_orderInformation;
    OrvantaAPIClient::sharedClient().tripCalculationForOrderInformation(
        draft,
        [area, draft, total, base, discount, fee, hadPromotion] {
            ORVGoogleAnalyticsHelper::sendEventWithCategory(
                QStringLiteral("Pris framräknat (nytt betalmedel)"), QStringLiteral("success"),
                QStringLiteral("Pris lyckades"), std::nullopt);
            // The comparison uses exact equality of doubles. If all four prices are the same, the
            // screen is not told.
            if (draft->basePrice() == base && draft->totalPrice() == total &&
                draft->discountAmount() == discount && draft->feeAmount() == fee) {
                return;
            }
            // The screen is told only while it is still in the navigation stack. The argument is
            // true when the order had no payment-type promotion before the recalculation.
            const auto screen = area && area->isInNavigationStack() ? area->delegate() : nullptr;
            if (screen) {
                screen->paymentAreaPriceDidChange(!hadPromotion);
            }
        },
        [area, draft](const auto&...) {
            const auto trip = draft->travelInformation();
            const QString from = trip && trip->travelFrom()
                                     ? trip->travelFrom()->displayStringWithStreetNumber(true)
                                     : QString();
            const QString to =
                trip && trip->travelTo() ? trip->travelTo()->displayStringWithStreetNumber(true) : QString();
            ORVGoogleAnalyticsHelper::sendEventWithCategory(
                QStringLiteral("Pris misslyckades (nytt betalmedel)"), QStringLiteral("failed"),
                NSString_OrvantaLibrary::stringByFillingPlaceholders(QStringLiteral("%@ -> %@"), {from, to}),
                std::nullopt);
            // On failure, the route is logged and the screen is popped if it is still in the
            // stack.
            if (area && area->isInNavigationStack()) {
                area->m_presenter->navigationController()->popViewControllerAnimated(true);
            }
        },
        this);
}

// ============================================================================================
// the card-expiry sheet
// ============================================================================================

void ORVConfirmationPaymentArea::didTouchPaymentExpireButton(const kit::Notification& notification) {
    // The id comes from the notification's object and is parsed under the same lenient rules.
    if (const auto id = ORVLenientJson::wholeNumber(notification.object, kPaymentIdRules)) {
        presentCardExpireViewControllerForPaymentTypeWithId(*id);
    }
}

// Opens nothing for an id that is not one of the passenger's methods, and nothing while the
// screen already presents something (an add flow): the order attempt that asked for it runs
// again when the screen next appears.
void ORVConfirmationPaymentArea::presentCardExpireViewControllerForPaymentTypeWithId(qint64 paymentId) {
    const auto user = currentUser();
    const auto method = user ? user->paymentTypeWithId(paymentId) : nullptr;
    if (!method || !m_presenter || m_presenter->presentedViewController()) {
        return;
    }
    // For a method with a notification error, the sheet also gets the passenger's methods and the
    // pay-in-car text; otherwise it gets the wait-until-later text.
    const bool error = method->hasPaymentTypeNotificationError();
    std::optional<ORVCardExpireViewController::PaymentTypes> others;
    if (error) {
        others = user->paymentTypes();
    }
    m_presenter->presentViewController(
        ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
            m_presenter, std::weak_ptr<ORVCardExpireViewControllerDelegate>(delegate()), method, others,
            text(error ? "payment_type_pay_in_car" : "wait_until_later")),
        true);
}

void ORVConfirmationPaymentArea::
    didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) {
    // Recorded for presentAddFlowRequestedBySheet. A second call before then overwrites the stored
    // method.
    m_shouldPresentAddPaymentMethodViewControllerWhenAppearing = true;
    m_paymentTypeToBeDeletedOrReplaced = paymentType;
}

void ORVConfirmationPaymentArea::didTouchCancelButtonForPaymentType(
    const std::shared_ptr<ORVPaymentType>& paymentType) {
    // Only a method in its error state moves the order to pay in car; otherwise cancelling leaves
    // the choice as it was.
    if (paymentType && paymentType->hasPaymentTypeNotificationError()) {
        setSelectedPaymentTypeToPayInCar();
    }
}
