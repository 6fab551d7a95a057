#pragma once

#include "shell/ORVMenuViewControllerDelegate.h"
#include "ui/base/ORVBaseViewController.h"

#include <QPointer>
#include <memory>
#include <vector>

#include "shell/ORVMenuGhostButton.h"
#include "ui/buttons/ORVBlackTransparentButton.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

/// The drawer's side menu: the brand's logo over a sign-in button (or the signed-in
/// passenger's name), then the three main entries with the active-order badge and two small
/// entries. It redraws on sign-in or sign-out, a language change and a change of active orders.
class ORVMenuViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    static inline const QString UserHasActiveBookingsChangedNotification =
        QStringLiteral("userHasActiveBookingsChanged");
    static constexpr int kHeaderHeight = 170;
    static constexpr int kMenuRowHeight = 70;
    static constexpr int kSubMenuRowHeight = 40;
    static constexpr int kSubMenuHeaderHeight = 16;

    explicit ORVMenuViewController(const std::weak_ptr<ORVMenuViewControllerDelegate>& delegate = {});
    ~ORVMenuViewController() override;

    void updateInterface();
    void localizeView() override;

    /// The entries' rows, top first (section 0 then section 1); a test touches them.
    const std::vector<QPointer<QWidget>>& rows() const { return m_rows; }
    void didSelectRow(int section, int row);
    void didTouchSignInOrSignUpButton(double touchX);
    void didTouchSignedInAsUserButton();

    ORVMenuGhostButton* signInOrRegisterButton() const { return m_signInOrRegisterButton; }
    ORVBlackTransparentButton* signedInAsUserButton() const { return m_signedInAsUserButton; }
    /// The badge label of the history row, for reading.
    kit::Label* badgeLabel() const { return m_badgeLabel; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildHeader();
    void buildRows();
    void layoutHeaderButtons();

    std::weak_ptr<ORVMenuViewControllerDelegate> m_delegate;
    QPointer<kit::View> m_headerView;
    QPointer<kit::ImageView> m_logoImageView;
    QPointer<ORVMenuGhostButton> m_signInOrRegisterButton;
    QPointer<ORVBlackTransparentButton> m_signedInAsUserButton;
    QPointer<kit::View> m_tableView;
    QPointer<kit::Label> m_badgeLabel;
    std::vector<QPointer<QWidget>> m_rows;
};
