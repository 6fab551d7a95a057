/*
 * Implements the full-screen calling-code picker, a dimmed backdrop around a rounded panel. The
 * panel holds a table of the available countries and a field for typing a code.
 * newCountryPickerViewWithDelegate loads the layout, binds outlets and runs setup. setup installs
 * the Table helper as the list's data source and delegate, installs ManualField as the field's
 * delegate, and wires the buttons and the outside tap. addToSuperview slides the panel up while
 * the backdrop darkens, and removeFromSuperViewAnimated reverses this and detaches the view. A
 * tapped row or a confirmed valid code reaches the delegate as
 * countryPickerViewDidPickCountryCode; cancel or a tap outside reaches it as
 * countryPickerViewDidCancel. Focusing the field collapses the list, and leaving it empty brings
 * the list back.
 */
#include "account/ORVCountryPickerView.h"

#include "account/ORVCountryPickerTableViewCell.h"
#include "account/ORVCountryPickerViewDelegate.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVTexts.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/modal/ORVKeyboardRoom.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

namespace {

using ORVTexts::text;

// Black at 0.7 of full opacity, an alpha of 178 after truncating 178.5.
const QColor kBackdrop(0, 0, 0, static_cast<int>(0.7 * 255));

} // namespace

/// The list's data source and delegate.
class ORVCountryPickerView::Table : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    // Holds the picker by reference; the picker owns this object through m_table.
    explicit Table(ORVCountryPickerView& picker) : m_picker(picker) {}

    int tableViewNumberOfRowsInSection(kit::TableView&, int) override {
        return static_cast<int>(m_picker.m_countries.size());
    }
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override {
        auto* cell = qobject_cast<ORVCountryPickerTableViewCell*>(
            tableView.dequeueReusableCell(ORVCountryPickerTableViewCell::cellIdentifier(), indexPath));
        // Rows beyond the list and a cell of another class are not filled; the dequeued cell,
        // possibly null, is returned either way.
        if (cell && indexPath.row < m_picker.m_countries.size()) {
            cell->updateWithCode(m_picker.m_countries.at(indexPath.row));
        }
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) override {
        return ORVCountryPickerTableViewCell::cellHeight();
    }
    void tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell, const kit::IndexPath&) override {
        ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
    }
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override {
        tableView.deselectRow(indexPath, true);
        // Passes the row's code, e.g. "46", through the same path as a confirmed typed code.
        if (indexPath.row < m_picker.m_countries.size()) {
            m_picker.didTapCountryCode(m_picker.m_countries.at(indexPath.row).code());
        }
    }

private:
    ORVCountryPickerView& m_picker;
};

/// The manual field's delegate.
class ORVCountryPickerView::ManualField : public ORVTextFieldDelegate {
public:
    explicit ManualField(ORVCountryPickerView& picker) : m_picker(picker) {}

    // Focusing the field collapses the list so the typed code and its buttons stand alone.
    void textFieldDidBeginEditing(kit::TextField&) override {
        m_picker.hideCountryListAndShowButtonAnimated(true);
    }
    void textFieldDidEndEditing(kit::TextField& field) override {
        // The list comes back only when the field is left empty; a typed code keeps it collapsed
        // for OK or cancel.
        if (field.text().isEmpty()) {
            m_picker.showCountryListAndHideButtonAnimated(true);
        }
    }
    // Typing clears an error shown by a failed confirm.
    void textFieldDidChange(ORVTextField& field) override { field.clearError(); }

private:
    ORVCountryPickerView& m_picker;
};

ORVCountryPickerView::ORVCountryPickerView(QWidget* parent) : kit::View(parent) {}

ORVCountryPickerView::~ORVCountryPickerView() {
    // Detaching Table from the list keeps the list from calling into an object whose picker
    // reference is being destroyed.
    if (m_countryPickerTableView) {
        m_countryPickerTableView->setDataSource({});
        m_countryPickerTableView->setDelegate({});
    }
}

ORVCountryPickerView* ORVCountryPickerView::newCountryPickerViewWithDelegate(
    const std::weak_ptr<ORVCountryPickerViewDelegate>& delegate) {
    kit::LoadedLayout layout = kit::LayoutLoader::load(QStringLiteral("ORVCountryPickerView"));
    auto* picker = qobject_cast<ORVCountryPickerView*>(layout.view());
    // Returns null when the layout's root is not a picker or when outlet binding fails; an error
    // is reported only when a root view of another class was loaded.
    if (!picker) {
        if (layout.view()) {
            layout.reportError(QStringLiteral("the layout's view is not an ORVCountryPickerView"));
        }
        return nullptr;
    }
    if (!picker->bindOutlets(layout)) {
        return nullptr;
    }
    // Releases the view from the layout so it outlives `layout`; setup comes after binding because
    // it uses the outlets.
    layout.takeView().release();
    picker->setup();
    picker->setDelegate(delegate);
    return picker;
}

