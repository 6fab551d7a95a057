/*
 * Declares the calling-code picker overlay and the outward hooks its owner uses: a weakly held
 * delegate, show and hide calls for the panel and list, and handlers for taps and for the
 * manual-entry buttons. The country list and the phone-number utility are held by value. Two
 * nested helpers are held through shared pointers. Every layout element and constraint is kept in
 * a QPointer, so each one reads as null once its widget is destroyed.
 */
#pragma once

#include "account/ORVCountry.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "kit/services/phone/PhoneNumberUtil.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"

#include <QPointer>
#include <memory>

// Only a forward declaration is needed, because the header holds the delegate through
// std::weak_ptr and never calls it inline.
class ORVCountryPickerViewDelegate;

/// The calling-code chooser: a full-screen overlay whose rounded panel lists the five countries
/// and lets the passenger type any other calling code, checked against the phone-number tables.
/// The screen that asks for a number makes it once, shows it with `addToSuperview` and takes it
/// away with `removeFromSuperViewAnimated` when its delegate hears the choice or a cancel.
class ORVCountryPickerView : public kit::View {
    Q_OBJECT
public:
    static constexpr double kSlideSeconds = 0.3;
    static constexpr double kListSeconds = 0.5;
    static constexpr qreal kExpandedBottomSpace = 16;
    // Equals the five countries named in the class comment.
    static constexpr int kVisibleRows = 5;

    explicit ORVCountryPickerView(QWidget* parent = nullptr);
    ~ORVCountryPickerView() override;

    /// A picker from the layout "ORVCountryPickerView", set up, telling `delegate`; null after a
    /// layout error.
    static ORVCountryPickerView*
    newCountryPickerViewWithDelegate(const std::weak_ptr<ORVCountryPickerViewDelegate>& delegate);

    // Returns an empty pointer once the delegate object has been destroyed, so callers must check
    // it before calling.
    std::shared_ptr<ORVCountryPickerViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVCountryPickerViewDelegate>& delegate) { m_delegate = delegate; }

    void addToSuperview(QWidget* container, bool animated);
    void removeFromSuperViewAnimated(bool animated);
    void showCountryListAndHideButtonAnimated(bool animated);
    void hideCountryListAndShowButtonAnimated(bool animated);
    void didTapCountryCode(const QString& code);

    void didTouchConfirmManuallyButton(QObject* sender);
    void didTouchCancelButton(QObject* sender);
    void didTapOutsideCountryView();

    const QList<ORVCountry>& countries() const { return m_countries; }
    bool isHidingCountryList() const { return m_isHidingCountryList; }
    // These accessors hand out the raw pointer held by a QPointer, so each may be null if the
    // widget is gone.
    kit::View* countryModalView() const { return m_countryModalView; }
    kit::View* outsideView() const { return m_outsideView; }
    kit::TableView* countryPickerTableView() const { return m_countryPickerTableView; }
    kit::LayoutConstraint* chooseCountryViewHeightConstraint() const {
        return m_chooseCountryViewHeightConstraint;
    }
    kit::LayoutConstraint* spaceBetweenTextFieldAndBottom() const { return m_spaceBetweenTextFieldAndBottom; }
    ORVTextField* manuallyEnterPrefixTextLabel() const { return m_manuallyEnterPrefixTextLabel; }
    kit::Button* confirmManuallyButton() const { return m_confirmManuallyButton; }
    kit::Button* cancelManuallyButton() const { return m_cancelManuallyButton; }
    kit::Label* chooseCountryLabel() const { return m_chooseCountryLabel; }

private:
    class Table;
    class ManualField;

    bool bindOutlets(kit::LoadedLayout& layout);
    void setup();

    // Weak, so the picker never keeps the screen that owns it alive.
    std::weak_ptr<ORVCountryPickerViewDelegate> m_delegate;
    QList<ORVCountry> m_countries;
    kit::PhoneNumberUtil m_phoneUtil;
    bool m_isHidingCountryList = false;
    qreal m_oldSpaceBetweenTextFieldAndBottom = 0;
    qreal m_countryListHeight = 0;
    std::shared_ptr<Table> m_table;
    std::shared_ptr<ManualField> m_manualField;

    // QPointer guards: each one turns null when its widget is deleted, so any code that uses them
    // has to tolerate null.
    QPointer<kit::View> m_outsideView;
    QPointer<kit::View> m_countryModalView;
    QPointer<kit::View> m_countryListView;
    QPointer<kit::Label> m_chooseCountryLabel;
    QPointer<kit::TableView> m_countryPickerTableView;
    QPointer<kit::LayoutConstraint> m_countryPickerTableViewHeightConstraint;
    QPointer<kit::LayoutConstraint> m_chooseCountryViewHeightConstraint;
    QPointer<kit::Label> m_orEnterManuallyLabel;
    QPointer<kit::View> m_manuallyEnterPrefixContainerView;
    QPointer<ORVTextField> m_manuallyEnterPrefixTextLabel;
    QPointer<kit::Button> m_confirmManuallyButton;
    QPointer<kit::Button> m_cancelManuallyButton;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTextFieldAndBottom;
};
