#pragma once

#include <QString>

/// Told by the complete-profile form, after it has left the navigation stack. Both required.
class ORVCompleteSocialNetworkFormDelegate {
public:
    virtual ~ORVCompleteSocialNetworkFormDelegate() = default;

    /// The typed e-mail belongs to an account, for which the passenger asked for a new password
    /// or chose to sign in.
    virtual void completeSocialFormDidCollideWithNewEmail(const QString& email) = 0;
    /// The passenger asked for a new password for the masked e-mail of a number collision: the
    /// social sign-in ends.
    virtual void completeSocialFormAbortSocialSignIn() = 0;
};
