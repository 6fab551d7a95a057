/*
 * Sends SMS codes and verifies them for a phone number. Plain verification and claiming a number
 * each have their own endpoints. Each request shows a progress overlay over the given view and
 * reports analytics under a category chosen by the claiming flag, then calls back. Failures are
 * sorted by the server's warning text. The expected one, too many attempts or a wrong code,
 * reaches the caller as a flag; any other failure also shows a connection alert.
 */
#include "account/ORVSMSValidationController.h"

#include "account/ORVAccountTexts.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("SMS-validering");
const QString kClaimCategory = QStringLiteral("PhoneNumber-claim");
// Only the first three characters of the number go into analytics labels.
constexpr int kAnalyticsNumberPrefix = 3;

// A null view gives a null HUD, and hide() then does nothing, so callers need no check.
QPointer<kit::ProgressHUD> showHUD(QWidget* view, const char* textKey) {
    if (!view) {
        return nullptr;
    }
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(view, true);
    hud->setLabelText(ORVAccountTexts::text(textKey));
    hud->setRemoveFromSuperViewOnHide(true);
    return hud;
}

// The QPointer guards against a HUD that was already removed before the answer arrived.
void hide(const QPointer<kit::ProgressHUD>& hud) {
    if (hud) {
        hud->hide(true);
    }
}

QString warningOf(const kit::HTTPRequestOperation& operation) {
    // The warning is lower-cased, so it can only match a lower-case constant.
    return ORVErrorMessageHelper::warningStringFromResponse(operation.response()).toLower();
}

} // namespace

QString ORVSMSValidationController::analyticsCategoryName() const {
    return m_isUsedForClaimingNumber ? kClaimCategory : kCategory;
}

QString ORVSMSValidationController::appendNumberPrefixToAnalyticsLabel(const QString& label,
                                                                       const QString& phoneNumber) {
    // Label "Kod hämtad" with number "0701234567" gives "Kod hämtad (070)".
    return QStringLiteral("%1 (%2)").arg(label, phoneNumber.left(kAnalyticsNumberPrefix));
}

void ORVSMSValidationController::sendCodeRequestForNumber(const QString& number, QWidget* hudView,
                                                          SendSuccess success, SendFailure failure) const {
    const QPointer<kit::ProgressHUD> hud = showHUD(hudView, "sending");
    // Category and number are copied into the event lambda, and both callbacks carry it.
    const QString category = analyticsCategoryName();
    const auto event = [category, number](const char* action, const char* label) {
        ORVGoogleAnalyticsHelper::sendEventWithCategory(
            category, QString::fromLatin1(action),
            appendNumberPrefixToAnalyticsLabel(QString::fromUtf8(label), number), std::nullopt);
    };
    OrvantaAPIClient::sharedClient().requestVerificationCodeForPhoneNumber(
        number, m_isUsedForClaimingNumber ? ClaimSendEndpoint : VerificationEndpoint,
        [hud, event, success](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            event("requestsuccess", "Kod hämtad");
            hide(hud);
            if (success) {
                success(responseObject);
            }
        },
        [hud, event, failure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            // Too many attempts is not treated as a connection problem: no alert is shown, and the
            // caller gets only the flag.
            const bool quotaExceeded = warningOf(operation) == QuotaExceededWarning;
            if (quotaExceeded) {
                event("failedrequest", "För många misslyckade försök");
            } else {
                event("failedrequest", "Annat fel");
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            }
            hide(hud);
            if (failure) {
                // The caller gets the response body parsed as a JSON dictionary, together with the
                // quota flag.
                failure(NSString_OrvantaLibrary::jsonDictionary(operation.responseData()), quotaExceeded);
            }
        });
}

void ORVSMSValidationController::validateCode(const QString& code, const QString& number, QWidget* hudView,
                                              VerifySuccess success, VerifyFailure failure) const {
    const QPointer<kit::ProgressHUD> hud = showHUD(hudView, "verifying_code");
    const QString category = analyticsCategoryName();
    const auto event = [category, number](const char* action, const char* label) {
        ORVGoogleAnalyticsHelper::sendEventWithCategory(
            category, QString::fromLatin1(action),
            appendNumberPrefixToAnalyticsLabel(QString::fromUtf8(label), number), std::nullopt);
    };
    OrvantaAPIClient::sharedClient().verifyPhoneNumber(
        number, m_isUsedForClaimingNumber ? ClaimVerifyEndpoint : VerificationEndpoint, code,
        [hud, event, success] {
            event("verifysuccess", "Lyckades");
            hide(hud);
            if (success) {
                success();
            }
        },
        [hud, event, failure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            // Here the HUD is hidden before analytics and any alert, while a failed send hides it
            // afterwards.
            hide(hud);
            // A wrong code raises no alert here; the caller learns of it only from the flag.
            const bool wrongCode = warningOf(operation) == InvalidCodeWarning;
            if (wrongCode) {
                event("verifyfailure", "Fel kod");
            } else {
                event("verifyfailure", "Annat fel");
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            }
            if (failure) {
                failure(wrongCode);
            }
        });
}
