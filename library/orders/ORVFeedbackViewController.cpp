/*
 * Runs the screen where the passenger rates a finished trip. viewDidLoad binds the layout's
 * outlets, builds one rating row for each category text key that has a text, sets up the table,
 * and keeps the send button disabled until some row gets a positive rating. Each rating moves the
 * active row on to the next one. submit sends the rated categories and the comment. On success the
 * mean rating is stored through ORVFeedbackManager and a thank-you overlay is shown, which closes
 * the screen after a delay. The flags m_isSending, m_feedbackSent and m_isClosing, together with
 * the close timer, guard against double sends and double closes.
 */
#include "orders/ORVFeedbackViewController.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "booking/DbOrder.h"
#include "core/NSDate_Helper.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "orders/ORVFeedbackManager.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/text/ORVTextViewBoxed.h"
#include "ui/views/ORVSuccessOverlay.h"

#include "kit/foundation/TimeZones.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/scroll/KeyboardAvoidance.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/TapEndsEditing.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLayout>

namespace {

using ORVTexts::text;

/// The trip's pickup time as display text in its own zone (the brand's when it has none or only an
/// offset).
QString pickupText(const DbOrder& order) {
    const QString zoneText = order.pickupTimeZoneString();
    const QTimeZone zone =
        zoneText.isEmpty() ? QTimeZone() : kit::TimeZones::timeZoneWithAbbreviation(zoneText);
    // The same time rule as the order banner, but the last argument is false here.
    return NSDate_Helper::stringForDisplayFromDate(order.pickupTime(), zone, false);
}

/// `view` as tall as its layout needs at `width`.
void fitHeight(QWidget* view, int width) {
    // A null view is ignored.
    if (!view) {
        return;
    }
    int height = view->sizeHint().height();
    // Layouts whose height depends on width are measured at `width`; any other view keeps the
    // height of its size hint.
    if (QLayout* layout = view->layout(); layout && layout->hasHeightForWidth()) {
        height = layout->totalHeightForWidth(width);
    }
    view->resize(width, height);
}

} // namespace

// The order may be null. In that case the date and street labels stay unset and submit does
// nothing.
ORVFeedbackViewController::ORVFeedbackViewController(std::shared_ptr<DbOrder> order)
    : m_order(std::move(order)) {}

ORVFeedbackViewController::~ORVFeedbackViewController() {
    // Cancelling here keeps a pending close from running on a controller that no longer exists.
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
}

std::shared_ptr<ORVNavigationViewController>
ORVFeedbackViewController::feedbackControllerWrappedInNavigationControllerForOrder(
    const std::shared_ptr<DbOrder>& order) {
    return ORVNavigationViewController::wrapInNavigationController(
        kit::makeShared<ORVFeedbackViewController>(order));
}

std::shared_ptr<ORVFeedbackViewController> ORVFeedbackViewController::self() {
    // This works only when the controller is owned by a shared_ptr, as it is when built with
    // makeShared.
    return std::static_pointer_cast<ORVFeedbackViewController>(shared_from_this());
}

// ---- building ----

void ORVFeedbackViewController::viewDidLoad() {
    // The order of the steps matters. Outlets are bound before any setup uses them, rows are added
    // before the table gets its data source, and localizeView runs last so that it can reload a
    // fully built table.
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(ScreenName);
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets(
            {kit::Outlet(QStringLiteral("tableView"), m_tableView),
             kit::Outlet(QStringLiteral("headerView"), m_headerView),
             kit::Outlet(QStringLiteral("footerView"), m_footerView),
             kit::Outlet(QStringLiteral("comment"), m_comment),
             kit::Outlet(QStringLiteral("submitButton"), m_submitButton),
             kit::Outlet(QStringLiteral("sectionOneHeaderLabel"), m_sectionOneHeaderLabel),
             kit::Outlet(QStringLiteral("dateLabel"), m_dateLabel),
             kit::Outlet(QStringLiteral("streetLabel"), m_streetLabel),
             kit::Outlet(QStringLiteral("successContainerView"), m_successContainerView),
             kit::Outlet(QStringLiteral("successModalView"), m_successModalView),
             kit::Outlet(QStringLiteral("successImageView"), m_successImageView),
             kit::Outlet(QStringLiteral("successLabel"), m_successLabel),
             kit::Outlet(QStringLiteral("successModalViewLeftMargin"), m_successModalViewLeftMargin),
             kit::Outlet(QStringLiteral("successModalViewRightMargin"), m_successModalViewRightMargin)});
    }
    setLeftNavigationItemToDismiss();
    setupSuccessView();
    setupRatingRows();
    setupTableView();
    if (m_submitButton) {
        // The button is connected with this controller as context, so the connection ends when the
        // controller goes.
        ORVDialogButtons::onTouch(m_submitButton, this, [this](QObject* sender) { submit(sender); });
    }
    // While the comment is typed, the send button stays above the keyboard with it, and a tap
    // beside the comment closes the keyboard.
    if (m_tableView) {
        m_tableView->keyboardAvoidance().setCompanion(m_submitButton);
    }
    kit::TapEndsEditing::install(view());
    localizeView();
    if (m_tableView) {
        m_tableView->reloadData();
    }
    if (m_submitButton) {
        m_submitButton->setEnabled(false);
    }
}

