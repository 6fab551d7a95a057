#pragma once

#include "ui/table/ORVInstanceableCell.h"
#include "ui/views/ORVPersistantBackgroundImageView.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QPointer>
#include <memory>

class ORVPaymentType;

/// The booking confirmation's row of one payment method on the brand's dark band: icon, title
/// and detail, a white pill for a notice (the expiry icon with the days left, or the error
/// icon with "information") that announces its touch, a discount label and an expand arrow.
/// It has two layouts: compact, beside the price details, and wide, with them hidden.
class ORVColoredPaymentMethodCell : public ORVInstanceableCell, public kit::NibAwakable {
    Q_OBJECT
public:
    /// Posted when the notice pill is touched, with the method's id (a number) as object.
    static inline const QString TouchedPaymentExpireButtonNotification =
        QStringLiteral("touchedPaymentExpireButton");
    static constexpr double kCompactTitleInset = 140;
    static constexpr double kWideTitleInset = 16;

    explicit ORVColoredPaymentMethodCell(QWidget* parent = nullptr);

    /// A new cell from its layout, set up for `paymentType` and shown in the compact layout
    /// (`hidePriceDetails` false) or the wide one.
    static ORVColoredPaymentMethodCell*
    newPriceAndPaymentMethodCellForPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType,
                                               bool hidePriceDetails, bool discountEnabled);
    static double cellHeight() { return 55; }

    void awakeFromNib() override;

    void setupWithPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType, bool discountEnabled);
    /// Shows the method (none: empty texts, no icon, no pill).
    void setPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType);
    std::shared_ptr<ORVPaymentType> paymentType() const { return m_paymentType; }
    /// True: the wide layout (pill with its text, discount label); false: the compact one.
    void hidePriceDetails(bool hide);
    void hideExpandImageView(bool hide);
    /// The opacity of the pill's title (1 in the wide layout, 0 in the compact one), which the
    /// confirmation fades while it switches layouts.
    void setPaymentErrorButtonTitleAlpha(qreal alpha);
    qreal paymentErrorButtonTitleAlpha() const;
    /// Posts `TouchedPaymentExpireButtonNotification` with the method's id.
    void didTouchPaymentExpireButton(QObject* sender);
    /// In the wide layout the pills follow the row's width (see `fitPillsToRow`).
    void layoutSubviews() override;

    bool discountEnabled() const { return m_discountEnabled; }

    // Null once removed (the pill without a notice, the label without a discount).
    kit::Button* paymentErrorButton() const { return m_paymentErrorButton; }
    kit::Label* discountLabel() const { return m_discountLabel; }
    kit::LayoutConstraint* paymentTypeTitleLeftMargin() const { return m_paymentTypeTitleLeftMargin; }
    kit::ImageView* expandImageView() const { return m_expandImageView; }
    ORVPersistantBackgroundImageView* paymentTypeImage() const { return m_paymentTypeImage; }
    kit::Label* paymentTypeTitle() const { return m_paymentTypeTitle; }
    kit::Label* paymentTypeSubtitle() const { return m_paymentTypeSubtitle; }
    kit::LayoutConstraint* expireButtonWidthConstraint() const { return m_expireButtonWidthConstraint; }
    kit::LayoutConstraint* discountLabelWidth() const { return m_discountLabelWidth; }
    kit::LayoutConstraint* spaceBetweenTextAndDiscountLabel() const {
        return m_spaceBetweenTextAndDiscountLabel;
    }

private:
    bool hasNotice() const;
    void setupError();
    void expandExpireButton();
    void collapseExpireButton();
    void showDiscountLabel();
    void hideDiscountLabel();
    /// The wide layout's pills at their full widths where the method's name and the end of its
    /// detail fit beside them; on a row short of room narrower (less room beside the discount's
    /// title, the notice's title on two lines in a taller pill, the unseen arrow's place given to
    /// the texts), as the payment list's rows do.
    void fitPillsToRow();
    /// The points the method's name and the end of its detail need.
    int textsNeed() const;
    /// The row's width less all but the texts and the pills.
    int roomForTextsAndPills() const;
    void setNoticeOnTwoLines(bool twoLines);

    std::shared_ptr<ORVPaymentType> m_paymentType;
    bool m_discountEnabled = false;
    bool m_wide = false;
    /// The wide layout's pills narrowed on a row short of room.
    bool m_pillsNarrowed = false;
    bool m_expandHiddenByOwner = false;
    QPointer<kit::Button> m_paymentErrorButton;
    QPointer<kit::Label> m_discountLabel;
    QPointer<kit::LayoutConstraint> m_paymentTypeTitleLeftMargin;
    QPointer<kit::ImageView> m_expandImageView;
    QPointer<ORVPersistantBackgroundImageView> m_paymentTypeImage;
    QPointer<kit::Label> m_paymentTypeTitle;
    QPointer<kit::Label> m_paymentTypeSubtitle;
    QPointer<kit::LayoutConstraint> m_expireButtonWidthConstraint;
    QPointer<kit::LayoutConstraint> m_discountLabelWidth;
    QPointer<kit::LayoutConstraint> m_spaceBetweenTextAndDiscountLabel;
};
