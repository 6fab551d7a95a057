#pragma once

#include "ui/base/ORVBackgroundViewController.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"

#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <QRect>
#include <memory>

#include "payments/InfinitePagingView.h"
class ORVNavigationViewController;
class ORVTableViewCellWithTextField;

namespace kit {
class HTTPRequestOperation;
}

/// The passenger's loyalty and discount card, presented from the side menu inside its own
/// navigation controller and closed with its close button. It shows the current user's discount
/// in the brand's layout (the level's texts for this brand; card pictures for the brands that
/// have them), fetches it again whenever it appears, and redeems discount codes typed in its
/// table row or in the code alert. It also offers the recruitment form and, for the card
/// brands, the information page.
class ORVLoyaltyCardViewController : public ORVBackgroundViewController,
                                     public ORVKeyedTableDataSource,
                                     public kit::TableViewDelegate,
                                     public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static inline const QString MultiCardLayoutName = QStringLiteral("MultiCardLoyaltyCardView");
    static inline const QString SingleCardLayoutName = QStringLiteral("SingleCardLoyaltyCardView");
    /// The text-only layout, the one brands without card pictures use.
    static inline const QString CardLessLayoutName = QStringLiteral("CardLessLoyaltyCardView");
    static constexpr double kBodyHeightLimit = 230;
    static constexpr double kFlipSeconds = 0.8;
    static constexpr double kCardSizeSeconds = 0.4;
    static constexpr int kLargeCardWidth = 250;
    static constexpr int kLargeCardHeight = 394;
    static constexpr double kRowHeight = 44;

    /// A new screen as the root of a new navigation controller whose delegate is the
    /// application delegate, ready to be presented.
    static std::shared_ptr<ORVNavigationViewController> viewControllerWrappedInNavigationController();

    /// The multi-card layout for "orvanta", the single-card one for "dunstave" and "velmora",
    /// else the text-only one.
    QString layoutName() const override;
    void localizeView() override;
    void colorizeView();

    /// Shows the current user's discount in the brand's way.
    void displayDiscountCard(bool animated);
    void cardlessDisplayDiscountCard(bool animated);
    void singleCardDisplayDiscountCard(bool animated);
    void orvantaDisplayDiscountCard(bool animated);
    void orvantaViewDidLoad();
    /// The application's picture of the current discount's card, small or large; none for a
    /// discount outside the card tables.
    QImage discountImageForDu(bool large) const;
    QImage discountImageForVelmo(bool large) const;
    void toggleDiscountCards(kit::ImageView* tappedCard);
    void toggleDuDiscountCardAction(QObject* sender);
    void toggleVelmoDiscountCardAction(QObject* sender);
    void showLargeCardScrollView(bool velmoraFirst);

    /// GET "discount" when there is a passenger; redraws the card after it.
    void updateDiscount();
    /// PUT "discount" with `code` under a progress overlay; tells the passenger how it went.
    void redeemDiscount(const QString& code);

    /// The code typed in the table row, when there is one.
    void submitCode(QObject* sender);
    /// The code alert (after closing whatever this screen presents).
    void openCodeInput(QObject* sender);
    /// The information page about the current discount.
    void resetCodeView(QObject* sender);
    void openRecruitmentForm(QObject* sender);

    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;

    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;

    ORVTableViewCellWithTextField* codeTextCell() const { return m_codeTextCell; }
    InfinitePagingView* cardsScrollView() const { return m_cardsScrollView; }
    bool isShowingSmallCard() const { return m_isShowingSmallCard; }
    QString lastKnownLocale() const { return m_lastKnownLocale; }

    ORVTableView* tableView() const { return m_tableView; }
    kit::View* tableHeaderView() const { return m_tableHeaderView; }
    kit::View* tableFooterView() const { return m_tableFooterView; }
    kit::Label* headerLabel() const { return m_headerLabel; }
    kit::Label* bodyTextView() const { return m_bodyTextView; }
    kit::Button* enterCodeButton() const { return m_enterCodeButton; }
    kit::Button* openRecruitmentFormButton() const { return m_openRecruitmentForm; }
    kit::Button* infoButton() const { return m_infoButton; }
    kit::View* noDiscountView() const { return m_noDiscountView; }
    kit::View* activeDiscountView() const { return m_activeDiscountView; }
    kit::Label* discountHeaderLabel() const { return m_discountHeaderLabel; }
    kit::Label* discountBodyLabel() const { return m_discountBodyLabel; }
    kit::Label* discountLevelLabel() const { return m_discountLevelLabel; }
    kit::Button* enterNewCodeButton() const { return m_enterNewCodeButton; }
    kit::View* backgroundView() const { return m_backgroundView; }
    kit::ImageView* discountCardImage() const { return m_discountCardImage; }
    kit::ImageView* duCardImageView() const { return m_duCardImageView; }
    kit::ImageView* velmoCardImageView() const { return m_velmoCardImageView; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    /// The table's header and the multi-card layout's cards and info button follow the width of
    /// the screen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindLayout();
    void setupTable();
    /// Sizes the header's texts and the table's header for the screen's width.
    void fitTableHeader();
    void showDiscount(bool discount, bool animated);
    void setLabelsByTag(bool hasDiscount, bool withUpperGroup);
    QRect largeCardFrame();
    /// Places the two small cards side by side within the side margins and the info button at
    /// the top right corner, from the width of the view that holds them.
    void placeCardsForWidth();
    int discountBodyWidth();
    int headerTextWidth();

    ORVTableViewCellWithTextField* m_codeTextCell = nullptr;
    QPointer<InfinitePagingView> m_cardsScrollView;
    /// Where the small cards lie at the view's width, and return to once enlarged.
    QRect m_duSmallImageRect;
    QRect m_velmoSmallImageRect;
    bool m_isShowingSmallCard = false;
    /// The small cards lie in their places: no change of size is on its way, so a new width
    /// moves them at once.
    bool m_smallCardsAtRest = true;
    QString m_lastKnownLocale;

    QPointer<ORVTableView> m_tableView;
    QPointer<kit::View> m_tableHeaderView;
    QPointer<kit::View> m_tableFooterView;
    QPointer<kit::Label> m_headerLabel;
    QPointer<kit::Label> m_bodyTextView;
    QPointer<kit::Button> m_enterCodeButton;
    QPointer<kit::Button> m_openRecruitmentForm;
    QPointer<kit::Button> m_infoButton;
    QPointer<kit::View> m_noDiscountView;
    QPointer<kit::View> m_activeDiscountView;
    QPointer<kit::Label> m_discountHeaderLabel;
    QPointer<kit::Label> m_discountBodyLabel;
    QPointer<kit::Label> m_discountLevelLabel;
    QPointer<kit::Button> m_enterNewCodeButton;
    QPointer<kit::View> m_backgroundView;
    QPointer<kit::ImageView> m_discountCardImage;
    QPointer<kit::ImageView> m_duCardImageView;
    QPointer<kit::ImageView> m_velmoCardImageView;
};