void ORVFeedbackViewController::setupSuccessView() {
    // The overlay's own dismiss action goes through closeView, the same path the timer uses.
    ORVSuccessOverlay::setup(m_successContainerView, m_successModalView, m_successImageView, this,
                             [this] { closeView(); });
    for (kit::LayoutConstraint* margin :
         {m_successModalViewLeftMargin.data(), m_successModalViewRightMargin.data()}) {
        if (margin) {
            // Both side margins of the thank-you card use the device's card padding.
            margin->setConstant(ORVAppUtil::cardPaddingForDevice());
        }
    }
}

void ORVFeedbackViewController::setupRatingRows() {
    if (!m_tableView) {
        return;
    }
    const auto section =
        ORVTableViewSection::sectionWithKey(RatingCellSection, std::vector<ORVTableViewSection::Row>{});
    // This is an aliasing pointer that shares self()'s ownership. Because the cells hold only a
    // weak_ptr, they do not keep the controller alive.
    const std::weak_ptr<ORVRatingCategoryCellDelegate> delegate =
        std::shared_ptr<ORVRatingCategoryCellDelegate>(self(), this);
    // Rows are added until the first category key with an empty text, or the first cell that
    // cannot be made, up to kCategoryCount. If "feedback_category3" has no text, only two rows
    // appear, numbered 0 and 1.
    for (int n = 1; n <= kCategoryCount; ++n) {
        const QString key = QStringLiteral("feedback_category%1").arg(n);
        const QString category = text(key);
        if (category.isEmpty()) {
            break;
        }
        ORVRatingCategoryCell* cell = ORVRatingCategoryCell::newRatingCategoryCellWidthDelegate(
            delegate, category, ORVFeedbackManager::salesWebStringForKey(key), n - 1, 0);
        if (!cell) {
            break;
        }
        section->rows().addRow(ORVTableViewRow::rowWithKey(key, cell));
    }
    // The section is added even when it has no rows.
    m_tableView->sections().addSection(section);
    if (section->rows().count() > 0) {
        // The first rating row starts out active, so the passenger begins at the top.
        ratingCells().front()->setActive(true, false, false);
    }
}

void ORVFeedbackViewController::setupTableView() {
    if (!m_tableView) {
        return;
    }
    m_tableView->setBackgroundColor(Qt::transparent);
    if (QWidget* background = m_tableView->backgroundView()) {
        // The table and its background view are both made see-through, so the controller's
        // background shows behind the rows.
        background->setAttribute(Qt::WA_TranslucentBackground);
    }
    m_tableView->setSeparatorStyle(kit::TableView::SeparatorStyle::SingleLine);
    m_tableView->setSeparatorInset(QMarginsF());
    // The controller is both data source and delegate, through the same kind of aliasing pointer
    // as the cells' delegate.
    m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self(), this));
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self(), this));
    // Header and footer are sized before they are attached, so the table takes their fitted
    // heights.
    fitTableEnds();
    if (m_headerView) {
        m_tableView->setTableHeaderView(m_headerView);
    }
    if (m_footerView) {
        m_tableView->setTableFooterView(m_footerView);
    }
}

void ORVFeedbackViewController::fitTableEnds() {
    // Sizing uses the screen width, not the table's current width.
    const int width = static_cast<int>(ORVAppUtil::screenWidth());
    fitHeight(m_headerView, width);
    fitHeight(m_footerView, width);
}

