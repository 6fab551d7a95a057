#pragma once

#include "kit/ui/controls/View.h"
#include "kit/ui/layout/NibAwakable.h"

#include <QPointer>
#include <memory>
#include <vector>

class ORVCircleNumberLabel;

/// Hears the number the passenger settled on.
class ORVRatingStarsDelegate {
public:
    virtual ~ORVRatingStarsDelegate() = default;
    virtual void ratingChanged(float rating) = 0;
};

/// The numbers 1 to 5 in circles side by side. A touch selects the number at the finger (the
/// selection follows a drag) and the delegate hears the number when the finger lifts.
class ORVRatingNumberView : public kit::View, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr int kCount = 5;
    /// The room left and right of the control on the screen, together.
    static constexpr int kSideRoom = 64;

    explicit ORVRatingNumberView(QWidget* parent = nullptr);

    /// Builds the five circles for the control's height and the screen's width.
    void awakeFromNib() override;
    void setup();

    std::weak_ptr<ORVRatingStarsDelegate> delegate() const { return m_delegate; }
    void setDelegate(const std::weak_ptr<ORVRatingStarsDelegate>& delegate) { m_delegate = delegate; }

    float rating() const { return m_rating; }
    /// Stores `rating` and selects the circle of that number only.
    void setRating(float rating);

    const std::vector<QPointer<ORVCircleNumberLabel>>& ratingViewObjectArray() const {
        return m_ratingViewObjectArray;
    }
    int diameter() const { return m_diameter; }
    int padding() const { return m_padding; }

    /// 1 on phones 667 points tall, else 0: the circles sit one point further in there.
    static int nudge();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void ratingAt(qreal x);

    std::weak_ptr<ORVRatingStarsDelegate> m_delegate;
    float m_rating = 0;
    std::vector<QPointer<ORVCircleNumberLabel>> m_ratingViewObjectArray;
    int m_diameter = 0;
    int m_padding = 0;
    bool m_tracking = false;
};
