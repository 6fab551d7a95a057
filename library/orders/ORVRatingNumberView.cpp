/*
 * Draws the numbers 1 to 5 as circle labels spaced across the screen width and turns touches into
 * a selected number. setup builds the circles from the control's height and can be rerun: it
 * deletes the old circles first and reapplies the stored rating. Press and drag only move the
 * selection through ratingAt and setRating; the delegate hears the final number on release.
 */
#include "orders/ORVRatingNumberView.h"

#include "core/ORVAppUtil.h"
#include "ui/labels/ORVCircleNumberLabel.h"

#include <QMouseEvent>

namespace {

constexpr qint64 kNudgedScreenHeight = 667;

} // namespace

ORVRatingNumberView::ORVRatingNumberView(QWidget* parent) : kit::View(parent) {}

int ORVRatingNumberView::nudge() {
    return ORVAppUtil::screenHeight() == kNudgedScreenHeight ? 1 : 0;
}

void ORVRatingNumberView::awakeFromNib() {
    setup();
}

void ORVRatingNumberView::setup() {
    // setup may run again, so the old circles are deleted first to stop them piling up.
    for (const QPointer<ORVCircleNumberLabel>& circle : m_ratingViewObjectArray) {
        delete circle.data();
    }
    m_ratingViewObjectArray.clear();
    const int k = nudge();
    m_diameter = height();
    // Evenly spreads what is left of the screen width over the four gaps. With width 375 and
    // diameter 50, (375 − 64 − 250) / 4 gives 15 after truncation.
    m_padding =
        static_cast<int>((ORVAppUtil::screenWidth() - kSideRoom - kCount * m_diameter) / (kCount - 1));
    for (int i = 0; i < kCount; ++i) {
        auto* circle = new ORVCircleNumberLabel(this);
        // Circle i starts at (d + p) * i, shifted right by the nudge. With d 50 and p 15, the
        // circles start at 0, 65, 130, 195 and 260.
        circle->initWithFrame(QRect((m_diameter + m_padding) * i + k, 0, m_diameter + k, m_diameter + k));
        circle->setText(QString::number(i + 1));
        circle->setProperty("tag", i);
        // The control takes the touches of its circles.
        circle->setAttribute(Qt::WA_TransparentForMouseEvents);
        circle->show();
        m_ratingViewObjectArray.emplace_back(circle);
    }
    // The nudged circles are a point taller than the control: let them show whole.
    setFixedHeight(m_diameter + k);
    setRating(m_rating);
}

void ORVRatingNumberView::setRating(float rating) {
    m_rating = rating;
    for (std::size_t i = 0; i < m_ratingViewObjectArray.size(); ++i) {
        if (ORVCircleNumberLabel* circle = m_ratingViewObjectArray[i]) {
            // An exact float comparison, so only whole numbers from 1 to 5 select a circle, and 0
            // clears them all.
            circle->setIsSelected(static_cast<float>(i + 1) == rating);
        }
    }
}

void ORVRatingNumberView::ratingAt(qreal x) {
    // Scans from the last circle down and picks the rightmost circle whose left edge lies left of
    // x. With the spacing above, x = 70 gives 2. Any x at or left of the first circle gives 1.
    int rating = 1;
    for (int i = static_cast<int>(m_ratingViewObjectArray.size()) - 1; i >= 0; --i) {
        const ORVCircleNumberLabel* circle = m_ratingViewObjectArray[static_cast<std::size_t>(i)];
        if (circle && circle->x() < x) {
            rating = i + 1;
            break;
        }
    }
    setRating(static_cast<float>(rating));
}

void ORVRatingNumberView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        kit::View::mousePressEvent(event);
        return;
    }
    m_tracking = true;
    ratingAt(event->position().x());
    event->accept();
}

void ORVRatingNumberView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_tracking) {
        kit::View::mouseMoveEvent(event);
        return;
    }
    ratingAt(event->position().x());
    event->accept();
}

void ORVRatingNumberView::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_tracking || event->button() != Qt::LeftButton) {
        kit::View::mouseReleaseEvent(event);
        return;
    }
    m_tracking = false;
    event->accept();
    // The delegate hears only the number in effect on release, never the intermediate ones during
    // a drag.
    if (const auto delegate = m_delegate.lock()) {
        delegate->ratingChanged(m_rating);
    }
}
