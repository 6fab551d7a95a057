/*
 * Paints each frame of a LayerTransition from the before and after pictures that
 * SnapshotTransition supplies. `motion` gives the full displacement, one view size long, for the
 * chosen side. `newOffset` and `oldOffset` scale it by progress, so the new picture slides from
 * off the view to rest and the old one from rest to off the view. `paintFrame` picks the drawing
 * order by type, so the moving picture lies on top.
 */
#include "kit/ui/transitions/LayerTransition.h"

#include <QPainter>

namespace kit {

namespace {

/// The way the movement runs, one view size long.
QPointF motion(LayerTransition::Subtype subtype, const QSizeF& size) {
    // FromBottom breaks out to the return after the switch, so it moves upward: a view 300 high
    // gives (0, -300).
    switch (subtype) {
    case LayerTransition::Subtype::FromLeft:
        return {size.width(), 0};
    case LayerTransition::Subtype::FromRight:
        return {-size.width(), 0};
    case LayerTransition::Subtype::FromTop:
        return {0, size.height()};
    case LayerTransition::Subtype::FromBottom:
        break;
    }
    return {0, -size.height()};
}

} // namespace

QPointer<LayerTransition> LayerTransition::transitionWithView(QWidget* view, const Options& options,
                                                              const std::function<void()>& changes,
                                                              Completion completion) {
    if (!view) {
        return nullptr;
    }
    QPointer<LayerTransition> transition = new LayerTransition(view, options);
    transition->start(changes, std::move(completion));
    return transition;
}

LayerTransition::LayerTransition(QWidget* view, const Options& options)
    : SnapshotTransition(view, options.duration, options.curve), m_options(options) {}

QPointF LayerTransition::newOffset(const QSizeF& size, double progress) const {
    if (m_options.type == Type::MoveIn || m_options.type == Type::Push) {
        // At progress 0 the new picture lies one view size against the motion, off the view. For
        // FromLeft, 400 wide, at progress 0.25 it lies at (-300, 0) and reaches (0, 0) at 1. Fade
        // and Reveal keep it still.
        return -motion(m_options.subtype, size) * (1 - progress);
    }
    return {};
}

QPointF LayerTransition::oldOffset(const QSizeF& size, double progress) const {
    if (m_options.type == Type::Push || m_options.type == Type::Reveal) {
        // The old picture leaves along the motion: FromLeft, 400 wide, progress 0.5 gives (200,
        // 0). Fade and MoveIn keep it in place.
        return motion(m_options.subtype, size) * progress;
    }
    return {};
}

void LayerTransition::paintFrame(QPainter& painter, const QRectF& bounds, double progress) {
    const QSizeF size = bounds.size();
    const auto draw = [&](const QPixmap& picture, const QPointF& offset, double opacity) {
        painter.setOpacity(opacity);
        painter.drawPixmap(bounds.translated(offset), picture, QRectF(picture.rect()));
    };
    // Black shows wherever the moved pictures leave the view uncovered.
    painter.fillRect(bounds, Qt::black);
    switch (m_options.type) {
    case Type::Fade:
        draw(before(), {}, 1);
        // The new picture is drawn over the opaque old one, with its opacity rising from 0 to 1 as
        // progress runs.
        draw(after(), {}, progress);
        break;
    case Type::MoveIn:
    case Type::Push:
        draw(before(), oldOffset(size, progress), 1);
        // The new picture is drawn last, so it covers the old one as it comes in.
        draw(after(), newOffset(size, progress), 1);
        break;
    case Type::Reveal:
        draw(after(), {}, 1);
        // Here the old picture is drawn last, so it slides away over the new one, which stays
        // still.
        draw(before(), oldOffset(size, progress), 1);
        break;
    }
    // Leaves the painter opaque for anything painted after the frame.
    painter.setOpacity(1);
}

} // namespace kit