bool ORVCountryPickerView::bindOutlets(kit::LoadedLayout& layout) {
    return layout.bindOutlets(
        {{"outsideView", m_outsideView},
         {"countryModalView", m_countryModalView},
         {"countryListView", m_countryListView},
         {"chooseCountryLabel", m_chooseCountryLabel},
         {"countryPickerTableView", m_countryPickerTableView},
         {"countryPickerTableViewHeightConstraint", m_countryPickerTableViewHeightConstraint},
         {"chooseCountryViewHeightConstraint", m_chooseCountryViewHeightConstraint},
         {"orEnterManuallyLabel", m_orEnterManuallyLabel},
         {"manuallyEnterPrefixContainerView", m_manuallyEnterPrefixContainerView},
         {"manuallyEnterPrefixTextLabel", m_manuallyEnterPrefixTextLabel},
         {"confirmManuallyButton", m_confirmManuallyButton},
         {"cancelManuallyButton", m_cancelManuallyButton},
         {"spaceBetweenTextFieldAndBottom", m_spaceBetweenTextFieldAndBottom}});
}

void ORVCountryPickerView::setup() {
    // Read once, so country names stay in the language in effect when the picker was built.
    m_countries = ORVCountry::avaiableCountries();

    m_confirmManuallyButton->setTitle(text("ok"), kit::Control::Normal);
    m_cancelManuallyButton->setTitle(text("cancel"), kit::Control::Normal);
    m_chooseCountryLabel->setText(text("choose_country"));
    m_orEnterManuallyLabel->setText(text("or_enter_country_code"));
    m_manuallyEnterPrefixTextLabel->setPlaceholder(text("for_example_country_code"));

    m_countryModalView->setCornerRadius(5);
    m_countryModalView->setClipsToBounds(true);
    setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                static_cast<int>(ORVAppUtil::screenHeight()));
    // Saves the layout's spacing for the collapsed state, then applies the expanded spacing
    // because the list starts shown.
    m_oldSpaceBetweenTextFieldAndBottom = m_spaceBetweenTextFieldAndBottom->constant();
    m_spaceBetweenTextFieldAndBottom->setConstant(kExpandedBottomSpace);
    m_manuallyEnterPrefixContainerView->setCornerRadius(3);
    m_manuallyEnterPrefixContainerView->setBorderWidth(1);
    m_manuallyEnterPrefixContainerView->setBorderColor(
        ORVBrandColor::color(&OrvantaLibraryDelegate::borderColor));
    // The helpers are kept in members so they live as long as the picker.
    m_manualField = std::make_shared<ManualField>(*this);
    m_manuallyEnterPrefixTextLabel->setDelegate(m_manualField);
    m_isHidingCountryList = false;
    // While a code is typed the keyboard would cover the collapsed panel: it stands on it.
    new ORVKeyboardRoom(this, [this]() -> QWidget* { return this; });

    // The list is sized to cellHeight 54 times kVisibleRows; any further rows scroll.
    m_countryPickerTableViewHeightConstraint->setConstant(ORVCountryPickerTableViewCell::cellHeight() *
                                                          kVisibleRows);
    // Registers the row cell under the identifier that Table dequeues with.
    m_countryPickerTableView->registerCell(ORVCountryPickerTableViewCell::cellIdentifier(),
                                           ORVCountryPickerTableViewCell::cellIdentifier());
    m_table = std::make_shared<Table>(*this);
    m_countryPickerTableView->setDataSource(m_table);
    m_countryPickerTableView->setDelegate(m_table);

    ORVDialogButtons::onTouch(m_confirmManuallyButton, this,
                              [this](QObject* sender) { didTouchConfirmManuallyButton(sender); });
    ORVDialogButtons::onTouch(m_cancelManuallyButton, this,
                              [this](QObject* sender) { didTouchCancelButton(sender); });
    kit::GestureRecognizer::addGestureRecognizer(
        m_outsideView,
        new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { didTapOutsideCountryView(); }));
}

void ORVCountryPickerView::addToSuperview(QWidget* container, bool animated) {
    // Resets the list to shown at once, since an earlier session may have left it collapsed with a
    // typed code.
    showCountryListAndHideButtonAnimated(false);
    setBackgroundColor(Qt::transparent);
    setParent(container);
    setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                static_cast<int>(ORVAppUtil::screenHeight()));
    show();
    raise();
    // Flushes pending layout so the panel's geometry read next is its laid-out place.
    QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
    if (layout()) {
        layout()->activate();
    }
    // Keeps the panel's final frame, moves its top to the view's bottom edge and animates it back.
    // For example, in an 800-high view a panel at top 300 starts at 800 and rises to 300.
    const QRect kept = m_countryModalView->geometry();
    QRect below = kept;
    below.moveTop(height());
    m_countryModalView->setGeometry(below);
    kit::AnimationOptions options;
    options.duration = animated ? kSlideSeconds : 0;
    kit::Animator::shared().animate(options, {kit::AnimatedChange::backgroundColor(this, kBackdrop),
                                              kit::AnimatedChange::frame(m_countryModalView, kept)});
}

