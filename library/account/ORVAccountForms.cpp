/*
 * Helpers shared by the account forms: calling-code defaults, splitting and checking mobile
 * numbers with kit::PhoneNumberUtil, a country picker made on first use, the answers to a refused
 * registration, and the styling and sizing of form tables and their cells. Every phone check goes
 * through isWritablePhoneNumber and e164Number, so all fields judge a number the same way. The
 * collision dialog holds its presenting screen only weakly across the network look-up, so a screen
 * closed in the meantime gets no dialog. cellWithForm places, lays out and underlines a form, then
 * returns its cell hidden.
 */
#include "account/ORVAccountForms.h"

#include "account/ORVCountryPickerView.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "ui/table/ORVTableViewStyler.h"
#include "ui/text/ORVTextField.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/services/phone/PhoneNumberUtil.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QLayout>

namespace ORVAccountForms {

// "0" counts as no code, so a stored code of 0 gives the default.
QString countryCodeOrDefault(const QString& code) {
    if (code.isEmpty() || code == QStringLiteral("0")) {
        return ORVAppUtil::defaultCountryCode();
    }
    return code;
}

// An empty number returns code 0 and empty text. Otherwise the utility splits off the calling code
// into countryCode and leaves the rest in national. For example, code 46 with national "701234567"
// becomes "0701234567" only if that code keeps a leading zero.
PhoneParts phonePartsOfNumber(const QString& number) {
    PhoneParts parts;
    if (number.isEmpty()) {
        return parts;
    }
    QString national;
    parts.countryCode = kit::PhoneNumberUtil().extractCountryCode(number, &national);
    if (parts.countryCode != 0 &&
        ORVAppUtil::shouldAddLeadingZeroToNumberWithCountryCode(parts.countryCode)) {
        national.prepend(QLatin1Char('0'));
    }
    // When no national part came out, the whole input stays in the field.
    parts.fieldText = national.isEmpty() ? number : national;
    return parts;
}

// A fresh PhoneNumberUtil is made for each call and handed to the sanitizer.
QString e164Number(const QString& typed, const QString& countryCode) {
    return NSString_OrvantaLibrary::sanitizedPhoneNumberStringWithNumber(typed, countryCode,
                                                                         kit::PhoneNumberUtil());
}

// toInt() turns a non-numeric code into 0, and the mobile check is given that 0 as it is. Because
// of the &&, the E.164 conversion runs only once the mobile check has passed.
bool isWritablePhoneNumber(const QString& typed, const QString& countryCode) {
    return kit::PhoneNumberUtil().isWholeMobileNumber(countryCode.toInt(), typed) &&
           !e164Number(typed, countryCode).isEmpty();
}

// For example, "0046701234567" becomes "+46701234567". A national "0701234567" gives an empty
// result, because it begins "07", not "00".
QString internationalFormOf(const QString& text) {
    if (text.startsWith(QLatin1Char('+'))) {
        return text;
    }
    if (text.startsWith(QLatin1String("00"))) {
        return QLatin1Char('+') + text.mid(2);
    }
    return QString();
}

QString e164NumberOfTypedMobileNumber(const QString& text) {
    // The trimmed text is used only to tell whether the number is international. The untrimmed
    // text stays in national for a national number.
    const QString international = internationalFormOf(text.trimmed());
    QString national = text;
    QString countryCode = ORVAppUtil::defaultCountryCode();
    if (!international.isEmpty()) {
        // For international text, national is replaced by what follows the code. An unknown code
        // (0) rejects the number outright instead of falling back to the default country.
        const int code = kit::PhoneNumberUtil().extractCountryCode(international, &national);
        if (code == 0) {
            return QString();
        }
        countryCode = QString::number(code);
    }
    // The number is written as E.164 only after it passes the same check every phone field uses.
    return isWritablePhoneNumber(national, countryCode) ? e164Number(national, countryCode) : QString();
}

void showNumberIsNotValid(ORVTextField& field) {
    UIAlertView_OrvantaLibrary::showSimpleAlertAboutField(field, ORVTexts::text("not_valid_phone_error"),
                                                          QStringLiteral("OK"));
}

// A field that holds only the brand's prefix counts as empty.
bool phoneFieldIsEmpty(const ORVTextField& field) {
    return field.text().isEmpty() || field.text() == ORVAppUtil::phoneNumberPrefix();
}

QString firstName(const QString& name) {
    return NSString_OrvantaLibrary::firstNameFromString(name);
}

QString lastName(const QString& name) {
    return NSString_OrvantaLibrary::lastNameFromString(name);
}

CountryPicker::~CountryPicker() {
    // QPointer reads null once the view has been deleted elsewhere, so this delete is then a
    // no-op. Otherwise it frees the view even when it has no parent.
    delete m_view.data();
}

void CountryPicker::show(QWidget* container, const std::weak_ptr<ORVCountryPickerViewDelegate>& delegate) {
    // A null container does nothing, not even make the picker.
    if (!container) {
        return;
    }
    // The picker is made once and then reused. The delegate of a later call is not given to a
    // picker that already exists.
    if (!m_view) {
        m_view = ORVCountryPickerView::newCountryPickerViewWithDelegate(delegate);
    }
    // Making the picker may give null, and then nothing is shown.
    if (m_view) {
        m_view->addToSuperview(container, true);
    }
}

void CountryPicker::hide() {
    if (m_view) {
        // m_view stays set, so the next show brings back the same picker.
        m_view->removeFromSuperViewAnimated(true);
    }
}

void presentNumberCollision(const std::shared_ptr<kit::ViewController>& presenter,
                            const std::weak_ptr<ORVForgotPasswordDelegate>& forgotPasswordDelegate,
                            const std::weak_ptr<ORVNumberCollisionDelegate>& numberCollisionDelegate,
                            const QString& phoneNumber, bool isInRegistration) {
    using Dialog = ORVForgotPasswordAndNumberCollisionViewController;
    // Only a weak reference goes into the callback, so the pending look-up does not keep the
    // screen alive. The dialog is skipped if the screen is gone by then.
    const std::weak_ptr<kit::ViewController> weakPresenter = presenter;
    OrvantaAPIClient::sharedClient().getMaskedEmailForPhoneNumber(
        phoneNumber,
        [weakPresenter, forgotPasswordDelegate, numberCollisionDelegate, phoneNumber,
         isInRegistration](const QString& maskedEmail) {
            if (const auto screen = weakPresenter.lock()) {
                screen->presentViewController(
                    Dialog::newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
                        forgotPasswordDelegate, numberCollisionDelegate, maskedEmail, isInRegistration,
                        phoneNumber),
                    true);
            }
        },
        [](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& lookupError) {
            // A failed look-up shows the shared connection alert whether or not the screen still
            // exists.
            UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), lookupError);
        });
}

