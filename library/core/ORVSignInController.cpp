/*
 * Runs a sign-in through the user manager's authentication and turns its outcome into delegate
 * calls. The progress hud is shown before the request and hidden first in either callback. Success
 * stores the typed e-mail in user defaults before telling the delegate. Each failure sends an
 * analytics event; a 401 is then reported as wrong credentials, and any other status shows the
 * connection alert.
 */
#include "core/ORVSignInController.h"

#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "kit/foundation/UserDefaults.h"

namespace {

constexpr int kUnauthorized = 401;

} // namespace

ORVSignInController::ORVSignInController(std::weak_ptr<ORVSignInControllerDelegate> delegate)
    : m_delegate(std::move(delegate)) {}

void ORVSignInController::signInWithUsername(const QString& username, const QString& password,
                                             const QString& customBroadcastIdentifier) {
    // An empty token, so the common path sends the password.
    signInWithUsername(username, password, QString(), customBroadcastIdentifier);
}

void ORVSignInController::signInWithUsernameLoginToken(const QString& username, const QString& loginToken,
                                                       const QString& customBroadcastIdentifier) {
    // A token sign-in has no password: the current (anonymous) user's must not be stored with the
    // social account.
    signInWithUsername(username, QString(), loginToken, customBroadcastIdentifier);
}

void ORVSignInController::signInWithUsername(const QString& username, const QString& password,
                                             const QString& loginToken,
                                             const QString& customBroadcastIdentifier) {
    if (const auto delegate = m_delegate.lock()) {
        delegate->signInControllerShowProgressHud();
    }
    // The callbacks capture a weak copy, so a pending request does not keep the delegate alive and
    // a gone delegate is skipped.
    const std::weak_ptr<ORVSignInControllerDelegate> weakDelegate = m_delegate;
    ORVUserManager::sharedManager().authenticateUserWithUsername(
        username.toLower(), password, loginToken,
        [weakDelegate, username](const std::shared_ptr<ORVUser>&) {
            const auto delegate = weakDelegate.lock();
            if (delegate) {
                delegate->signInControllerHideProgressHud();
            }
            // The e-mail is stored even when the delegate is already gone.
            kit::UserDefaults& defaults = kit::UserDefaults::standardUserDefaults();
            defaults.setString(username, ORVUserManager::SignInLastKnownEmailKey);
            defaults.synchronize();
            if (delegate) {
                delegate->signInControllerSignInSuccessful();
            }
        },
        [weakDelegate](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            const auto delegate = weakDelegate.lock();
            if (delegate) {
                delegate->signInControllerHideProgressHud();
            }
            const int status = operation.response().statusCode();
            // Every failure sends one analytics event whose label is the HTTP status as text,
            // before the outcome is chosen.
            ORVGoogleAnalyticsHelper::sendEventWithCategory(
                QStringLiteral("Logga in"), QStringLiteral("failure"), QString::number(status), std::nullopt);
            if (status == kUnauthorized) {
                if (delegate) {
                    delegate->signInControllerSignInWrongCredentials();
                }
            } else {
                // Any status but 401 goes to the shared connection alert with the response and the
                // error.
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
            }
        },
        customBroadcastIdentifier);
}
