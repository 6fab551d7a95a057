#pragma once

#include "kit/ui/layout/NibAwakable.h"
#include "ui/buttons/ORVButton.h"

/// The pill-shaped action button: a fill painted as per-state background images, clipped by a
/// corner radius of half the height it has when it is set up (kept when it is resized later),
/// bold 15-point titles in capitals. A disabled button keeps its fill and shows its title at
/// half opacity; a pressed one shows `buttonHighlightColor` when that is set.
///
/// Made by a layout resource, it sets itself up in `awakeFromNib` (when the layout's frame and
/// title are in place); made in code, with one of the `initWithFrame` calls. Subclasses change
/// `setup`, `setColors` or title handling and inherit the rest.
class ORVActionButton : public ORVButton, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVActionButton(QWidget* parent = nullptr);

    /// Made in code: takes `frame`, then `setup`, `setColors` and `applyColors`.
    void initWithFrame(const QRect& frame);
    /// Made in code with its own colours: `setup`, then `setColor`; there is no pressed fill.
    void initWithFrame(const QRect& frame, const QColor& color, const QColor& textColor);
    /// The set-up of a button from a layout resource: `setup`, `setColors`, `applyColors`.
    void awakeFromNib() override;

    /// Title font, corner radius and clipping.
    virtual void setup();
    /// Stores the class's colours; paints nothing.
    virtual void setColors();
    /// Paints the stored colours: the fill for the normal and the disabled state, the pressed
    /// fill when one is set, the title colour and the half-opaque disabled title colour.
    virtual void applyColors();

    /// Stores the fill and the title colour and paints them; the pressed fill stays as it was.
    void setColor(const QColor& color, const QColor& textColor);

    /// The title upper-cased, for `state`.
    void setTitle(const QString& title, State state) override;
    using ORVButton::setTitle;
    /// The normal-state title as it is.
    void setNonCapsTitle(const QString& title);

    /// The frame's bottom edge in the parent.
    int bottom() const;

    // The stored colours; setting one paints nothing until `applyColors`.
    QColor buttonColor() const { return m_buttonColor; }
    void setButtonColor(const QColor& color) { m_buttonColor = color; }
    /// Invalid when the button has no pressed fill of its own.
    QColor buttonHighlightColor() const { return m_buttonHighlightColor; }
    void setButtonHighlightColor(const QColor& color) { m_buttonHighlightColor = color; }
    QColor buttonTextColor() const { return m_buttonTextColor; }
    void setButtonTextColor(const QColor& color) { m_buttonTextColor = color; }

    static constexpr qreal kTitlePointSize = 15;
    static constexpr qreal kDisabledTitleAlpha = 0.5;

protected:
    enum class Shape {
        Pill,      // corner radius half the height at set-up, clipped
        Rectangle, // square corners, not clipped
    };
    /// The title font and the shape.
    void setupTitleFontAndShape(const QFont& titleFont, Shape shape);

private:
    QColor m_buttonColor;
    QColor m_buttonHighlightColor;
    QColor m_buttonTextColor;
};
