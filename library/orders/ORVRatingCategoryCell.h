#pragma once

#include "orders/ORVRatingNumberView.h"
#include "ui/table/ORVInstanceableCell.h"

#include <QPointer>
#include <memory>

namespace kit {
class Label;
class LayoutConstraint;
class View;
} // namespace kit

/// What a rating row tells its owner.
class ORVRatingCategoryCellDelegate {
public:
    virtual ~ORVRatingCategoryCellDelegate() = default;
    /// The passenger rated the row.
    virtual void ratingChanged(float rating, qint64 row) = 0;
    /// The row was asked to become active but already carries a rating.
    virtual void cellWithRowNumberIsAlreadyActive(qint64 row) = 0;
};

/// One rating category: its title over the numbers 1 to 5 and, while it is the row the
/// passenger is asked to rate next, the two scale texts under the first and the last number.
class ORVRatingCategoryCell : public ORVInstanceableCell {
    Q_OBJECT
public:
    static constexpr double kActiveHeight = 111;
    static constexpr double kInactiveHeight = 88;
    static constexpr double kFadeSeconds = 0.3;
    static constexpr qreal kDimmedTitleAlpha = 0.7;

    explicit ORVRatingCategoryCell(QWidget* parent = nullptr);
    ~ORVRatingCategoryCell() override;

    /// A new row from its layout resource; null (after a layout error) when it cannot be built.
    static ORVRatingCategoryCell*
    newRatingCategoryCellWidthDelegate(const std::weak_ptr<ORVRatingCategoryCellDelegate>& delegate,
                                       const QString& category, const QString& salesApiKey, qint64 row,
                                       qint64 initialRating);

    std::weak_ptr<ORVRatingCategoryCellDelegate> delegate() const { return m_delegate; }
    QString category() const { return m_category; }
    QString salesApiKey() const { return m_salesApiKey; }
    float rating() const { return m_rating; }
    qint64 row() const { return m_row; }
    bool isActive() const { return m_isActive; }

    /// Makes the row the one to rate next (or not). Nothing when a row above is active
    /// (`previousCellIsActive`) or nothing changes; a rated row asked to become active asks its
    /// owner to move on instead.
    void setActive(bool active, bool animated, bool previousCellIsActive);
    /// 111 points for the active, unrated row; 88 otherwise.
    double cellHeight() const;
    /// From the number control: stores the rating and tells the owner.
    void ratingChanged(float rating);
    /// The scale texts, sized to fit and centred under the first and the last number.
    void localizeCell() override;

    kit::Label* titleLabel() const { return m_titleLabel; }
    ORVRatingNumberView* numberViews() const { return m_numberViews; }
    kit::Label* notGoodLabel() const { return m_notGoodLabel; }
    kit::Label* perfectLabel() const { return m_perfectLabel; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool bindOutlets();
    bool showsScale() const { return m_isActive && m_rating <= 0; }

    std::weak_ptr<ORVRatingCategoryCellDelegate> m_delegate;
    std::shared_ptr<ORVRatingStarsDelegate> m_numbersRelay;
    QString m_category;
    QString m_salesApiKey;
    float m_rating = 0;
    qint64 m_row = 0;
    bool m_isActive = false;
    QPointer<kit::View> m_ratingContentView;
    QPointer<kit::Label> m_titleLabel;
    QPointer<ORVRatingNumberView> m_numberViews;
    QPointer<kit::Label> m_notGoodLabel;
    QPointer<kit::Label> m_perfectLabel;
    QPointer<kit::LayoutConstraint> m_notGoodLabelLeftMarginConstraint;
    QPointer<kit::LayoutConstraint> m_perfectLabelRightMarginConstraint;
};
