/*
 * Runs the name-and-number dialog. viewDidLoad binds the layout's outlets, wires taps and buttons,
 * and makes this controller the delegate of the phone field, the country picker and both text
 * fields. It then prefills the form, splitting a prefilled number into its calling code and
 * national part. The calling code lives in m_currentCountryCode and is replaced each time the
 * phone field parses a prefix or the picker reports a choice; validation and E.164 conversion read
 * it. The picker is shown and dismissed by flipping the container view, swapping it with the form.
 */
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"

#include "account/ORVAccountForms.h"
#include "account/ORVCountryCodeImageView.h"
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCountryPickerView.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVTexts.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "ui/modal/ORVDialogButtons.h"
#include "ui/text/ORVTextField.h"

#include "kit/services/phone/PhoneNumberUtil.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/gestures/TapGestureRecognizer.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/transitions/FlipTransition.h"

namespace {

using ORVTexts::text;

// Strips only spaces and tabs from both ends. For example, " ab\t" leaves start at 1 and end at 3,
// giving "ab". An all-blank "  " drives start up to end, so mid(2, 0) returns an empty string.
QString trimmedOfBlanks(const QString& value) {
    qsizetype start = 0;
    qsizetype end = value.size();
    const auto blank = [](QChar character) {
        return character == QLatin1Char(' ') || character == QLatin1Char('\t');
    };
    while (start < end && blank(value.at(start))) {
        ++start;
    }
    while (end > start && blank(value.at(end - 1))) {
        --end;
    }
    return value.mid(start, end - start);
}

} // namespace

std::shared_ptr<ORVNameAndNumberModalViewController>
ORVNameAndNumberModalViewController::nameAndNumberModalViewControllerWithName(
    const QString& name, const QString& number,
    const std::weak_ptr<ORVNameAndNumberModalViewControllerDelegate>& delegate, bool shouldBookOnConfirm) {
    return kit::makeShared<ORVNameAndNumberModalViewController>(name, number, delegate, shouldBookOnConfirm);
}

ORVNameAndNumberModalViewController::ORVNameAndNumberModalViewController(
    const QString& name, const QString& number,
    const std::weak_ptr<ORVNameAndNumberModalViewControllerDelegate>& delegate, bool shouldBookOnConfirm)
    : m_delegate(delegate), m_prefillName(name), m_prefillNumber(number),
      m_shouldBookOnConfirm(shouldBookOnConfirm) {}

// m_countryPickerView is a QPointer, so if the picker is already gone this deletes nullptr and
// does nothing.
ORVNameAndNumberModalViewController::~ORVNameAndNumberModalViewController() {
    delete m_countryPickerView.data();
}

void ORVNameAndNumberModalViewController::viewDidLoad() {
    ORVModalViewController::viewDidLoad();
    // The layout must be bound first: every later step reads the outlets, and each outlet stays
    // null when the layout lacks it.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({{"titleLabel", m_titleLabel},
                             {"nameTextField", m_nameTextField},
                             {"numberTextField", m_numberTextField},
                             {"countryCodeImageView", m_countryCodeImageView},
                             {"displayCountryView", m_displayCountryView},
                             {"confirmButton", m_confirmButton},
                             {"cancelButton", m_cancelButton},
                             {"scrollView", m_scrollView},
                             {"containerView", m_containerView},
                             {"modalView", m_modalView},
                             {"thinLineHeightConstraint", m_thinLineHeightConstraint},
                             {"thinLineHeightConstraint2", m_thinLineHeightConstraint2},
                             {"thinLineWidthConstraint", m_thinLineWidthConstraint}});
    }
    // Tapping the scroll view around the fields ends editing, which hides the keyboard.
    if (m_scrollView) {
        kit::GestureRecognizer::addGestureRecognizer(
            m_scrollView,
            new kit::TapGestureRecognizer(this, [this](kit::GestureRecognizer&) { didTapOutsideView(); }));
    }
    if (m_displayCountryView) {
        kit::GestureRecognizer::addGestureRecognizer(
            m_displayCountryView, new kit::TapGestureRecognizer(
                                      this, [this](kit::GestureRecognizer&) { showCountrySelectionView(); }));
    }
    localizeView();

    // shared_from_this requires that a std::shared_ptr already owns the controller, as the
    // factory's result does. The aliasing shared_ptrs below share that ownership but point at the
    // matching delegate base.
    auto self = std::static_pointer_cast<ORVNameAndNumberModalViewController>(shared_from_this());
    if (m_numberTextField) {
        m_numberTextField->setCountryCodeParsingPhoneFieldDelegate(
            std::shared_ptr<ORVCountryCodeParsingPhoneFieldDelegate>(self, this));
    }
    ORVDialogButtons::onTouch(m_cancelButton, this, [this](QObject* sender) { closeButtonTouched(sender); });
    ORVDialogButtons::onTouch(m_confirmButton, this,
                              [this](QObject* sender) { didTouchConfirmButton(sender); });

    // The picker is made once and kept hidden. showCountrySelectionView brings it in on demand.
    m_countryPickerView = ORVCountryPickerView::newCountryPickerViewWithDelegate(
        std::shared_ptr<ORVCountryPickerViewDelegate>(self, this));
    if (m_countryPickerView) {
        m_countryPickerView->hide();
    }

    const kit::PhoneNumberUtil phoneUtil;
    QString nationalNumber;
    // Zero means no calling code was found. An empty prefill skips parsing and goes straight to
    // zero.
    const int countryCode =
        m_prefillNumber.isEmpty() ? 0 : phoneUtil.extractCountryCode(m_prefillNumber, &nationalNumber);
    const bool found = countryCode != 0;
    // For codes that ORVAppUtil flags, a "0" is put in front of the national part before it is
    // shown.
    if (found && ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(countryCode)) {
        nationalNumber = QStringLiteral("0") + nationalNumber;
    }
    // A blank prefill name (all whitespace by QString::trimmed) leaves the field empty so its
    // placeholder shows.
    if (m_nameTextField && !m_prefillName.trimmed().isEmpty()) {
        m_nameTextField->setText(m_prefillName);
    }
    if (m_numberTextField) {
        // Without a parsed code the raw prefill is shown unchanged.
        m_numberTextField->setText(found ? nationalNumber : m_prefillNumber);
    }
    // When nothing was parsed this passes "0". setCountryCode then falls back to the app's default
    // code while the flag view still receives "0".
    setCountryCode(QString::number(countryCode));

    // Each hairline constraint that the layout supplied is set to 0.5. A missing one is skipped.
    for (kit::LayoutConstraint* hairline :
         {m_thinLineHeightConstraint.data(), m_thinLineHeightConstraint2.data(),
          m_thinLineWidthConstraint.data()}) {
        if (hairline) {
            hairline->setConstant(0.5);
        }
    }
    if (m_nameTextField) {
        // The name field's return key reads Next; textFieldShouldReturn moves focus on to the
        // number.
        m_nameTextField->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
        m_nameTextField->setDelegate(std::shared_ptr<ORVTextFieldDelegate>(self, this));
    }
    if (m_numberTextField) {
        m_numberTextField->setDelegate(std::shared_ptr<ORVTextFieldDelegate>(self, this));
    }
}

