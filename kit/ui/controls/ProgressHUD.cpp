/*
 * Covers its parent view with an overlay that draws one rounded dark box holding the spinner or
 * the custom view above a wrapping label, and swallows mouse and wheel input. show and hide both
 * drop any pending delayed hide, set m_hiding and fade the HUD's alpha through the Animator;
 * didHide then stops the spinner, hides the widget, emits wasHidden and deletes it when asked to.
 * layoutContents sizes the content and places the box, asking placeBox first and centring the box
 * in the view when placeBox finds no band. It reruns after every setter, every resize, every
 * change to a watched widget and every keyboard notification.
 */
#include "kit/ui/controls/ProgressHUD.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Font.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ActivityIndicator.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/text/Keyboard.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace kit {

namespace {

constexpr qreal kBoxCornerRadius = 10;
constexpr qreal kLabelSpacing = 8;
constexpr qreal kMinimumBoxSide = 80;
constexpr int kLabelPixelSize = 16;

/// The box around `content` with `margin` on every side, never smaller than its minimum.
QSizeF boxSize(const QSizeF& content, qreal margin) {
    return QSizeF(content.width() + 2 * margin, content.height() + 2 * margin)
        .expandedTo(QSizeF(kMinimumBoxSide, kMinimumBoxSide));
}

} // namespace

ProgressHUD::ProgressHUD(QWidget* view) : View(view) {
    Q_ASSERT(view);
    // The label takes any number of lines and stays hidden until it has text, since layoutContents
    // shows it only then.
    m_indicator = new ActivityIndicator(ActivityIndicator::Style::WhiteLarge, this);
    m_label = new Label(this);
    m_label->setTextColor(Qt::white);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setNumberOfLines(0);
    m_label->setFont(Font::boldSystemFontOfSize(kLabelPixelSize));
    m_label->setVisible(false);
    // The overlay starts at the parent's size, and the event filter below keeps it there as the
    // parent resizes.
    setGeometry(view->rect());
    view->installEventFilter(this);
    setVisible(false);
}

ProgressHUD* ProgressHUD::showHUDAddedTo(QWidget* view, bool animated) {
    auto* hud = new ProgressHUD(view);
    // Set before show so the HUD deletes itself once hidden. The caller's pointer is then only
    // good until that happens.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->show(animated);
    return hud;
}

ProgressHUD* ProgressHUD::HUDForView(QWidget* view) {
    // Walks the view's direct children from the end of its child list. The last HUD that is not
    // already fading out wins, so a second hide call does not pick one that is already on its way
    // out.
    const QList<ProgressHUD*> huds = view->findChildren<ProgressHUD*>(Qt::FindDirectChildrenOnly);
    for (auto it = huds.rbegin(); it != huds.rend(); ++it) {
        if (!(*it)->isHiding()) {
            return *it;
        }
    }
    return nullptr;
}

bool ProgressHUD::hideHUDForView(QWidget* view, bool animated) {
    ProgressHUD* hud = HUDForView(view);
    if (!hud) {
        return false;
    }
    // Forced on even for a HUD that was created to stay, so a HUD found this way is always deleted
    // after it hides.
    hud->setRemoveFromSuperViewOnHide(true);
    hud->hide(animated);
    return true;
}

void ProgressHUD::show(bool animated) {
    // A pending delayed hide would otherwise hide a HUD that was just shown again. Clearing
    // m_hiding makes the completion of an earlier fade-out skip didHide.
    cancelDelayedHide();
    m_hiding = false;
    layoutContents();
    setVisible(true);
    raise();
    if (m_mode == Mode::Indeterminate) {
        m_indicator->startAnimating();
    }
    if (animated) {
        // Alpha is reset to 0 only when no fade is running. Showing again in the middle of a
        // fade-out then fades in from the current alpha and does not flash to transparent.
        if (!Animator::shared().isAnimating(this)) {
            setAlpha(0);
        }
        AnimationOptions options;
        options.duration = kFadeSeconds;
        Animator::shared().animate(options, {AnimatedChange::alpha(this, 1)});
    } else {
        // Stops any fade in progress, including a fade-out, so the HUD ends fully opaque.
        Animator::shared().cancelAll(this);
        setAlpha(1);
    }
}

void ProgressHUD::hide(bool animated) {
    cancelDelayedHide();
    m_hiding = true;
    if (!animated) {
        // Any running fade is cancelled first, so it cannot later override the alpha of 0.
        Animator::shared().cancelAll(this);
        setAlpha(0);
        didHide();
        return;
    }
    AnimationOptions options;
    options.duration = kFadeSeconds;
    QPointer<ProgressHUD> self(this);
    // didHide runs only if the HUD still exists, the fade ran to its end, and no show came in
    // between and cleared m_hiding.
    Animator::shared().animate(options, {AnimatedChange::alpha(this, 0)}, [self](bool finished) {
        if (self && finished && self->m_hiding) {
            self->didHide();
        }
    });
}