void ORVFeedbackViewController::localizeView() {
    setTitle(text("feedback_screen_title"));
    if (m_sectionOneHeaderLabel) {
        m_sectionOneHeaderLabel->setText(text("feedback_section_header"));
    }
    if (m_comment) {
        m_comment->setPlaceholder(text("feedback_comment_placeholder"));
    }
    if (m_submitButton) {
        m_submitButton->setTitle(text("feedback_button_text"), kit::Control::Normal);
    }
    if (m_successLabel) {
        m_successLabel->setText(text("feedback_thank_you_header"));
    }
    for (ORVRatingCategoryCell* cell : ratingCells()) {
        cell->localizeCell();
    }
    if (m_order) {
        // The text's placeholder is filled with the date; the text itself is never a format.
        if (m_dateLabel) {
            // The date sentence is shown in upper case.
            m_dateLabel->setText(NSString_OrvantaLibrary::stringByFillingPlaceholder(
                                     text("feedback_did_travel"), pickupText(*m_order))
                                     .toUpper());
        }
        if (m_streetLabel) {
            const auto destination = m_order->toAddress();
            // With no destination the street label is emptied rather than left with old text.
            m_streetLabel->setText(
                destination ? DbAddress_OrvantaLibrary::addressDisplayString(*destination).trimmed()
                            : QString());
        }
    }
    // Changed texts can change the header and footer heights, so these are measured again. The
    // reload waits until setupTableView has given the table a data source.
    fitTableEnds();
    if (m_tableView && m_tableView->dataSource()) {
        m_tableView->reloadData();
    }
}

// ---- rows ----

