/*
 * Drives the list-picker dialog. The constructor stores keys, actions, objects and the cell class.
 * viewDidLoad binds outlets, then setup sizes the list and titles or removes the buttons, and
 * finally wires the touches. The controller is its own table data source and delegate, serving
 * m_objects through the cell class. When the keyboard leaves too little room, layoutForShortRoom
 * shrinks the list and keeps the edited input in sight, restoring the saved height afterwards.
 * Save, cancel and row picks all end in dismissThenRun, which lets the first one through and runs
 * its action after the slide-down.
 */
#include "ui/modal/ORVModalTableViewController.h"

#include "core/ORVTexts.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/text/FirstResponder.h"

#include <QLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Layout resource name shared by every list dialog, returned by layoutName.
const char* const kLayoutName = "ORVModalTableViewController";
// Phones of lower height than this, in points, show one row fewer.
constexpr int kShortPhoneHeight = 568;

} // namespace

// Keys are only stored here; they are turned into texts in setupButtons, once the view has loaded.
ORVModalTableViewController::ORVModalTableViewController(
    const QString& saveButtonTitleKey, const QString& cancelButtonTitleKey, SaveAction saveButtonAction,
    CancelAction cancelButtonAction, SelectAction didSelectRowAction, const QString& titleLabelKey,
    const ORVModalTableViewCellClass& cellClass, const QVariantList& objects, double numberOfRowsVisible)
    : m_saveButtonTitleKey(saveButtonTitleKey), m_cancelButtonTitleKey(cancelButtonTitleKey),
      m_saveButtonAction(std::move(saveButtonAction)), m_cancelButtonAction(std::move(cancelButtonAction)),
      m_didSelectRowAction(std::move(didSelectRowAction)), m_titleLabelKey(titleLabelKey),
      m_cellClass(cellClass), m_objects(objects), m_numberOfRowsVisible(numberOfRowsVisible) {}

QString ORVModalTableViewController::layoutName() const {
    return QString::fromLatin1(kLayoutName);
}

void ORVModalTableViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    if (kit::LoadedLayout* loaded = layout()) {
        // Outlets missing from the layout stay null; setupTableView, setupButtons and onTouch each
        // skip a null one.
        loaded->bindOutlets({{"titleLabel", m_titleLabel},
                             {"tableView", m_tableView},
                             {"cancelButton", m_cancelButton},
                             {"saveButton", m_saveButton},
                             {"containerView", m_containerView}});
    }
    // Localizing comes before setup so that setup's texts are the last written.
    localizeView();
    setup();
    ORVDialogButtons::onTouch(m_saveButton, this, [this](QObject* sender) { didTouchSaveButton(sender); });
    ORVDialogButtons::onTouch(m_cancelButton, this,
                              [this](QObject* sender) { didTouchCancelButton(sender); });
}

// Empty hook for subclasses with texts of their own.
void ORVModalTableViewController::localizeView() {}

void ORVModalTableViewController::setup() {
    setupTableView();
    setupButtons();
}

// A list asked for one visible row or fewer on a short phone would otherwise come out 0
// points high (or less) and hide every object: then it shows one row when it has any. Any
// positive number of rows, a fraction too, is kept.
int ORVModalTableViewController::tableHeight(double numberOfRowsVisible, qsizetype count, double cellHeight) {
    const kit::DeviceProfile device = kit::DeviceProfile::current();
    // Example: 3.5 rows, 10 objects, 44-point cells on a phone lower than 568 points gives 2.5
    // rows, so 110 points.
    double rows = numberOfRowsVisible;
    if (device.idiom != kit::DeviceProfile::Idiom::Tablet && device.height < kShortPhoneHeight) {
        rows -= 1;
    }
    // Never more rows than objects; with no objects this yields 0 and the list gets no height.
    rows = std::min(rows, static_cast<double>(count));
    // Example: 1 row asked on a short phone drops to 0, then comes back to 1 when there are
    // objects, giving one cell's height.
    if (count > 0 && rows <= 0) {
        rows = 1;
    }
    // Fractional heights are cut toward zero, not rounded: 2.5 × 43.5 = 108.75 becomes 108.
    return static_cast<int>(std::trunc(std::max(rows, 0.0) * cellHeight));
}

