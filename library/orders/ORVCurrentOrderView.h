#pragma once

#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QPointer>

/// The banner at the bottom of the booking screen for bookings still under way: the earliest
/// one's pickup time and destination, or the number of bookings and the earliest pickup, beside
/// the earliest order's status picture and an arrow. It only displays; the booking screen shows,
/// hides and refills it and handles its tap.
class ORVCurrentOrderView : public ORVChangeBackgroundColorOnTouchView {
    Q_OBJECT
public:
    static constexpr int kCornerRadius = 5;
    static constexpr int kSideInsets = 32;
    static constexpr int kShortPhoneImageGap = 10;
    static constexpr int kImageGap = 16;

    explicit ORVCurrentOrderView(QWidget* parent = nullptr);

    /// Binds the children, draws the arrow, rounds the top corners and sets the image gap.
    void awakeFromNib() override;
    /// Refills texts and picture from the current passenger's active orders.
    void updateViewTextsAndImages();

    kit::ImageView* currentBookingStatusImageView() const { return m_currentBookingStatusImageView; }
    kit::Label* currentBookingTitleLabel() const { return m_currentBookingTitleLabel; }
    kit::Label* currentBookingDescriptionLabel() const { return m_currentBookingDescriptionLabel; }
    kit::ImageView* currentBookingArrowImageView() const { return m_currentBookingArrowImageView; }
    kit::LayoutConstraint* spaceBetweenStatusImageAndText() const { return m_spaceBetweenStatusImageAndText; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateMask();

    QPointer<kit::ImageView> m_currentBookingStatusImageView;
    QPointer<kit::Label> m_currentBookingTitleLabel;
    QPointer<kit::Label> m_currentBookingDescriptionLabel;
    QPointer<kit::ImageView> m_currentBookingArrowImageView;
    QPointer<kit::LayoutConstraint> m_spaceBetweenStatusImageAndText;
};