void handleRegistrationFailure(const std::shared_ptr<kit::ViewController>& presenter,
                               const std::weak_ptr<ORVForgotPasswordDelegate>& forgotPasswordDelegate,
                               const std::weak_ptr<ORVNumberCollisionDelegate>& numberCollisionDelegate,
                               const QString& email, const QString& phoneNumber,
                               const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error) {
    using Dialog = ORVForgotPasswordAndNumberCollisionViewController;
    // The warning text from the response chooses the answer. presenter is dereferenced directly in
    // the e-mail case, so it must not be null.
    const QString warning = ORVErrorMessageHelper::warningStringFromResponse(response);
    if (warning == DuplicateEmailWarning) {
        presenter->presentViewController(
            Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(forgotPasswordDelegate,
                                                                                   email, false, true),
            true);
    } else if (warning == DuplicatePhoneWarning) {
        // The number collision is reported as happening during registration.
        presentNumberCollision(presenter, forgotPasswordDelegate, numberCollisionDelegate, phoneNumber, true);
    } else {
        UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
    }
}

void clearFormTable(kit::TableView& tableView) {
    tableView.setBackgroundColor(Qt::transparent);
    // The forms draw their own lines between fields; an empty footer ends the table at its last
    // row. It is zero high: a new widget would bring a screenful of room to scroll into, and
    // a form scrolled there while the keyboard was up stayed there once it went down.
    tableView.setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    auto* footer = new kit::View;
    footer->resize(0, 0);
    tableView.setTableFooterView(footer);
}

// Null is ignored. Both the cell and its content view are made transparent.
void clearCell(kit::TableViewCell* cell) {
    if (cell) {
        cell->setBackgroundColor(Qt::transparent);
        cell->contentView()->setBackgroundColor(Qt::transparent);
    }
}

void fitFormToScreenWidth(kit::View& form, int inset) {
    // For example, a screen 375 wide with an inset of 16 gives a width of 343.
    const int width = static_cast<int>(ORVAppUtil::screenWidth()) - 2 * inset;
    int height = form.height();
    // A layout that can answer height-for-width is asked for the height at the new width, and any
    // other layout gives its size hint. Without a layout, the current height is kept.
    if (QLayout* layout = form.layout()) {
        height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                             : layout->totalSizeHint().height();
    }
    // Only y is kept; x becomes the inset.
    form.setGeometry(inset, form.y(), width, height);
}

kit::TableViewCell* cellWithForm(QWidget* parent, kit::View& form, kit::View* box,
                                 std::initializer_list<QWidget*> underlined, int inset) {
    auto* cell = new kit::TableViewCell(parent);
    // The cell is inset taller than the form, which leaves that room beneath it. The form's height
    // must already be final, for example from fitFormToScreenWidth.
    cell->resize(static_cast<int>(ORVAppUtil::screenWidth()), form.height() + inset);
    cell->setSelectionStyle(kit::TableViewCell::SelectionStyle::None);
    clearCell(cell);
    // Reparenting the form to the content view makes the cell own it.
    form.setParent(cell->contentView());
    form.move(inset, 0);
    form.show();
    if (box) {
        // The fields' places count only once the layouts have placed them.
        for (QWidget* placed : {static_cast<QWidget*>(&form), static_cast<QWidget*>(box)}) {
            if (placed->layout()) {
                // activate() applies the pending layout now, so the fields' positions are final
                // before they are measured.
                placed->layout()->activate();
            }
        }
        for (QWidget* field : underlined) {
            if (field) {
                // The field's bottom edge is mapped into box coordinates, so box must be an
                // ancestor of each field. For example, a field at y 40 that is 30 high gives a
                // line at y 70.
                const qreal bottom = field->mapTo(box, QPoint(0, field->height())).y();
                ORVTableViewStyler::addThinHoriztonalLineBetweenPoint(QPointF(0, bottom),
                                                                      QPointF(box->width(), bottom), box);
            }
        }
    }
    // The cell is returned hidden, and the caller shows it.
    cell->hide();
    return cell;
}

} // namespace ORVAccountForms
