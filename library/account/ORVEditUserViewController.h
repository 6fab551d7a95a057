#pragma once

#include "ui/base/ORVBackgroundViewController.h"

#include <memory>

class ORVUser;

/// The passenger's personal data: name, e-mail, mobile number and password. This form shows
/// its title for the user it was made with; the form itself comes with the account screens.
class ORVEditUserViewController : public ORVBackgroundViewController {
    Q_OBJECT
public:
    ORVEditUserViewController();
    ~ORVEditUserViewController() override;

    /// A new screen editing `user` (none allowed).
    static std::shared_ptr<ORVEditUserViewController>
    controllerWithUser(const std::shared_ptr<ORVUser>& user);

    std::shared_ptr<ORVUser> currentUser() const { return m_currentUser; }

    void localizeView() override;

protected:
    void viewDidLoad() override;

private:
    std::shared_ptr<ORVUser> m_currentUser;
};
