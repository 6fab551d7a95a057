#pragma once

#include "ui/base/ORVBaseViewController.h"

#include <memory>

class ORVNavigationViewController;

/// The sign-in and registration screen, presented modally in its own navigation controller.
/// This form opens at sign-in or at registration and shows which by its title; the forms
/// themselves come with the account screens.
class ORVSignInOrRegisterViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    /// The screen, with no e-mail address filled in, as the root of a new navigation controller;
    /// it opens at registration when `startAtRegister`, else at sign-in.
    static std::shared_ptr<ORVNavigationViewController>
    viewControllerWrappedInNavigationControllerStartAtRegister(bool startAtRegister);

    bool startAtRegister() const { return m_startAtRegister; }
    void setStartAtRegister(bool startAtRegister) { m_startAtRegister = startAtRegister; }
    QString prefilledEmail() const { return m_prefilledEmail; }

    void localizeView() override;

protected:
    void viewDidLoad() override;

private:
    bool m_startAtRegister = false;
    QString m_prefilledEmail;
};
