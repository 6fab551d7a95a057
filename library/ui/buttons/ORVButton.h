#pragma once

#include "kit/ui/controls/Button.h"

/// The root of the library's role buttons: the normal-state title as a property (`title`,
/// `setTitle`, from the kit's button) and an image set before the title with 8 points between.
class ORVButton : public kit::Button {
    Q_OBJECT
public:
    using kit::Button::Button;

    static constexpr qreal kImageSpacing = 8;

    /// The normal-state image, 8 points left of the title.
    void setImageWithSpacing(const kit::Image& image);
};
