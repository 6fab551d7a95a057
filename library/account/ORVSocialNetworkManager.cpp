/*
 * Runs a social sign-in against the booking service, from a provider token that a subclass stores
 * with setAccessToken. exchangeToken posts that token to "sociallogin"; a reply with a user name
 * and a login token signs in through an ORVSignInController made on first use, whose delegate
 * callbacks come back to this object. A failure carrying the "notconnected" warning leads to
 * getSocialConnectInfoObject, which fetches the profile from "socialconnect" and passes it to the
 * delegate. bindCurrentUserToSocialNetworkSuccess posts to "socialconnect" and then reruns the
 * exchange with a failure callback. Each request callback holds the manager weakly and does
 * nothing once it is gone, so the manager must be owned by a std::shared_ptr.
 */
#include "account/ORVSocialNetworkManager.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVSocialNetworkUserInfo.h"
#include "account/ORVSocialSignInManagerDelegate.h"
#include "core/ORVErrorMessageHelper.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVSignInController.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"

#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QJsonObject>

using ORVAccountTexts::text;

namespace {

const QString kSocialLoginPath = QStringLiteral("sociallogin");
const QString kSocialConnectPath = QStringLiteral("socialconnect");

// Gives an empty string when the reply is not an object, the key is missing or its value is not
// text; for example, a numeric "Username" of 42 reads as empty.
QString textOf(const QJsonValue& reply, const char* key) {
    const QJsonValue value = reply.toObject().value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

} // namespace

ORVSocialNetworkManager::ORVSocialNetworkManager(
    const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate, QWidget* presentingView)
    : m_delegate(delegate), m_presentingView(presentingView) {}

ORVSocialNetworkManager::~ORVSocialNetworkManager() = default;

void ORVSocialNetworkManager::setAccessToken(const QString& accessToken, const QString& connectionType) {
    // Replaces any earlier token and type as a whole, so nothing from a previous provider login
    // remains.
    m_currentAccessTokenDictionary = {{AccessTokenKey, accessToken}, {ConnectionTypeKey, connectionType}};
}

QString ORVSocialNetworkManager::connectionType() const {
    // Scans the stored header pairs; the result is empty before setAccessToken has run.
    for (const auto& [name, value] : m_currentAccessTokenDictionary) {
        if (name == ConnectionTypeKey) {
            return value;
        }
    }
    return {};
}

void ORVSocialNetworkManager::signIn() {
    signInWithSuccess({});
}

void ORVSocialNetworkManager::signInWithSuccess(Success success) {
    // With no bindingFailure, failures are handled for the passenger: by the profile flow for
    // "notconnected", otherwise by an alert.
    exchangeToken(std::move(success), {});
}

void ORVSocialNetworkManager::exchangeToken(Success success, Failure bindingFailure) {
    const std::weak_ptr<ORVSocialNetworkManager> weak = weak_from_this();
    OrvantaAPIClient::sharedClient().POST(
        kSocialLoginPath, m_currentAccessTokenDictionary, QJsonValue(),
        [weak, success, bindingFailure](kit::HTTPRequestOperation& operation, const QJsonValue& reply) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // Without bindingFailure, an invalid reply signs nobody in but still reaches success
            // and the HUD hide below.
            const bool valid = loginTokenDictionaryIsValid(reply);
            if (valid) {
                self->signInWithDictionary(reply);
                self->sendVirtualScreenViewWithPrefix(QStringLiteral("Loggade in med"));
            }
            if (bindingFailure && !valid) {
                // A binding whose exchange gives no way to sign in has not succeeded.
                self->hideProgressHud();
                // std::nullopt tells the caller that the exchange answered but without a user name
                // and login token, as opposed to a request error.
                bindingFailure(operation, std::nullopt);
                return;
            }
            if (success) {
                success();
            }
            self->hideProgressHud();
        },
        [weak, bindingFailure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            const auto self = weak.lock();
            if (!self) {
                return;
            }
            // On the binding path the "notconnected" check is skipped, so a failed binding
            // exchange never opens the profile flow.
            if (bindingFailure) {
                self->hideProgressHud();
                bindingFailure(operation, error);
                return;
            }
            // A social account the service does not know is no error to put into words.
            if (ORVErrorMessageHelper::warningStringFromResponse(operation.response()) ==
                NotConnectedWarning) {
                self->getSocialConnectInfoObject();
                return;
            }
            // signInError checks the warning key once more, from the helper this time, before it
            // alerts.
            self->signInError(
                ORVErrorMessageHelper::errorMessageHelperForResponse(operation.response(), error));
        });
}

bool ORVSocialNetworkManager::loginTokenDictionaryIsValid(const QJsonValue& reply) {
    // For example, {"Username":"a","LoginToken":""} is invalid, and so is any reply that is not an
    // object.
    return reply.isObject() && !textOf(reply, "Username").isEmpty() && !textOf(reply, "LoginToken").isEmpty();
}

void ORVSocialNetworkManager::signInWithDictionary(const QJsonValue& reply) {
    setupSignInControllerIfNeeded();
    m_signInController->signInWithUsernameLoginToken(textOf(reply, "Username"), textOf(reply, "LoginToken"),
                                                     QString());
}

void ORVSocialNetworkManager::setupSignInControllerIfNeeded() {
    if (!m_signInController) {
        // Aliasing constructor: the pointer shares ownership of the manager and points at its
        // ORVSignInControllerDelegate base. shared_from_this throws std::bad_weak_ptr if no
        // shared_ptr owns the manager.
        const std::shared_ptr<ORVSignInControllerDelegate> delegate(shared_from_this(), this);
        m_signInController = std::make_shared<ORVSignInController>(delegate);
    }
}