void ProgressHUD::hideAfterDelay(bool animated, double delaySeconds) {
    cancelDelayedHide();
    // Replaces any earlier delayed hide. The handle is zeroed before hide runs because hide calls
    // cancelDelayedHide, which would otherwise cancel the timer that is already firing.
    m_delayedHide = Scheduler::shared().after(delaySeconds, this, [this, animated] {
        m_delayedHide = 0;
        hide(animated);
    });
}

void ProgressHUD::cancelDelayedHide() {
    // A handle of 0 means no delayed hide is pending.
    if (m_delayedHide != 0) {
        Scheduler::shared().cancel(m_delayedHide);
        m_delayedHide = 0;
    }
}

void ProgressHUD::didHide() {
    m_indicator->stopAnimating();
    setVisible(false);
    Q_EMIT wasHidden();
    if (m_removeOnHide) {
        // Deletion is deferred to the event loop because didHide can run inside hide or inside the
        // animator's completion callback, while the caller is still using the HUD.
        deleteLater();
    }
}

void ProgressHUD::setMode(Mode mode) {
    m_mode = mode;
    // The spinner runs only in Indeterminate mode, and only while the HUD is shown and not fading
    // out.
    if (m_mode != Mode::Indeterminate) {
        m_indicator->stopAnimating();
    } else if (isVisible() && !m_hiding) {
        m_indicator->startAnimating();
    }
    layoutContents();
}

QString ProgressHUD::labelText() const {
    return m_label->text();
}

void ProgressHUD::setLabelText(const QString& text) {
    m_label->setText(text);
    layoutContents();
}

QFont ProgressHUD::labelFont() const {
    return m_label->font();
}

void ProgressHUD::setLabelFont(const QFont& font) {
    m_label->setFont(font);
    layoutContents();
}

void ProgressHUD::setCustomView(QWidget* view) {
    // The old custom view is deleted unless the same view is passed again, in which case it is
    // only re-parented. Passing null removes the custom view.
    if (m_customView && m_customView != view) {
        m_customView->deleteLater();
    }
    m_customView = view;
    if (view) {
        view->setParent(this);
    }
    layoutContents();
}

void ProgressHUD::setMargin(qreal margin) {
    m_margin = margin;
    layoutContents();
}

void ProgressHUD::setOpacity(qreal opacity) {
    m_opacity = opacity;
    update();
}

void ProgressHUD::setRemoveFromSuperViewOnHide(bool remove) {
    m_removeOnHide = remove;
}

void ProgressHUD::layoutContents() {
    QWidget* indicator = nullptr;
    // Text mode has no indicator. The custom view is hidden in every mode but CustomView.
    if (m_mode == Mode::Indeterminate) {
        indicator = m_indicator;
    } else if (m_mode == Mode::CustomView) {
        indicator = m_customView;
    }
    if (m_customView) {
        m_customView->setVisible(indicator == m_customView);
    }

    const QSizeF indicatorSize = indicator ? QSizeF(indicator->sizeHint()) : QSizeF();
    const bool hasLabel = !m_label->text().isEmpty();
    // Four margins are taken off the width: two inside the box and one on each side between the
    // box and the view. For example, with a width of 320 and a margin of 20, the label is at most
    // 240 wide, the box at most 280, and 20 is left on each side.
    const qreal labelRoom = std::max<qreal>(0, width() - 4 * m_margin);
    const QSizeF labelSize =
        hasLabel ? QSizeF(m_label->sizeHint()).boundedTo(QSizeF(labelRoom, 1e6)) : QSizeF();
    // Wrapped label height is measured at the label's final whole-pixel width, so the label's
    // geometry matches its text.
    const qreal labelHeight =
        hasLabel ? m_label->heightForWidth(static_cast<int>(std::ceil(labelSize.width()))) : 0;
    // The gap is added only when there is both an indicator and a label.
    const qreal spacing = indicator && hasLabel ? kLabelSpacing : 0;

    const QSizeF content(std::max(indicatorSize.width(), labelSize.width()),
                         indicatorSize.height() + spacing + labelHeight);
    const qreal contentHeight = content.height();
    if (const std::optional<QRectF> placed = placeBox(content)) {
        m_boxRect = *placed;
    } else {
        m_boxRect = QRectF(QPointF(), boxSize(content, m_margin));
        m_boxRect.moveCenter(QRectF(rect()).center());
    }

    // The content block is centred vertically in the box. The indicator goes at its top and the
    // label below it, each centred horizontally.
    qreal y = m_boxRect.center().y() - contentHeight / 2;
    if (indicator) {
        QRectF place(QPointF(), indicatorSize);
        place.moveCenter(QPointF(m_boxRect.center().x(), y + indicatorSize.height() / 2));
        indicator->setGeometry(place.toAlignedRect());
        y += indicatorSize.height() + spacing;
    }
    m_label->setVisible(hasLabel);
    if (hasLabel) {
        const QRectF place(m_boxRect.center().x() - labelSize.width() / 2, y, labelSize.width(), labelHeight);
        m_label->setGeometry(place.toAlignedRect());
    }
    update();
}

