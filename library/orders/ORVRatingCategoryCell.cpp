/*
 * Builds one rating row from its layout resource and keeps it in step with its number control and
 * its owner. The factory binds the named children, fills in the row's state and then lays out the
 * scale texts, which must come after binding. Reports from the number control pass through a relay
 * to ratingChanged and on to the owner. setActive, cellHeight and ratingChanged share m_isActive
 * and m_rating: only an active, still unrated row shows the scale and the taller height.
 */
#include "orders/ORVRatingCategoryCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVTexts.h"
#include "orders/ORVRatingNumberView.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/styling/ORVDesignMetrics.h"

#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayout>

namespace {

// Base point size for both scale texts; ORVDesignMetrics::pointSize adjusts it for each label.
constexpr qreal kScalePointSize = 12;

// findChild searches all descendants by object name, not only direct children. It returns null
// when no child has that name.
template <class T> T* child(const QObject* parent, const char* name) {
    return parent->findChild<T*>(QString::fromLatin1(name));
}

/// Hands the number control's report to the row while the row lives.
class NumbersRelay : public ORVRatingStarsDelegate {
public:
    explicit NumbersRelay(ORVRatingCategoryCell* cell) : m_cell(cell) {}
    void ratingChanged(float rating) override {
        if (m_cell) {
            m_cell->ratingChanged(rating);
        }
    }

private:
    // A QPointer, so a report that arrives while the row is being destroyed is dropped instead of
    // reaching a dead object.
    QPointer<ORVRatingCategoryCell> m_cell;
};

} // namespace

ORVRatingCategoryCell::ORVRatingCategoryCell(QWidget* parent)
    : ORVInstanceableCell(parent), m_numbersRelay(std::make_shared<NumbersRelay>(this)) {
    setSelectionStyle(SelectionStyle::None);
}

ORVRatingCategoryCell::~ORVRatingCategoryCell() = default;

ORVRatingCategoryCell* ORVRatingCategoryCell::newRatingCategoryCellWidthDelegate(
    const std::weak_ptr<ORVRatingCategoryCellDelegate>& delegate, const QString& category,
    const QString& salesApiKey, qint64 row, qint64 initialRating) {
    auto* cell = newCellFromNib<ORVRatingCategoryCell>();
    if (!cell) {
        return nullptr;
    }
    // When any outlet is missing, the half-built cell is deleted here, so callers get either a
    // fully bound row or null.
    if (!cell->bindOutlets()) {
        delete cell;
        return nullptr;
    }
    cell->m_delegate = delegate;
    cell->m_category = category;
    cell->m_salesApiKey = salesApiKey;
    cell->m_row = row;
    // A rating of 0 means unrated, which lets showsScale become true once the row is made active.
    cell->m_rating = static_cast<float>(initialRating);
    cell->m_titleLabel->setText(category);
    cell->m_numberViews->setDelegate(cell->m_numbersRelay);
    cell->m_numberViews->setRating(cell->m_rating);
    // A row starts inactive: dimmed title, no scale.
    cell->m_titleLabel->setAlpha(kDimmedTitleAlpha);
    // Scale texts start fully transparent, which matches the values setActive gives an inactive
    // row.
    cell->m_notGoodLabel->setAlpha(0);
    cell->m_perfectLabel->setAlpha(0);
    // Must run after the outlets are bound and the rating is set, because it reads the number
    // control's position.
    cell->localizeCell();
    return cell;
}

bool ORVRatingCategoryCell::bindOutlets() {
    m_ratingContentView = child<kit::View>(this, "ratingContentView");
    m_titleLabel = child<kit::Label>(this, "titleLabel");
    m_numberViews = child<ORVRatingNumberView>(this, "numberViews");
    m_notGoodLabel = child<kit::Label>(this, "notGoodLabel");
    m_perfectLabel = child<kit::Label>(this, "perfectLabel");
    m_notGoodLabelLeftMarginConstraint =
        child<kit::LayoutConstraint>(this, "notGoodLabelLeftMarginConstraint");
    m_perfectLabelRightMarginConstraint =
        child<kit::LayoutConstraint>(this, "perfectLabelRightMarginConstraint");
    return m_ratingContentView && m_titleLabel && m_numberViews && m_notGoodLabel && m_perfectLabel &&
           m_notGoodLabelLeftMarginConstraint && m_perfectLabelRightMarginConstraint;
}