void ORVModalTableViewController::setupTableView() {
    if (!m_tableView) {
        return;
    }
    // shared_from_this requires the controller to be owned by a shared_ptr already.
    auto self = std::static_pointer_cast<ORVModalTableViewController>(shared_from_this());
    // The identifier is registered as both reuse identifier and layout resource name.
    m_tableView->registerCell(m_cellClass.cellIdentifier, m_cellClass.cellIdentifier);
    // Aliasing pointers: they point at this controller's data-source and delegate bases but share
    // ownership with the controller itself.
    m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    double height = tableHeight(m_numberOfRowsVisible, m_objects.size(), m_cellClass.cellHeight);
    // Header and footer of section 0 are added with negative heights counted as zero. Example: 110
    // + 20.5 truncates to 130; a footer of -1 adds nothing.
    height = std::trunc(height + std::max(0.0, tableViewHeightForHeaderInSection(*m_tableView, 0)));
    height = std::trunc(height + std::max(0.0, tableViewHeightForFooterInSection(*m_tableView, 0)));
    m_tableView->setFixedHeight(static_cast<int>(height));
}

void ORVModalTableViewController::setupButtons() {
    if (m_titleLabel) {
        // The title key is always looked up; only the button keys may be null.
        m_titleLabel->setText(ORVTexts::text(m_titleLabelKey));
    }
    // A null key passes a null QString so the button is removed; any other key is looked up first.
    ORVDialogButtons::setTitleOrRemove(
        m_saveButton, m_saveButtonTitleKey.isNull() ? QString() : ORVTexts::text(m_saveButtonTitleKey));
    ORVDialogButtons::setTitleOrRemove(
        m_cancelButton, m_cancelButtonTitleKey.isNull() ? QString() : ORVTexts::text(m_cancelButtonTitleKey));
    // Lays out the box again at once, so it closes up around any button just removed.
    if (m_containerView && m_containerView->layout()) {
        m_containerView->layout()->activate();
    }
}

void ORVModalTableViewController::layoutForShortRoom(bool shortRoom) {
    // The base runs first, so the buttons already stand side by side when the shortfall below is
    // measured.
    ORVModalViewController::layoutForShortRoom(shortRoom);
    if (!m_tableView) {
        return;
    }
    if (!shortRoom) {
        // Gives back the height saved when rows were taken, then clears it so a later short room
        // can save again.
        if (m_fullTableHeight) {
            m_tableView->setFixedHeight(*std::exchange(m_fullTableHeight, std::nullopt));
        }
        return;
    }
    const int missing = boxShortfall();
    // A saved height means rows were already taken; measuring again would save the shrunk height
    // as the full one.
    if (missing <= 0 || m_fullTableHeight) {
        return;
    }
    // setupTableView fixed the height, so the maximum equals that fixed height.
    const int full = m_tableView->maximumHeight();
    m_fullTableHeight = full;
    // Example: full 220, 44-point cells, 150 missing gives max(44, 70) = 70; with 200 missing it
    // stops at one row, 44. A list shorter than one cell keeps its own height.
    const int oneRow = std::min(full, static_cast<int>(std::ceil(m_cellClass.cellHeight)));
    m_tableView->setFixedHeight(std::max(oneRow, full - missing));
    // Scrolling waits until the list has its new height, so the fit test uses the shrunk height.
    revealEditingInput();
}

