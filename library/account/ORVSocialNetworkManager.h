#pragma once

#include "core/ORVHTTPRequestOperationManager.h"
#include "core/ORVSignInControllerDelegate.h"

#include "kit/net/URLRequest.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ORVErrorMessageHelper;
class ORVSignInController;
class ORVSocialNetworkUserInfo;
class ORVSocialSignInManagerDelegate;

/// The service behind a social sign-in button: takes the provider's access token, exchanges it
/// with the booking service for the passenger's user name and login token ("sociallogin") and
/// signs in with them; for a social account the service does not know, fetches its profile
/// ("socialconnect") and hands it to the delegate; binds a signed-in passenger to the social
/// account and signs in again by token.
///
/// The token is kept in memory only, with the manager, and travels only in the request headers
/// "AccessToken" and "ConnectionType"; nothing of it is logged.
class ORVSocialNetworkManager : public QObject,
                                public ORVSignInControllerDelegate,
                                public std::enable_shared_from_this<ORVSocialNetworkManager> {
    Q_OBJECT
public:
    using Success = std::function<void()>;
    using Failure = ORVHTTPRequestOperationManager::Failure;

    static inline const QString AccessTokenKey = QStringLiteral("AccessToken");
    static inline const QString ConnectionTypeKey = QStringLiteral("ConnectionType");
    static inline const QString NotConnectedWarning = QStringLiteral("notconnected");

    ORVSocialNetworkManager(const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate,
                            QWidget* presentingView);
    ~ORVSocialNetworkManager() override;

    /// Starts the provider's login; the base class has none.
    virtual void signInWithSocialNetwork() {}
    /// The token exchange without a callback.
    void signIn();
    /// The token exchange; `success` runs after a successful "sociallogin", valid reply or not.
    void signInWithSuccess(Success success);
    /// Binds the current user to the social account, then signs in by token. `success` runs once
    /// the second exchange answered with a user name and a login token; `failure` when the
    /// binding or that exchange failed, or its reply lacked either (then with no error value).
    void bindCurrentUserToSocialNetworkSuccess(Success success, Failure failure);
    /// Whether a "sociallogin" reply is an object with a "Username" and a "LoginToken" text.
    static bool loginTokenDictionaryIsValid(const QJsonValue& reply);

    QString socialNetworkName() const { return m_socialNetworkName; }
    std::shared_ptr<ORVSocialSignInManagerDelegate> socialSignInManagerDelegate() const {
        return m_delegate.lock();
    }
    void setSocialSignInManagerDelegate(const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate) {
        m_delegate = delegate;
    }
    /// The token as request headers; empty before a provider answered.
    const kit::HTTPHeaderFields& currentAccessTokenDictionary() const {
        return m_currentAccessTokenDictionary;
    }
    bool hasAccessToken() const { return !m_currentAccessTokenDictionary.isEmpty(); }
    std::shared_ptr<ORVSignInController> signInController() const { return m_signInController; }
    QWidget* presentingView() const { return m_presentingView; }
    kit::ProgressHUD* progressHUD() const { return m_progressHUD; }

    // ORVSignInControllerDelegate
    void signInControllerSignInSuccessful() override;
    void signInControllerSignInWrongCredentials() override;
    void signInControllerShowProgressHud() override;
    void signInControllerHideProgressHud() override;

protected:
    void setSocialNetworkName(const QString& name) { m_socialNetworkName = name; }
    /// Stores the provider's token and its connection type ("Facebook", "Google").
    void setAccessToken(const QString& accessToken, const QString& connectionType);
    QString connectionType() const;
    void showProgressHudWithText(const QString& text);
    void hideProgressHud();

private:
    /// The exchange; with `bindingFailure`, a failure or an invalid reply goes to it instead of
    /// the passenger.
    void exchangeToken(Success success, Failure bindingFailure);
    void signInWithDictionary(const QJsonValue& reply);
    void signInError(const ORVErrorMessageHelper& helper);
    void getSocialConnectInfoObject();
    void showEditUserInfoViewWithUserInfo(const std::shared_ptr<ORVSocialNetworkUserInfo>& userInfo);
    void sendVirtualScreenViewWithPrefix(const QString& prefix);
    void setupSignInControllerIfNeeded();

    kit::HTTPHeaderFields m_currentAccessTokenDictionary;
    QString m_socialNetworkName;
    std::weak_ptr<ORVSocialSignInManagerDelegate> m_delegate;
    std::shared_ptr<ORVSignInController> m_signInController;
    QPointer<QWidget> m_presentingView;
    QPointer<kit::ProgressHUD> m_progressHUD;
};