std::optional<QRectF> ProgressHUD::placeBox(const QSizeF& content) const {
    QWidget* view = parentWidget();
    QList<QWidget*> kept;
    // Only watched widgets that still exist, sit inside the parent and are visible within it are
    // kept.
    for (const QPointer<QWidget>& widget : m_clearOf) {
        if (widget && view && view->isAncestorOf(widget) && widget->isVisibleTo(view)) {
            kept << widget;
        }
    }
    qreal bottom = height();
    const QRect keyboard = Keyboard::sharedKeyboard().frame();
    if (!keyboard.isEmpty()) {
        // The keyboard's top is mapped from window coordinates into the HUD's own coordinates. The
        // box must stay above it.
        bottom = std::min(bottom, qreal(mapFrom(window(), keyboard.topLeft()).y()));
    }
    for (qsizetype count = kept.size(); count > 0; --count) {
        // The tallest free band between the widgets kept and above the keyboard.
        QList<std::pair<qreal, qreal>> taken;
        for (qsizetype index = 0; index < count; ++index) {
            // Each widget's top is taken in the parent's coordinates and moved into the HUD's
            // coordinates by subtracting the HUD's own y.
            const qreal top = kept.at(index)->mapTo(view, QPoint(0, 0)).y() - y();
            taken.append({top, top + kept.at(index)->height()});
        }
        std::sort(taken.begin(), taken.end());
        std::pair<qreal, qreal> tallest{0, 0};
        qreal free = 0;
        // free is the lowest bottom edge of the widgets seen so far. Each gap from there down to
        // the next widget's top, clipped at the bottom limit, competes. The comparison is strict,
        // so of two equally tall bands the higher one wins.
        const auto consider = [&](qreal end) {
            end = std::min(end, bottom);
            if (end - free > tallest.second - tallest.first) {
                tallest = {free, end};
            }
        };
        for (const auto& [top, end] : taken) {
            consider(top);
            free = std::max(free, end);
        }
        consider(bottom);
        const qreal room = tallest.second - tallest.first;
        // The margin shrinks toward kNarrowestMargin to fit the band. For example, with a band of
        // 140, content of 110 and a margin of 20, the margin becomes 15 and the 140-high box fits.
        // With a band of 115 the margin would be 2.5, is raised to 6, and gives a box of 122,
        // which does not fit, so the last widget is dropped and the loop tries again.
        const qreal margin = std::min(m_margin, std::max(kNarrowestMargin, (room - content.height()) / 2));
        const QSizeF box = boxSize(content, margin);
        if (box.height() <= room) {
            QRectF place(QPointF(), box);
            place.moveCenter(QPointF(width() / 2.0, (tallest.first + tallest.second) / 2));
            return place;
        }
    }
    // Also returned when no widgets are kept, so layoutContents then centres the box in the whole
    // view.
    return std::nullopt;
}

void ProgressHUD::keepBoxClearOf(const QList<QWidget*>& widgets) {
    // Filters on the previous widgets are removed before the new ones are installed, so no widget
    // is watched twice. Null entries are skipped.
    for (const QPointer<QWidget>& widget : m_clearOf) {
        if (widget) {
            widget->removeEventFilter(this);
        }
    }
    m_clearOf.clear();
    for (QWidget* widget : widgets) {
        if (widget) {
            m_clearOf.append(widget);
            widget->installEventFilter(this);
        }
    }
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const QString& name : {Keyboard::WillShowNotification, Keyboard::DidShowNotification,
                                Keyboard::WillHideNotification, Keyboard::DidHideNotification}) {
        // Keyboard observers are removed on every call and added back only while there are widgets
        // to keep clear of, so they are never registered twice.
        center.removeObserver(this, name);
        if (!m_clearOf.isEmpty()) {
            center.addObserver(this, name, [this](const Notification&) { layoutContents(); });
        }
    }
    layoutContents();
}

void ProgressHUD::drawContent(QPainter& painter, const QRectF&) {
    // Only the box is painted here. m_opacity sets the alpha of the box colour alone, separate
    // from the whole HUD's alpha that the fades change.
    QColor box(Qt::black);
    box.setAlphaF(static_cast<float>(m_opacity));
    painter.setPen(Qt::NoPen);
    painter.setBrush(box);
    painter.drawRoundedRect(m_boxRect, kBoxCornerRadius, kBoxCornerRadius);
}

bool ProgressHUD::eventFilter(QObject* watched, QEvent* event) {
    // A parent resize resizes the overlay, which reaches layoutContents through resizeEvent. A
    // move, resize, show or hide of a watched widget relays out the box directly.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
               event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        for (const QPointer<QWidget>& widget : m_clearOf) {
            if (watched == widget) {
                layoutContents();
                break;
            }
        }
    }
    // The event is always passed on, so the watched widgets still receive it.
    return View::eventFilter(watched, event);
}

void ProgressHUD::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutContents();
}

// Every touch on the overlay stops here: nothing under it may react.
void ProgressHUD::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

void ProgressHUD::wheelEvent(QWheelEvent* event) {
    event->accept();
}

} // namespace kit
