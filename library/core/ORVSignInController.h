#pragma once

#include "core/ORVSignInControllerDelegate.h"

#include <QString>
#include <memory>

/// Signs the passenger in with an e-mail and a password or a social login token, on top of the
/// user manager, and tells its delegate. A refusal (401) reaches only the delegate; any other
/// failure shows the connection alert. The e-mail that signed in is remembered as typed
/// ("SignInLastKnownEmail"); the request uses it lower-cased.
class ORVSignInController {
public:
    explicit ORVSignInController(std::weak_ptr<ORVSignInControllerDelegate> delegate);

    /// With a password and no login token.
    void signInWithUsername(const QString& username, const QString& password,
                            const QString& customBroadcastIdentifier);
    /// Social sign-in: the login token and no password.
    void signInWithUsernameLoginToken(const QString& username, const QString& loginToken,
                                      const QString& customBroadcastIdentifier);
    /// The common path of both.
    void signInWithUsername(const QString& username, const QString& password, const QString& loginToken,
                            const QString& customBroadcastIdentifier);

    std::shared_ptr<ORVSignInControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ORVSignInControllerDelegate> delegate) {
        m_delegate = std::move(delegate);
    }

private:
    std::weak_ptr<ORVSignInControllerDelegate> m_delegate;
};