void ORVNameAndNumberModalViewController::localizeView() {
    if (m_nameTextField) {
        m_nameTextField->setPlaceholder(text("confirm_booking_hint_key"));
    }
    if (m_numberTextField) {
        m_numberTextField->setPlaceholder(text("confirm_booking_hint_phone_number"));
    }
    if (m_confirmButton) {
        m_confirmButton->setTitle(text(m_shouldBookOnConfirm ? "confirm_booking_confirm" : "settings_save"),
                                  kit::Control::Normal);
    }
    if (m_cancelButton) {
        m_cancelButton->setTitle(text("cancel"), kit::Control::Normal);
    }
    if (m_titleLabel) {
        m_titleLabel->setText(text("enter_name_and_number"));
    }
}

// The flag view always gets the code as given. The stored code, however, is never left empty or
// "0" here; either of those becomes ORVAppUtil::defaultCountryCode().
void ORVNameAndNumberModalViewController::setCountryCode(const QString& countryCode) {
    if (m_countryCodeImageView) {
        m_countryCodeImageView->setCountryCode(countryCode);
    }
    if (countryCode.isEmpty() || countryCode == QLatin1String("0")) {
        m_currentCountryCode = ORVAppUtil::defaultCountryCode();
    } else {
        m_currentCountryCode = countryCode;
    }
}

void ORVNameAndNumberModalViewController::didTouchConfirmButton(QObject*) {
    // With the delegate gone there is no one to report to, so the tap does nothing and the dialog
    // stays open.
    if (m_delegate.lock()) {
        validateInputThenTellDelegateIfValid();
    }
}

// An empty number is marked on its field; any other is checked as the account forms check theirs,
// and one that is not a whole mobile number (a letter in it, too few or too many digits) is
// told in the invalid-number alert, with the field focused for its correction, before anything
// is reported.
void ORVNameAndNumberModalViewController::validateInputThenTellDelegateIfValid() {
    // Without both fields nothing can be read, so confirming does nothing.
    if (!m_nameTextField || !m_numberTextField) {
        return;
    }
    const QString name = m_nameTextField->text();
    // Only spaces and tabs count as blank here, so a name made only of those is marked on its
    // field and focused.
    if (trimmedOfBlanks(name).isEmpty()) {
        m_nameTextField->displayErrorAndBecomeFirstResponder();
        return;
    }
    const QString number = m_numberTextField->text();
    if (trimmedOfBlanks(number).isEmpty()) {
        m_numberTextField->displayErrorAndBecomeFirstResponder();
        return;
    }
    // The number is checked against the code currently stored, whether it came from the prefill, a
    // typed prefix or the picker.
    if (!ORVAccountForms::isWritablePhoneNumber(number, m_currentCountryCode)) {
        UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(
            *m_numberTextField, text("not_valid_phone_error"), QStringLiteral("OK"));
        return;
    }
    const QString e164 = ORVAccountForms::e164Number(number, m_currentCountryCode);
    // Holds a strong reference until this method returns, so the controller survives even if a
    // delegate callback releases its last owner; closeButtonTouched runs afterwards.
    auto keepAlive = shared_from_this();
    // Each call locks the delegate again because an earlier callback may have released it. The
    // name goes first as first and last name, then the number, matching the order the delegate
    // expects.
    if (auto delegate = m_delegate.lock()) {
        delegate->didUpdateFirstName(NSString_OrvantaLibrary::firstNameFromString(name),
                                     NSString_OrvantaLibrary::lastNameFromString(name));
    }
    if (auto delegate = m_delegate.lock()) {
        delegate->didUpdateNumber(e164);
    }
    // didConfirmBooking is sent only when the dialog was opened for booking. In every case a valid
    // confirm then closes the dialog.
    if (m_shouldBookOnConfirm) {
        if (auto delegate = m_delegate.lock()) {
            delegate->didConfirmBooking();
        }
    }
    closeButtonTouched(nullptr);
}