// The input being edited lies in a row or in a section's header or footer (the name dialog's
// own-name field); whatever holds it is revealed as the list shrinks: the row or section view
// whole where it fits, else the input itself.
void ORVModalTableViewController::revealEditingInput() {
    // Scrolling happens only when the first responder lies inside the list's content.
    QWidget* content = m_tableView->contentView();
    QWidget* editing = kit::FirstResponder::shared().currentWidget();
    if (!editing || !content->isAncestorOf(editing)) {
        return;
    }
    QWidget* holder = editing;
    // The walk ends at the content view's direct child, which holds the input: a cell or a section
    // header or footer view.
    while (holder->parentWidget() != content) {
        holder = holder->parentWidget();
    }
    const QRectF around = m_tableView->contentRectOf(holder);
    const QMarginsF inset = m_tableView->contentInset();
    // Fits when the holder is no taller than the list's height minus its top and bottom content
    // insets.
    const bool fits = around.height() <= m_tableView->height() - inset.top() - inset.bottom();
    // Scrolls without animation, so the list is placed at once alongside the margin change.
    m_tableView->scrollRectToVisible(fits ? around : m_tableView->contentRectOf(editing), false);
}

// The box's height for its width (its title may wrap) beyond the room the dialog's margins leave.
int ORVModalTableViewController::boxShortfall() {
    // Returns 0 when either layout is missing, so layoutForShortRoom then leaves the list alone.
    QLayout* dialogLayout = view()->layout();
    QLayout* boxLayout = m_containerView ? m_containerView->layout() : nullptr;
    if (!dialogLayout || !boxLayout) {
        return 0;
    }
    const QMargins margins = dialogLayout->contentsMargins();
    // Example: a 320×480 view with 16-point margins gives width 288; a box needing 500 against
    // room 448 is 52 short.
    const int width = view()->width() - margins.left() - margins.right();
    const int needed =
        boxLayout->hasHeightForWidth() ? boxLayout->heightForWidth(width) : boxLayout->minimumSize().height();
    // A negative result means room to spare.
    return needed - (view()->height() - margins.top() - margins.bottom());
}

int ORVModalTableViewController::tableViewNumberOfRowsInSection(kit::TableView&, int) {
    // Every section reports the whole object count.
    return static_cast<int>(m_objects.size());
}

kit::TableViewCell*
ORVModalTableViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) {
    // A dequeued cell is filled only when it implements ORVModalTableViewCell and the row has an
    // object; otherwise it is returned unfilled.
    kit::TableViewCell* cell = tableView.dequeueReusableCell(m_cellClass.cellIdentifier, indexPath);
    if (auto* modelCell = dynamic_cast<ORVModalTableViewCell*>(cell);
        modelCell && indexPath.row < m_objects.size()) {
        modelCell->updateWithModel(m_objects.at(indexPath.row));
    }
    return cell;
}

double ORVModalTableViewController::tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return m_cellClass.cellHeight;
}

void ORVModalTableViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                           const kit::IndexPath&) {
    // Cells are drawn with separators running edge to edge.
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVModalTableViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                   const kit::IndexPath& indexPath) {
    // A missing action or a row outside the list leaves the dialog open.
    if (!m_didSelectRowAction || indexPath.row < 0 || indexPath.row >= m_objects.size()) {
        return;
    }
    // The picked object and the action are copied into the closure, so they no longer depend on
    // m_objects or the field.
    const QVariant picked = m_objects.at(indexPath.row);
    dismissThenRun([action = m_didSelectRowAction, picked] { action(picked); });
}

void ORVModalTableViewController::didTouchSaveButton(QObject*) {
    // Captures this; dismissThenRun keeps the controller alive until the closure runs. The action
    // gets m_objects by reference and may change the list.
    dismissThenRun([this] {
        if (m_saveButtonAction) {
            m_saveButtonAction(m_objects);
        }
    });
}

void ORVModalTableViewController::didTouchCancelButton(QObject*) {
    dismissThenRun(m_cancelButtonAction);
}

// Only the first of save, cancel or pick closes the dialog and runs its action.
void ORVModalTableViewController::dismissThenRun(std::function<void()> action) {
    if (m_closing) {
        return;
    }
    m_closing = true;
    // A strong reference held by the completion keeps the controller alive until after the action
    // runs.
    auto keepAlive = shared_from_this();
    dismissViewController(true, [keepAlive, action = std::move(action)] {
        if (action) {
            action();
        }
    });
}
