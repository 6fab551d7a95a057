/*
 * Declares the name-and-number controller. It is both the form's view controller and the delegate
 * of its own text fields, phone field and country picker. Callers make it through the static
 * factory, because viewDidLoad calls shared_from_this. The accessors expose the prefill, the
 * stored calling code and the bound controls.
 */
#pragma once

#include "account/ORVCountryCodeParsingPhoneFieldDelegate.h"
#include "account/ORVCountryPickerViewDelegate.h"
#include "booking/dialogs/ORVNameAndNumberModalViewControllerDelegate.h"
#include "ui/modal/ORVModalViewController.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCountryPickerView.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "ui/text/ORVTextField.h"

#include <QPointer>
#include <memory>

/// The slide-up dialog for the traveller's full name and mobile number. The number's calling
/// code comes from the prefilled number, from a typed "+" or "00" prefix, or from the country
/// picker, which flips in over the form. A valid confirm reports the name split in two and the
/// number in E.164 form (and asks to book when opened for booking), then closes.
class ORVNameAndNumberModalViewController : public ORVModalViewController,
                                            public ORVTextFieldDelegate,
                                            public ORVCountryCodeParsingPhoneFieldDelegate,
                                            public ORVCountryPickerViewDelegate {
    Q_OBJECT
public:
    // Duration in seconds of both flips, to the picker and back.
    static constexpr double kFlipSeconds = 0.55;

    // Returns the controller already owned by a std::shared_ptr, which viewDidLoad needs for
    // shared_from_this.
    static std::shared_ptr<ORVNameAndNumberModalViewController> nameAndNumberModalViewControllerWithName(
        const QString& name, const QString& number,
        const std::weak_ptr<ORVNameAndNumberModalViewControllerDelegate>& delegate, bool shouldBookOnConfirm);
    ORVNameAndNumberModalViewController(
        const QString& name, const QString& number,
        const std::weak_ptr<ORVNameAndNumberModalViewControllerDelegate>& delegate, bool shouldBookOnConfirm);
    ~ORVNameAndNumberModalViewController() override;

    QString prefillName() const { return m_prefillName; }
    QString prefillNumber() const { return m_prefillNumber; }
    bool shouldBookOnConfirm() const { return m_shouldBookOnConfirm; }
    // Empty until viewDidLoad runs setCountryCode; from then on it is never empty or "0".
    QString currentCountryCode() const { return m_currentCountryCode; }

    // These return the raw pointer held by each QPointer: null before the layout is bound, when
    // the layout lacks the outlet, or after the control is destroyed.
    ORVTextField* nameTextField() const { return m_nameTextField; }
    ORVCountryCodeParsingPhoneField* numberTextField() const { return m_numberTextField; }
    ORVCountryCodeImageView* countryCodeImageView() const { return m_countryCodeImageView; }
    ORVCountryPickerView* countryPickerView() const { return m_countryPickerView; }
    kit::View* displayCountryView() const { return m_displayCountryView; }
    kit::View* containerView() const { return m_containerView; }
    kit::View* modalView() const { return m_modalView; }
    kit::Button* confirmButton() const { return m_confirmButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }

    void localizeView() override;
    void setCountryCode(const QString& countryCode);
    // Reached from the confirm button; it validates only while the delegate is alive.
    void didTouchConfirmButton(QObject* sender);
    void didTapOutsideView();
    void showCountrySelectionView();
    void changeBackToFirstModalView();
    // Reports to the delegate and closes only when both fields pass; otherwise it marks or alerts
    // and returns.
    void validateInputThenTellDelegateIfValid();

    // The first two are the picker's callbacks; both flip back to the form.
    void countryPickerViewDidPickCountryCode(const QString& countryCode) override;
    void countryPickerViewDidCancel() override;
    // Fed by the phone field while the number is typed.
    void didParseCountryCode(int countryCode) override;
    void textFieldDidChange(ORVTextField& textField) override;
    bool textFieldShouldReturn(kit::TextField& textField) override;

protected:
    void viewDidLoad() override;

private:
    // Held weakly so the dialog never keeps its delegate alive; each use locks it again.
    std::weak_ptr<ORVNameAndNumberModalViewControllerDelegate> m_delegate;
    // The two prefill values are read only by viewDidLoad to fill the form.
    QString m_prefillName;
    QString m_prefillNumber;
    // Selects the confirm button's title and whether didConfirmBooking is sent.
    bool m_shouldBookOnConfirm;
    QString m_currentCountryCode;

    // Filled by bindOutlets in viewDidLoad; each use checks for null.
    QPointer<kit::Label> m_titleLabel;
    QPointer<ORVTextField> m_nameTextField;
    QPointer<ORVCountryCodeParsingPhoneField> m_numberTextField;
    QPointer<ORVCountryCodeImageView> m_countryCodeImageView;
    QPointer<kit::View> m_displayCountryView;
    QPointer<kit::Button> m_confirmButton;
    QPointer<kit::Button> m_cancelButton;
    QPointer<kit::View> m_scrollView;
    QPointer<kit::View> m_containerView;
    QPointer<kit::View> m_modalView;
    // The hairline constraints, which viewDidLoad sets to 0.5.
    QPointer<kit::LayoutConstraint> m_thinLineHeightConstraint;
    QPointer<kit::LayoutConstraint> m_thinLineHeightConstraint2;
    QPointer<kit::LayoutConstraint> m_thinLineWidthConstraint;
    // Created in viewDidLoad and deleted in the destructor if it still exists.
    QPointer<ORVCountryPickerView> m_countryPickerView;
};