void ORVNameAndNumberModalViewController::didTapOutsideView() {
    // Editing is ended only while one of the two fields has focus. Other taps on the scroll view
    // are ignored.
    const bool editing = (m_nameTextField && m_nameTextField->isFirstResponder()) ||
                         (m_numberTextField && m_numberTextField->isFirstResponder());
    if (editing) {
        kit::FirstResponder::endEditing(view(), true);
    }
}

void ORVNameAndNumberModalViewController::showCountrySelectionView() {
    // The keyboard is dismissed before the flip so it does not stay over the picker.
    kit::FirstResponder::endEditing(view(), true);
    if (!m_countryPickerView || !m_containerView) {
        return;
    }
    // The picker is set to its country list before the flip, so the list is already showing when
    // it comes into view.
    m_countryPickerView->showCountryListAndHideButtonAnimated(false);
    // The animation block captures a QPointer rather than this. If the controller is destroyed
    // before the block runs, the block returns without touching it.
    QPointer<ORVNameAndNumberModalViewController> self = this;
    kit::FlipTransition::transitionWithView(m_containerView, kit::FlipTransition::Direction::FromRight,
                                            kFlipSeconds, kit::AnimationCurve::EaseInOut, [self] {
                                                // Inside the flip the form is hidden and the picker
                                                // is added to the container, so the flip swaps one
                                                // for the other.
                                                if (!self || !self->m_countryPickerView) {
                                                    return;
                                                }
                                                if (self->m_modalView) {
                                                    self->m_modalView->hide();
                                                }
                                                self->m_countryPickerView->addToSuperview(
                                                    self->m_containerView, false);
                                            });
}

// Reverses showCountrySelectionView with a flip from the left: the form reappears, and the picker
// goes back under the controller's view, hidden, ready to be shown again.
void ORVNameAndNumberModalViewController::changeBackToFirstModalView() {
    kit::FirstResponder::endEditing(view(), true);
    if (!m_containerView) {
        return;
    }
    QPointer<ORVNameAndNumberModalViewController> self = this;
    kit::FlipTransition::transitionWithView(m_containerView, kit::FlipTransition::Direction::FromLeft,
                                            kFlipSeconds, kit::AnimationCurve::EaseInOut, [self] {
                                                if (!self) {
                                                    return;
                                                }
                                                if (self->m_modalView) {
                                                    self->m_modalView->show();
                                                }
                                                if (self->m_countryPickerView) {
                                                    self->m_countryPickerView->hide();
                                                    self->m_countryPickerView->setParent(self->view());
                                                    self->m_countryPickerView->hide();
                                                }
                                            });
}

// The chosen code is stored before the flip back, so the flag has already changed when the form
// returns.
void ORVNameAndNumberModalViewController::countryPickerViewDidPickCountryCode(const QString& countryCode) {
    setCountryCode(countryCode);
    changeBackToFirstModalView();
}

void ORVNameAndNumberModalViewController::countryPickerViewDidCancel() {
    changeBackToFirstModalView();
}

// Called by the phone field when it reads a calling code from what is typed. The int is stored as
// text, so 0 becomes the default code.
void ORVNameAndNumberModalViewController::didParseCountryCode(int countryCode) {
    setCountryCode(QString::number(countryCode));
}

void ORVNameAndNumberModalViewController::textFieldDidChange(ORVTextField& textField) {
    // Clears the error mark that displayErrorAndBecomeFirstResponder set, on any field, at the
    // first edit after it.
    textField.clearError();
}

// Next on the name moves on to the number, as on the other forms.
bool ORVNameAndNumberModalViewController::textFieldShouldReturn(kit::TextField& textField) {
    // Returning true for both fields leaves the return key's handling otherwise unchanged. On the
    // number field, return only reaches this true.
    if (&textField == m_nameTextField.data() && m_numberTextField) {
        m_numberTextField->becomeFirstResponder();
    }
    return true;
}
