#pragma once

#include "ui/labels/ORVRegularLabel.h"

/// White text on a pill of black at 30 % opacity, 8 points wider than its text on each side.
/// Its background is changed only through `setPersistentBackgroundColor`: the ordinary
/// background setter (also used by table cells that highlight) leaves the pill as it is. The
/// corner radius is half the height it has when it styles itself.
class ORVOvalLabel : public ORVRegularLabel {
    Q_OBJECT
public:
    using ORVRegularLabel::ORVRegularLabel;

    static constexpr qreal kHorizontalPadding = 8;

    void setupFontAndTextColor() override;

    /// Sets the pill's colour.
    void setPersistentBackgroundColor(const QColor& color);
    /// Ignored: see `setPersistentBackgroundColor`.
    void setBackgroundColor(const QColor& color) override;

    /// The label's natural size, 8 points wider on the left and on the right.
    QSize sizeHint() const override;
};
