#pragma once

#include "shell/ORVMenuGhostButton.h"
#include "shell/ORVMenuViewControllerDelegate.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVBlackTransparentButton.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewDelegate.h"

#include <QPointF>
#include <QPointer>
#include <memory>

class ORVMenuDataSource;

/// The drawer's side menu: the brand's logo over a sign-in button (or the signed-in
/// passenger's name), then a table of the three main entries, with the active-order badge, and
/// the two small entries. It redraws on sign-in or sign-out, a language change and a change of
/// active orders, and each time it is about to show.
class ORVMenuViewController : public ORVBaseViewController, public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString UserHasActiveBookingsChangedNotification =
        QStringLiteral("userHasActiveBookingsChanged");
    static constexpr double kMenuRowHeight = 70;
    static constexpr double kSubMenuRowHeight = 40;
    static constexpr double kSubMenuHeaderHeight = 16;
    static constexpr double kFooterHeight = 1;
    static constexpr qreal kSignedInPointSize = 15;
    static constexpr qreal kSignedInTitleInset = 16;

    explicit ORVMenuViewController(const std::weak_ptr<ORVMenuViewControllerDelegate>& delegate = {});
    ~ORVMenuViewController() override;

    /// Shows the sign-in button or the signed-in passenger's name, and reads every row again.
    void updateInterface();
    void localizeView() override;

    std::shared_ptr<ORVMenuDataSource> dataSource() const { return m_dataSource; }

    kit::TableView* tableView() const { return m_tableView; }
    kit::View* headerView() const { return m_headerView; }
    kit::ImageView* logoImageView() const { return m_logoImageView; }
    ORVMenuGhostButton* signInOrRegisterButton() const { return m_signInOrRegisterButton; }
    ORVBlackTransparentButton* signedInAsUserButton() const { return m_signedInAsUserButton; }
    kit::LayoutConstraint* logoImageWidthConstraint() const { return m_logoImageWidthConstraint; }
    kit::LayoutConstraint* logoImageHeightConstraint() const { return m_logoImageHeightConstraint; }

    /// The one button carries both words: a touch beyond its middle (`touchLocation` in the
    /// button's points) asks for registration, any other for sign-in.
    void didTouchSignInOrSignUpButton(kit::Control& button, QPointF touchLocation);
    void didTouchSignedInAsUserButton(kit::Control& button);

    // The table's look and selection.
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void bindOutlets();
    void setupTable();
    void setupHeader();
    void setupLogo();

    std::shared_ptr<ORVMenuDataSource> m_dataSource;
    std::weak_ptr<ORVMenuViewControllerDelegate> m_delegate;
    QPointer<kit::TableView> m_tableView;
    QPointer<kit::View> m_headerView;
    QPointer<kit::ImageView> m_logoImageView;
    QPointer<ORVMenuGhostButton> m_signInOrRegisterButton;
    QPointer<ORVBlackTransparentButton> m_signedInAsUserButton;
    QPointer<kit::LayoutConstraint> m_logoImageWidthConstraint;
    QPointer<kit::LayoutConstraint> m_logoImageHeightConstraint;
};