void ORVCountryPickerView::removeFromSuperViewAnimated(bool animated) {
    const QRect kept = m_countryModalView->geometry();
    QRect below = kept;
    below.moveTop(height());
    kit::AnimationOptions options;
    options.duration = animated ? kSlideSeconds : 0;
    // The completion runs later; a picker deleted in the meantime is left alone.
    QPointer<ORVCountryPickerView> self = this;
    kit::Animator::shared().animate(options,
                                    {kit::AnimatedChange::backgroundColor(this, Qt::transparent),
                                     kit::AnimatedChange::frame(m_countryModalView, below)},
                                    [self, kept](bool) {
                                        if (!self) {
                                            return;
                                        }
                                        self->hide();
                                        self->setParent(nullptr);
                                        // Puts the panel back at its laid-out frame so the next
                                        // addToSuperview reads a real position and not the
                                        // off-screen one.
                                        self->m_countryModalView->setGeometry(kept);
                                    });
}

void ORVCountryPickerView::hideCountryListAndShowButtonAnimated(bool animated) {
    // A second collapse would save 0 as the list height and lose the real one.
    if (m_isHidingCountryList) {
        return;
    }
    m_isHidingCountryList = true;
    // Saves the list's current height, for example 300, so showing can animate back from 0 to it.
    m_countryListHeight = m_chooseCountryViewHeightConstraint->constant();
    kit::AnimationOptions options;
    options.duration = animated ? kListSeconds : 0;
    kit::Animator::shared().animate(
        options,
        {kit::AnimatedChange::constant(m_spaceBetweenTextFieldAndBottom, m_oldSpaceBetweenTextFieldAndBottom),
         kit::AnimatedChange::constant(m_chooseCountryViewHeightConstraint, 0)});
}

void ORVCountryPickerView::showCountryListAndHideButtonAnimated(bool animated) {
    // Showing is only done from the collapsed state.
    if (!m_isHidingCountryList) {
        return;
    }
    kit::AnimationOptions options;
    options.duration = animated ? kListSeconds : 0;
    QPointer<ORVCountryPickerView> self = this;
    kit::Animator::shared().animate(
        options,
        {kit::AnimatedChange::constant(m_spaceBetweenTextFieldAndBottom, kExpandedBottomSpace),
         kit::AnimatedChange::constant(m_chooseCountryViewHeightConstraint, m_countryListHeight)},
        [self](bool) {
            if (self) {
                self->m_isHidingCountryList = false;
            }
        });
    // Without animation the flag is cleared at once rather than waiting for the completion, so
    // addToSuperview sees the shown state immediately.
    if (!animated) {
        m_isHidingCountryList = false;
    }
}

void ORVCountryPickerView::didTapCountryCode(const QString& code) {
    const auto watcher = delegate();
    // With no delegate the tap does nothing and any error stays on the field.
    if (!watcher) {
        return;
    }
    m_manuallyEnterPrefixTextLabel->clearError();
    watcher->countryPickerViewDidPickCountryCode(code);
}

void ORVCountryPickerView::didTouchConfirmManuallyButton(QObject*) {
    // A typed "+46" yields 46 and the code "46", while text with no code yields 0 and an empty
    // code, which shows the field's error.
    const int countryCode = m_phoneUtil.extractCountryCode(m_manuallyEnterPrefixTextLabel->text());
    const QString code = countryCode > 0 ? QString::number(countryCode) : QString();
    if (code.isEmpty() || code == QLatin1String("+") || code == QLatin1String("0")) {
        m_manuallyEnterPrefixTextLabel->displayErrorAndBecomeFirstResponder();
        return;
    }
    didTapCountryCode(code);
    // The field is emptied only after the delegate has been told.
    m_manuallyEnterPrefixTextLabel->setText(QString());
}

void ORVCountryPickerView::didTouchCancelButton(QObject*) {
    const auto watcher = delegate();
    if (!watcher) {
        return;
    }
    m_manuallyEnterPrefixTextLabel->clearError();
    watcher->countryPickerViewDidCancel();
}

void ORVCountryPickerView::didTapOutsideCountryView() {
    // While a code is being typed, a tap outside only ends editing; a further tap cancels.
    if (m_manuallyEnterPrefixTextLabel->isFirstResponder()) {
        kit::FirstResponder::endEditing(this, true);
        return;
    }
    didTouchCancelButton(nullptr);
}