void ORVSocialNetworkManager::signInError(const ORVErrorMessageHelper& helper) {
    // A "notconnected" warning leads to the profile flow instead of an alert.
    if (helper.warningKey() == NotConnectedWarning) {
        getSocialConnectInfoObject();
        return;
    }
    hideProgressHud();
    UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(helper.message(), text("ok"));
}

void ORVSocialNetworkManager::getSocialConnectInfoObject() {
    // Without a token there is nothing to ask "socialconnect" about, so the flow only clears the
    // HUD.
    if (m_currentAccessTokenDictionary.isEmpty()) {
        hideProgressHud();
        return;
    }
    const std::weak_ptr<ORVSocialNetworkManager> weak = weak_from_this();
    OrvantaAPIClient::sharedClient().GET(
        kSocialConnectPath, m_currentAccessTokenDictionary, QJsonValue(),
        [weak](kit::HTTPRequestOperation&, const QJsonValue& reply) {
            if (const auto self = weak.lock()) {
                const auto userInfo = ORVSocialNetworkUserInfo::socialNetworkUserInfoWithDictionary(
                    reply, self->m_socialNetworkName);
                // The HUD is hidden before the delegate shows its screen.
                self->hideProgressHud();
                self->showEditUserInfoViewWithUserInfo(userInfo);
            }
        },
        [weak](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (const auto self = weak.lock()) {
                UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(operation.response(), error);
                self->hideProgressHud();
            }
        });
}

void ORVSocialNetworkManager::showEditUserInfoViewWithUserInfo(
    const std::shared_ptr<ORVSocialNetworkUserInfo>& userInfo) {
    // If the delegate is already gone, the profile is dropped without any message.
    if (const auto delegate = m_delegate.lock()) {
        delegate->showCompleteSocialNetworkRegisterViewController(userInfo, shared_from_this());
    }
}

void ORVSocialNetworkManager::bindCurrentUserToSocialNetworkSuccess(Success success, Failure failure) {
    showProgressHudWithText(QString());
    const std::weak_ptr<ORVSocialNetworkManager> weak = weak_from_this();
    // The wrapper is never empty, even when `failure` is, so the exchange that follows a binding
    // always takes the bindingFailure branch, and a null `failure` is never called.
    Failure reportFailure = [failure](kit::HTTPRequestOperation& operation,
                                      const std::optional<kit::Error>& error) {
        if (failure) {
            failure(operation, error);
        }
    };
    OrvantaAPIClient::sharedClient().POST(
        kSocialConnectPath, m_currentAccessTokenDictionary, QJsonValue(),
        [weak, success, reportFailure](kit::HTTPRequestOperation&, const QJsonValue&) {
            if (const auto self = weak.lock()) {
                self->sendVirtualScreenViewWithPrefix(QStringLiteral("Registrerade med"));
                // The exchange only starts here. The hide on the next line clears the binding HUD,
                // and the exchange's own later hide does nothing because m_progressHUD is null by
                // then.
                self->exchangeToken(success, reportFailure);
                self->hideProgressHud();
            }
        },
        [weak, reportFailure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (const auto self = weak.lock()) {
                self->hideProgressHud();
                reportFailure(operation, error);
            }
        },
        OrvantaAPIClient::Carries::PassengerChange);
}

void ORVSocialNetworkManager::sendVirtualScreenViewWithPrefix(const QString& prefix) {
    // For example, "Loggade in med Facebook"; before any token is stored, the screen name ends in
    // the blank.
    ORVGoogleAnalyticsHelper::sendScreenName(prefix + QLatin1Char(' ') + connectionType(), false);
}

// The text argument is unused. Only the HUD shown here is tracked for hideProgressHud.
void ORVSocialNetworkManager::showProgressHudWithText(const QString&) {
    if (!m_presentingView) {
        return;
    }
    kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(m_presentingView, true);
    hud->setRemoveFromSuperViewOnHide(true);
    m_progressHUD = hud;
}

void ORVSocialNetworkManager::hideProgressHud() {
    // QPointer becomes null if the HUD was already destroyed. Resetting it afterwards makes a
    // second call do nothing.
    if (m_progressHUD) {
        m_progressHUD->hide(true);
    }
    m_progressHUD = nullptr;
}

// ---- ORVSignInControllerDelegate ----

void ORVSocialNetworkManager::signInControllerSignInSuccessful() {
    if (const auto delegate = m_delegate.lock()) {
        // Reports only to a delegate that still exists.
        delegate->socialSignInWasSuccessful();
    }
}

void ORVSocialNetworkManager::signInControllerSignInWrongCredentials() {
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(text("login_login_failed_title"),
                                                         text("login_login_failed_message"), text("close"));
}

void ORVSocialNetworkManager::signInControllerShowProgressHud() {
    // This HUD is not stored in m_progressHUD, so only signInControllerHideProgressHud removes it,
    // by looking it up on the view.
    if (m_presentingView) {
        kit::ProgressHUD* hud = kit::ProgressHUD::showHUDAddedTo(m_presentingView, true);
        hud->setRemoveFromSuperViewOnHide(true);
    }
}

void ORVSocialNetworkManager::signInControllerHideProgressHud() {
    if (m_presentingView) {
        kit::ProgressHUD::hideHUDForView(m_presentingView, true);
    }
}
