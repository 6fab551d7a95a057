#pragma once

#include "orders/ORVRatingCategoryCell.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTextViewBoxed.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QPointer>
#include <memory>

class DbOrder;
class ORVNavigationViewController;

/// The rating of a finished trip, presented in its own navigation controller: up to three
/// categories rated 1 to 5 and a comment. Sending stores a local record of the rating (so it is
/// not offered again) and thanks the passenger in an overlay that closes the screen after 3 s or
/// at a tap.
class ORVFeedbackViewController : public ORVBackgroundViewController,
                                  public ORVRatingCategoryCellDelegate,
                                  public ORVKeyedTableDataSource,
                                  public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString ScreenName = QStringLiteral("Feedback");
    static inline const QString RatingCellSection = QStringLiteral("ratingCellSection");
    static constexpr int kCategoryCount = 3;
    static constexpr double kCloseAfterThanksSeconds = 3;

    explicit ORVFeedbackViewController(std::shared_ptr<DbOrder> order);
    ~ORVFeedbackViewController() override;

    /// The screen for `order` as the root of a new navigation controller whose delegate is the
    /// application delegate; the caller presents it.
    static std::shared_ptr<ORVNavigationViewController>
    feedbackControllerWrappedInNavigationControllerForOrder(const std::shared_ptr<DbOrder>& order);

    std::shared_ptr<DbOrder> order() const { return m_order; }
    bool feedbackSent() const { return m_feedbackSent; }
    /// The pending close after the thanks, if any.
    kit::Scheduler::Handle removeSuccessViewTimer() const { return m_removeSuccessViewTimer; }

    // ---- rating rows ----
    void ratingChanged(float rating, qint64 row) override;
    void cellWithRowNumberIsAlreadyActive(qint64 row) override;
    /// Activates or deactivates the row `row`, if there is one; a row asked to become active
    /// stays as it is while a row above it is active.
    void setRowWithNumber(qint64 row, bool toActiveIfExists);
    /// The rating rows, in order.
    std::vector<ORVRatingCategoryCell*> ratingCells() const;

    // ---- sending and thanks ----
    /// Sends the rated categories and the comment.
    void submit(QObject* sender);
    /// Stores the local record (the mean of every row shown) and thanks.
    void save();
    void displayThankYou();
    /// Closes the screen, once.
    void closeView();

    // ---- table ----
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;

    // ---- outlets ----
    ORVTableView* tableView() const { return m_tableView; }
    ORVTextViewBoxed* comment() const { return m_comment; }
    ORVActionButton* submitButton() const { return m_submitButton; }
    kit::Label* sectionOneHeaderLabel() const { return m_sectionOneHeaderLabel; }
    kit::Label* dateLabel() const { return m_dateLabel; }
    kit::Label* streetLabel() const { return m_streetLabel; }
    kit::View* successContainerView() const { return m_successContainerView; }
    kit::View* successModalView() const { return m_successModalView; }
    kit::Label* successLabel() const { return m_successLabel; }

    void localizeView() override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    std::shared_ptr<ORVFeedbackViewController> self();
    void setupSuccessView();
    void setupRatingRows();
    void setupTableView();
    /// Gives the table's header and footer the height their contents need at the screen's width.
    void fitTableEnds();
    void hideSendingOverlay();
    /// The mean of every row shown, unrated rows counting 0.
    float meanRating() const;

    std::shared_ptr<DbOrder> m_order;
    bool m_feedbackSent = false;
    bool m_isSending = false;
    bool m_isClosing = false;
    kit::Scheduler::Handle m_removeSuccessViewTimer = 0;
    QPointer<kit::ProgressHUD> m_sendingHUD;

    QPointer<ORVTableView> m_tableView;
    QPointer<ORVTextViewBoxed> m_comment;
    QPointer<ORVActionButton> m_submitButton;
    QPointer<kit::View> m_headerView;
    QPointer<kit::View> m_footerView;
    QPointer<kit::Label> m_sectionOneHeaderLabel;
    QPointer<kit::Label> m_dateLabel;
    QPointer<kit::Label> m_streetLabel;
    QPointer<kit::View> m_successContainerView;
    QPointer<kit::View> m_successModalView;
    QPointer<kit::ImageView> m_successImageView;
    QPointer<kit::Label> m_successLabel;
    QPointer<kit::LayoutConstraint> m_successModalViewLeftMargin;
    QPointer<kit::LayoutConstraint> m_successModalViewRightMargin;
};
