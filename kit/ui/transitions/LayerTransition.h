#pragma once

#include "kit/ui/transitions/SnapshotTransition.h"

namespace kit {

/// The standard transitions of a view's content: the old picture fades into the new one, the
/// new one moves in over the old, pushes the old one out, or the old one moves away to reveal
/// the new one, each along a side.
class LayerTransition : public SnapshotTransition {
    Q_OBJECT
public:
    enum class Type { Fade, MoveIn, Push, Reveal };
    /// The side the movement starts from; it runs towards the opposite side.
    enum class Subtype { FromLeft, FromRight, FromTop, FromBottom };

    struct Options {
        Type type = Type::Fade;
        Subtype subtype = Subtype::FromLeft;
        double duration = 0.25;
        AnimationCurve curve = AnimationCurve::EaseInOut;
    };

    /// Runs the transition on `view` while `changes` (run at once) give it its new content;
    /// `completion` runs at the end. Returns the running transition.
    static QPointer<LayerTransition> transitionWithView(QWidget* view, const Options& options,
                                                        const std::function<void()>& changes,
                                                        Completion completion = {});

    const Options& options() const { return m_options; }

protected:
    void paintFrame(QPainter& painter, const QRectF& bounds, double progress) override;

private:
    LayerTransition(QWidget* view, const Options& options);
    /// Where the new picture lies at `progress`, and the old one.
    QPointF newOffset(const QSizeF& size, double progress) const;
    QPointF oldOffset(const QSizeF& size, double progress) const;

    Options m_options;
};

} // namespace kit