std::vector<ORVRatingCategoryCell*> ORVFeedbackViewController::ratingCells() const {
    // Only cells of the rating section are collected, in row order. With no table or section the
    // list is empty.
    std::vector<ORVRatingCategoryCell*> cells;
    if (!m_tableView) {
        return cells;
    }
    if (const auto section = m_tableView->sections().sectionWithKey(RatingCellSection)) {
        for (const auto& row : section->rows()) {
            if (auto* cell = qobject_cast<ORVRatingCategoryCell*>(row->cellInstance())) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

void ORVFeedbackViewController::ratingChanged(float rating, qint64 row) {
    // A zero or negative rating changes nothing, so the button stays as it was.
    if (rating <= 0) {
        return;
    }
    if (m_submitButton) {
        m_submitButton->setEnabled(true);
    }
    // Only the rows' looks change: no row moves or resizes and the table does not scroll, so the
    // passenger's next tap lands on the row where it was seen.
    setRowWithNumber(row, false);
    // Activating the next row does nothing after the last row, because setRowWithNumber ignores
    // rows that are out of range. Rating row 1 of three deactivates row 1 and activates row 2.
    setRowWithNumber(row + 1, true);
}

void ORVFeedbackViewController::cellWithRowNumberIsAlreadyActive(qint64 row) {
    // A tap on a row that is already active just moves activity on to the next row.
    setRowWithNumber(row + 1, true);
}

void ORVFeedbackViewController::setRowWithNumber(qint64 row, bool toActiveIfExists) {
    const std::vector<ORVRatingCategoryCell*> cells = ratingCells();
    // Negative rows and rows past the end are ignored.
    if (row < 0 || row >= static_cast<qint64>(cells.size())) {
        return;
    }
    bool previousCellIsActive = false;
    // The earlier rows are checked only when activating a row after the first; deactivating always
    // passes false. Activating row 2 while row 0 is still active passes true.
    if (row > 0 && toActiveIfExists) {
        previousCellIsActive =
            std::any_of(cells.begin(), cells.begin() + row,
                        [](const ORVRatingCategoryCell* cell) { return cell->isActive(); });
    }
    cells[static_cast<std::size_t>(row)]->setActive(toActiveIfExists, true, previousCellIsActive);
}

// ---- table ----

double ORVFeedbackViewController::tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                                                   const kit::IndexPath& indexPath) {
    auto* table = qobject_cast<ORVTableView*>(&tableView);
    const auto row = table ? table->sections().rowAtIndexPath(indexPath) : nullptr;
    // Every rating row keeps the room of the row asked to be rated (the scale under its numbers),
    // so rating one row moves none.
    if (row && qobject_cast<ORVRatingCategoryCell*>(row->cellInstance())) {
        // kActiveHeight is used even for rows that are not active.
        return ORVRatingCategoryCell::kActiveHeight;
    }
    // A row that cannot be found, or a table that is not an ORVTableView, gets a height of 0.
    return row ? row->height() : 0;
}

// ---- sending ----

void ORVFeedbackViewController::submit(QObject*) {
    // Taps during a send, taps after a successful send, and a missing order are all ignored.
    if (m_isSending || m_feedbackSent || !m_order) {
        return;
    }
    m_isSending = true;
    // Editing ends first, which closes the keyboard before the comment is read below.
    kit::FirstResponder::endEditing(view(), true);
    // The progress display goes on the navigation controller's view when there is one, so it
    // covers the bar too.
    QWidget* host = navigationController() ? navigationController()->view() : view();
    m_sendingHUD = kit::ProgressHUD::showHUDAddedTo(host, true);
    m_sendingHUD->setLabelText(text("sending"));
    m_sendingHUD->setRemoveFromSuperViewOnHide(true);

    QJsonArray categories;
    // Only rows rated above 0 are sent. Each rating is formatted with "%f", so 4 is sent as
    // "4.000000".
    for (const ORVRatingCategoryCell* cell : ratingCells()) {
        if (cell->rating() > 0) {
            categories.append(QJsonObject{
                {QStringLiteral("Rating"), QString::asprintf("%f", static_cast<double>(cell->rating()))},
                {QStringLiteral("Category"), cell->salesApiKey()}});
        }
    }
    // An order with no id is sent and stored as order 0.
    const qint64 orderId = m_order->orderId().value_or(0);
    const QString comment = m_comment ? m_comment->text() : QString();
    // The mean is taken over every rating row, including those not rated. Ratings of 5, 3 and 0
    // give 8/3, about 2.67, which the manager later reads back as 2.
    const float mean = meanRating();
    // The QPointer turns null if the controller is destroyed during the request, so both callbacks
    // check it before touching the screen.
    QPointer<ORVFeedbackViewController> guard = this;
    OrvantaAPIClient::sharedClient().rateOrderId(
        orderId, categories, comment,
        [guard, orderId, mean, comment] {
            if (!guard) {
                // The screen went while sending: the rating was taken, so it is not offered again.
                ORVFeedbackManager::feedbackForOrderId(orderId, mean, comment);
                return;
            }
            // The flags are set before save(), so further taps are refused while the thank-you is
            // shown.
            guard->m_isSending = false;
            guard->m_feedbackSent = true;
            guard->save();
            guard->hideSendingOverlay();
        },
        [guard](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (guard) {
                // m_feedbackSent stays false, so the passenger can send again.
                guard->m_isSending = false;
                guard->hideSendingOverlay();
            }
            // The connection alert is shown even when the screen has already gone.
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
        });
}

void ORVFeedbackViewController::hideSendingOverlay() {
    if (m_sendingHUD) {
        // The progress display removes itself from its parent when hidden, so only the pointer is
        // cleared here.
        m_sendingHUD->hide(true);
    }
    m_sendingHUD.clear();
}

float ORVFeedbackViewController::meanRating() const {
    const std::vector<ORVRatingCategoryCell*> cells = ratingCells();
    if (cells.empty()) {
        // With no rating rows the mean is 0, which avoids dividing by zero.
        return 0;
    }
    float sum = 0;
    for (const ORVRatingCategoryCell* cell : cells) {
        sum += cell->rating();
    }
    return sum / static_cast<float>(cells.size());
}

void ORVFeedbackViewController::save() {
    // The analytics event goes out before anything is stored locally.
    ORVGoogleAnalyticsHelper::sendEventWithCategory(QStringLiteral("Rate"), QStringLiteral("close"),
                                                    QStringLiteral("Skicka"), std::nullopt);
    if (m_order) {
        // The mean and comment are read again at this point, after the server has answered.
        ORVFeedbackManager::feedbackForOrderId(m_order->orderId().value_or(0), meanRating(),
                                               m_comment ? m_comment->text() : QString());
    }
    displayThankYou();
}

// ---- thanks and closing ----

void ORVFeedbackViewController::displayThankYou() {
    QWidget* cover = navigationController() ? navigationController()->view() : view();
    // The overlay covers the navigation controller's view when there is one. Its completion starts
    // the close timer unless the screen is already closing.
    ORVSuccessOverlay::present(m_successContainerView, m_successModalView, cover, this, [this] {
        if (m_isClosing) {
            return;
        }
        // Any earlier timer is cancelled first, so only one close is ever pending.
        kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
        m_removeSuccessViewTimer =
            kit::Scheduler::shared().after(kCloseAfterThanksSeconds, this, [this] { closeView(); });
    });
}

void ORVFeedbackViewController::closeView() {
    // Both the overlay's dismiss action and the timer call this method; the flag lets only the
    // first one through.
    if (m_isClosing) {
        return;
    }
    m_isClosing = true;
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
    m_removeSuccessViewTimer = 0;
    // The analytics action is "Submit" when the rating reached the server, and "Cancel" otherwise.
    ORVGoogleAnalyticsHelper::sendEventWithCategory(
        QStringLiteral("Feedback"), m_feedbackSent ? QStringLiteral("Submit") : QStringLiteral("Cancel"),
        QString(), std::nullopt);
    dismissViewController(true);
}

void ORVFeedbackViewController::viewDidDisappear(bool animated) {
    // The base handles the event before the timer is cancelled.
    ORVBackgroundViewController::viewDidDisappear(animated);
    // Gone from the screen: a pending close would reach whatever is shown by then.
    kit::Scheduler::shared().cancel(m_removeSuccessViewTimer);
    m_removeSuccessViewTimer = 0;
}
