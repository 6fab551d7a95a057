#include "account/ORVAccountForms.h"

#include "account/ORVCountryPickerView.h"
#include "account/ORVForgotPasswordAndNumberCollisionViewController.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "ui/text/ORVTextField.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/services/phone/PhoneNumberUtil.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

namespace ORVAccountForms {

namespace {
const QString kDuplicateEmail = QStringLiteral("duplicate-email");
const QString kDuplicatePhone = QStringLiteral("duplicate-phone");
} // namespace

QString countryCodeOrDefault(const QString& code) {
    if (code.isEmpty() || code == QStringLiteral("0")) {
        return ORVAppUtil::defaultCountryCode();
    }
    return code;
}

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
    parts.fieldText = national.isEmpty() ? number : national;
    return parts;
}

QString e164Number(const QString& typed, const QString& countryCode) {
    return NSString_OrvantaLibrary::sanitizedPhoneNumberStringWithNumber(typed, countryCode,
                                                                         kit::PhoneNumberUtil());
}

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
    delete m_view.data();
}

void CountryPicker::show(QWidget* container, const std::weak_ptr<ORVCountryPickerViewDelegate>& delegate) {
    if (!container) {
        return;
    }
    if (!m_view) {
        m_view = ORVCountryPickerView::newCountryPickerViewWithDelegate(delegate);
    }
    if (m_view) {
        m_view->addToSuperview(container, true);
    }
}

void CountryPicker::hide() {
    if (m_view) {
        m_view->removeFromSuperViewAnimated(true);
    }
}

void handleRegistrationFailure(const std::shared_ptr<kit::ViewController>& presenter,
                               const std::weak_ptr<ORVForgotPasswordDelegate>& forgotPasswordDelegate,
                               const std::weak_ptr<ORVNumberCollisionDelegate>& numberCollisionDelegate,
                               const QString& email, const QString& phoneNumber,
                               const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error) {
    using Dialog = ORVForgotPasswordAndNumberCollisionViewController;
    const QString warning = ORVErrorMessageHelper::warningStringFromResponse(response);
    if (warning == kDuplicateEmail) {
        presenter->presentViewController(
            Dialog::newForgotPasswordModalViewControllerWithForgotPasswordDelegate(forgotPasswordDelegate,
                                                                                   email, false, true),
            true);
    } else if (warning == kDuplicatePhone) {
        const std::weak_ptr<kit::ViewController> weakPresenter = presenter;
        OrvantaAPIClient::sharedClient().getMaskedEmailForPhoneNumber(
            phoneNumber,
            [weakPresenter, forgotPasswordDelegate, numberCollisionDelegate,
             phoneNumber](const QString& maskedEmail) {
                if (const auto screen = weakPresenter.lock()) {
                    screen->presentViewController(
                        Dialog::newNumberCollisonModalViewControllerWithForgotPasswordDelegate(
                            forgotPasswordDelegate, numberCollisionDelegate, maskedEmail, true, phoneNumber),
                        true);
                }
            },
            [](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& lookupError) {
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(),
                                                                            lookupError);
            });
    } else {
        UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
    }
}

void clearFormTable(kit::TableView& tableView) {
    tableView.setBackgroundColor(Qt::transparent);
    // The forms draw their own lines between fields; an empty footer ends the table at its last
    // row.
    tableView.setSeparatorStyle(kit::TableView::SeparatorStyle::None);
    tableView.setTableFooterView(new kit::View);
}

void clearCell(kit::TableViewCell* cell) {
    if (cell) {
        cell->setBackgroundColor(Qt::transparent);
        cell->contentView()->setBackgroundColor(Qt::transparent);
    }
}

} // namespace ORVAccountForms
