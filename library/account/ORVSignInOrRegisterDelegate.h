#pragma once

#include <QString>

/// The container of the sign-in and registration pages, as the pages see it. A page holds it
/// weakly and tells it nothing once it is gone. Every method is required.
class ORVSignInOrRegisterDelegate {
public:
    virtual ~ORVSignInOrRegisterDelegate() = default;

    /// Show the sign-in page with this e-mail (or none); sent by the registration page after it
    /// collapsed.
    virtual void changeToSignInViewAndPrefillEmail(const QString& email) = 0;
    /// Show the registration page with this e-mail (or none); sent by the sign-in page after it
    /// collapsed.
    virtual void changeToRegisterViewAndPrefillEmail(const QString& email) = 0;
    /// The page left its expanded mode.
    virtual void showToggleView() = 0;
    /// The page entered its expanded mode.
    virtual void hideToggleView() = 0;
    virtual void facebookButtonTouched() = 0;
    virtual void googleButtonTouched() = 0;
    /// The account was registered and is the current user.
    virtual void registrationWasSuccessful() = 0;
    /// The passenger signed in and is the current user.
    virtual void signInWasSuccessful() = 0;
};
