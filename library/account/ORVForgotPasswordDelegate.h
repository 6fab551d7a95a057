#pragma once

#include <QString>

/// Told by the forgotten-password dialog, after it has closed.
class ORVForgotPasswordDelegate {
public:
    virtual ~ORVForgotPasswordDelegate() = default;

    /// A new password was sent, or the passenger chose to sign in: the e-mail, or the empty text
    /// when it is the masked e-mail of a number collision.
    virtual void successfullyRequestedPasswordForEmail(const QString& email) = 0;
    /// The booking service knew no such user and the passenger chose to sign up: the e-mail, or
    /// the empty text when it is the masked e-mail. Optional.
    virtual void userWantsToRegisterEmail(const QString& email) { (void)email; }
};
