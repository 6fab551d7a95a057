#pragma once

/// Told of a sign-in's progress and outcome. Every method is required.
class ORVSignInControllerDelegate {
public:
    virtual ~ORVSignInControllerDelegate() = default;

    /// The signed-in user was stored and the e-mail remembered.
    virtual void signInControllerSignInSuccessful() = 0;
    /// The booking service refused the credentials (401).
    virtual void signInControllerSignInWrongCredentials() = 0;
    /// The request started.
    virtual void signInControllerShowProgressHud() = 0;
    /// The request ended; told before either outcome.
    virtual void signInControllerHideProgressHud() = 0;
};
