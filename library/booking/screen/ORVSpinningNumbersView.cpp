/*
 * Shows a whole number as a row of flip-board boxes, each clipping a stack of digit labels. On a
 * resize, or before a spin, the boxes are built for the current width. `spinToNumber` schedules
 * one run per digit, units first, and each run slides random digits up through its box until the
 * real one settles. A generation counter, raised by every spin and reset, keeps a run scheduled
 * for an earlier number from drawing into the boxes.
 */
#include "booking/screen/ORVSpinningNumbersView.h"

#include "core/OrvantaLibrary.h"
#include "core/OrvantaLibraryDelegate.h"

#include "kit/foundation/Scheduler.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/Label.h"

#include <QRandomGenerator>

namespace {

constexpr qreal kBoxCornerRadius = 2;
constexpr qreal kDigitFontSize = 28;

} // namespace

ORVSpinningNumbersView::ORVSpinningNumbersView(QWidget* parent) : kit::View(parent) {}

ORVSpinningNumbersView::~ORVSpinningNumbersView() {
    m_numberSpinners.clear();
}

// Any frame change can alter how many boxes fit, so each resize goes through `buildBoxesIfNeeded`.
void ORVSpinningNumbersView::resizeEvent(QResizeEvent* event) {
    kit::View::resizeEvent(event);
    layoutSubviews();
}

void ORVSpinningNumbersView::layoutSubviews() {
    buildBoxesIfNeeded();
}

void ORVSpinningNumbersView::buildBoxesIfNeeded() {
    // The frame is compared as well as the flag, because the box count and the right-aligned x
    // positions depend on the width.
    if (m_built && geometry() == m_builtFrame) {
        return;
    }
    // Every direct child is a box from an earlier build. Detaching it at once keeps the next build
    // and later child searches from finding it before the deferred delete runs.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
        child->setParent(nullptr);
    }
    m_numberSpinners.clear();
    // Example: width 100 gives 100 / 33 = 3 boxes; any remainder is left empty on the left.
    const int count = width() / (kBoxWidth + kBoxSpacing);
    const QColor flapperColor =
        OrvantaLibrary::delegate() ? OrvantaLibrary::delegate()->flapperColor() : Qt::black;
    for (int i = 0; i < count; ++i) {
        auto* box = new kit::View(this);
        // Boxes run from the right edge leftward. At width 100 the boxes sit at x 70, 37 and 4.
        box->setGeometry(width() - kBoxWidth * (i + 1) - kBoxSpacing * i, 0, kBoxWidth, kBoxHeight);
        box->setBackgroundColor(flapperColor);
        box->setCornerRadius(kBoxCornerRadius);
        box->setClipsToBounds(true);
        auto* clip = new kit::View(box);
        // The clip is one pixel shorter than the box and clips its children, so a digit shows only
        // while it lies inside it.
        clip->setGeometry(0, 0, kBoxWidth, kDigitHeight);
        clip->setClipsToBounds(true);
        clip->setBackgroundColor(Qt::transparent);
        clip->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->show();
        clip->show();
        m_numberSpinners.append(clip);
    }
    m_builtFrame = geometry();
    m_built = true;
}

void ORVSpinningNumbersView::removeDigits() {
    // Raising the generation first makes every run still waiting in the scheduler skip its box.
    ++m_generation;
    for (const QPointer<kit::View>& clip : m_numberSpinners) {
        if (!clip) {
            continue;
        }
        // Animations are cancelled before each label is detached, so nothing keeps moving a label
        // that is about to be deleted.
        for (QWidget* label : clip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            kit::Animator::shared().cancelAll(label);
            label->hide();
            label->setParent(nullptr);
            label->deleteLater();
        }
    }
}

void ORVSpinningNumbersView::resetToZero() {
    m_value = 0;
    removeDigits();
}

void ORVSpinningNumbersView::spinToNumber(int number) {
    // The boxes must exist before the digits are counted against them.
    buildBoxesIfNeeded();
    m_value = number;
    removeDigits();
    if (number <= 0) {
        return;
    }
    const quint64 generation = m_generation;
    int rest = number;
    for (int i = 0; i < m_numberSpinners.size(); ++i) {
        const int digit = rest % 10;
        // Example 407: digit 7 goes to box 0 at once, 0 to box 1 after 0.12 s, and 4 to box 2
        // after 0.24 s; then the loop stops. Digits beyond the last box are dropped.
        kit::Scheduler::shared().after(i * kBoxStartInterval, this, [this, i, digit, generation] {
            if (generation == m_generation) {
                animateFlapperAtIndex(i, digit);
            }
        });
        if (rest < 10) {
            break;
        }
        rest /= 10;
    }
}

kit::Label* ORVSpinningNumbersView::numberLabelWithDigit(int digit, QWidget* parent) const {
    auto* label = new kit::Label(parent);
    // The label starts one digit height down, just below the clip's visible area, and slides up
    // from there.
    label->setGeometry(0, kDigitHeight, kBoxWidth, kDigitHeight);
    if (OrvantaLibrary::delegate()) {
        label->setFont(OrvantaLibrary::delegate()->standardLightFontWithSize(kDigitFontSize));
    }
    label->setTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    label->setAlignment(Qt::AlignCenter);
    label->setText(QString::number(digit));
    return label;
}

void ORVSpinningNumbersView::animateFlapperAtIndex(int index, int digit) {
    // The box may have been rebuilt or destroyed since the run was scheduled.
    if (index < 0 || index >= m_numberSpinners.size() || !m_numberSpinners.at(index)) {
        return;
    }
    kit::View* clip = m_numberSpinners.at(index);
    // This creates 15 labels, started 0.08 s apart. The first 14 carry random digits, slide out
    // through the top and delete themselves. The last carries the real digit and stops at the top,
    // so it settles 1.27 s after the run begins.
    for (int k = 0; k <= kPassingDigits; ++k) {
        const bool last = k == kPassingDigits;
        kit::Label* label = numberLabelWithDigit(
            last ? digit : static_cast<int>(QRandomGenerator::global()->bounded(10)), clip);
        label->show();
        kit::AnimationOptions options;
        options.duration = kDigitDuration;
        options.delay = k * kDigitInterval;
        const QRect end(0, last ? 0 : -kDigitHeight, kBoxWidth, kDigitHeight);
        QPointer<kit::Label> guarded(label);
        kit::Animator::shared().animate(options, {kit::AnimatedChange::frame(label, end)},
                                        [guarded, last](bool) {
                                            // The guard covers a label that `removeDigits` has
                                            // already deleted before its animation ends.
                                            if (guarded && !last) {
                                                guarded->hide();
                                                guarded->deleteLater();
                                            }
                                        });
    }
}
