#pragma once

#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/NibAwakable.h"
#include "ui/styling/ORVBrandFont.h"

/// The root of the styled labels: a label whose class says which brand font weight and which
/// colour role it shows. The size of its font comes from whoever made it (the layout resource,
/// or the label's default size when made in code); the class replaces the font with the brand
/// font of its weight at that size and sets the text colour. Colours and fonts are read from the
/// brand object once, when the label styles itself.
///
/// A layout resource makes it with the plain constructor and it styles itself in `awakeFromNib`;
/// code makes it with the constructor and then `initWithFrame`, which styles it at once.
class ORVRegularLabel : public kit::Label, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVRegularLabel(QWidget* parent = nullptr);

    /// Made in code: takes `frame` and styles itself.
    void initWithFrame(const QRect& frame);
    void awakeFromNib() override;

    /// Sets the font and the text colour of the class: regular, `textColorDark`. Subclasses
    /// override this one operation.
    virtual void setupFontAndTextColor();

protected:
    /// The class's font role at the label's current size, and `textColor`.
    void applyFont(ORVBrandFont::Role role, const QColor& textColor);
};