void ORVRatingCategoryCell::localizeCell() {
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    for (kit::Label* label : {m_notGoodLabel.data(), m_perfectLabel.data()}) {
        if (!label) {
            continue;
        }
        label->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize,
                                          ORVDesignMetrics::pointSize(*label, kScalePointSize)));
        label->setTextColor(dark);
    }
    if (m_notGoodLabel) {
        m_notGoodLabel->setText(ORVTexts::text(QStringLiteral("rating_low")));
    }
    if (m_perfectLabel) {
        m_perfectLabel->setText(ORVTexts::text(QStringLiteral("rating_high")));
    }
    if (!m_ratingContentView || !m_numberViews) {
        return;
    }
    // Where the number control stands once the row is as wide as the screen.
    m_ratingContentView->setGeometry(0, 0, static_cast<int>(ORVAppUtil::screenWidth()),
                                     static_cast<int>(kActiveHeight));
    // Flushes pending layout requests and activates the layout now, so that the number control's x
    // reflects the screen-wide geometry set just above. Without this, x would still be the value
    // from before the resize.
    QCoreApplication::sendPostedEvents(m_ratingContentView, QEvent::LayoutRequest);
    if (m_ratingContentView->layout()) {
        m_ratingContentView->layout()->activate();
    }
    const int k = ORVRatingNumberView::nudge();
    const int x = m_numberViews->x();
    const int d = m_numberViews->diameter();
    const std::pair<kit::Label*, kit::LayoutConstraint*> scales[] = {
        {m_notGoodLabel, m_notGoodLabelLeftMarginConstraint},
        {m_perfectLabel, m_perfectLabelRightMarginConstraint}};
    for (const auto& [label, constraint] : scales) {
        if (label && constraint) {
            const int w = label->sizeHint().width();
            // Puts the label's centre under the first circle's centre. With nudge 0, x 32,
            // diameter 40 and label width 60, the constant is 0 + 32 + 20 − 30 = 22. The same
            // value is used for both margins.
            constraint->setConstant(k + x + d / 2.0 - w / 2.0);
        }
    }
}

void ORVRatingCategoryCell::setActive(bool active, bool animated, bool previousCellIsActive) {
    // Deactivating still goes ahead when the row above is active. Only activation is refused then,
    // along with any call that would not change the state.
    if ((active && previousCellIsActive) || active == m_isActive) {
        return;
    }
    // A rated row does not become active, and m_isActive stays false. The owner is told instead,
    // through cellWithRowNumberIsAlreadyActive.
    if (active && m_rating > 0) {
        if (const auto delegate = m_delegate.lock()) {
            delegate->cellWithRowNumberIsAlreadyActive(m_row);
        }
        return;
    }
    m_isActive = active;
    // Read after m_isActive is updated. Activation here always means the row is unrated, so scale
    // is true on activation and false on deactivation.
    const bool scale = showsScale();
    kit::AnimationOptions options;
    // A duration of 0 applies the alpha changes at once.
    options.duration = animated ? kFadeSeconds : 0;
    std::vector<kit::AnimatedChange> changes;
    if (m_titleLabel) {
        changes.push_back(kit::AnimatedChange::alpha(m_titleLabel, scale ? 1.0 : kDimmedTitleAlpha));
    }
    for (kit::Label* label : {m_notGoodLabel.data(), m_perfectLabel.data()}) {
        if (label) {
            changes.push_back(kit::AnimatedChange::alpha(label, scale ? 1.0 : 0.0));
        }
    }
    kit::Animator::shared().animate(options, changes);
}

double ORVRatingCategoryCell::cellHeight() const {
    return showsScale() ? kActiveHeight : kInactiveHeight;
}

void ORVRatingCategoryCell::ratingChanged(float rating) {
    m_rating = rating;
    // The owner may rebuild the table in answer; keep the row's own fade apart from that.
    QPointer<ORVRatingCategoryCell> self = this;
    if (const auto delegate = m_delegate.lock()) {
        delegate->ratingChanged(rating, m_row);
    }
    // self turns null if the owner deleted this row while handling the report. Touching any member
    // after that would use a destroyed object.
    if (!self || !m_titleLabel) {
        return;
    }
    kit::AnimationOptions options;
    options.duration = kFadeSeconds;
    // m_isActive is left as it is, but once the rating is above 0 showsScale is false, so
    // cellHeight now returns the inactive height.
    kit::Animator::shared().animate(options, {kit::AnimatedChange::alpha(m_titleLabel, kDimmedTitleAlpha)});
}

void ORVRatingCategoryCell::resizeEvent(QResizeEvent* event) {
    ORVInstanceableCell::resizeEvent(event);
    // The row's content keeps the active height; a shorter row shows its top part.
    if (m_ratingContentView) {
        m_ratingContentView->setGeometry(0, 0, width(), static_cast<int>(kActiveHeight));
    }
}
