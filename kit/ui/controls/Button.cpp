/*
 * Lays out and paints a button with per-state titles, attributed titles, images and background
 * images. Each setter stores or removes a value for one state in a ControlStateValues, and each
 * getter asks it to resolve a state. An unresolved state gives an empty value, or black for the
 * title colour. contentLayout places the image and title as one group inside the content insets,
 * then shifts each by its own insets. sizeHint and drawContent both use the current state's
 * values, and a non-empty attributed title is measured and drawn instead of the plain one.
 */
#include "kit/ui/controls/Button.h"

#include "kit/ui/controls/TextRenderer.h"

#include <QPainter>
#include <cmath>

namespace kit {

namespace {

// How much darker an image shows while pressed, and how faint while disabled.
const QColor kHighlightShade(0, 0, 0, 77);
// A disabled image is drawn at half the painter's opacity.
constexpr qreal kDisabledOpacity = 0.5;

// An unresolved state gives a default-constructed value: an empty string, an empty attributed
// string or a null image.
template <class T> T resolvedOr(const std::optional<typename ControlStateValues<T>::Resolved>& resolved) {
    return resolved ? resolved->value : T();
}

// Left alignment shifts by the left inset and right alignment by minus the right inset.
qreal horizontalShift(const QMarginsF& insets, Button::ContentHorizontalAlignment alignment) {
    switch (alignment) {
    case Button::ContentHorizontalAlignment::Left:
        return insets.left();
    case Button::ContentHorizontalAlignment::Right:
        return -insets.right();
    case Button::ContentHorizontalAlignment::Center:
        break;
    }
    // Centred content shifts by half the difference of the insets: left 10 and right 4 shift by 3.
    return (insets.left() - insets.right()) / 2;
}

} // namespace

Button::Button(QWidget* parent) : Control(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QString Button::title() const {
    return titleForState(Normal);
}

void Button::setTitle(const QString& title) {
    setTitle(title, Normal);
}

void Button::setTitle(const QString& title, State state) {
    // A null string removes the state's entry, while an empty but non-null string is stored.
    if (title.isNull()) {
        m_titles.remove(state);
    } else {
        m_titles.set(state, title);
    }
    // Titles, images, insets and line count change the size hint, so they go through
    // contentDidChange; colours, alignment and background only repaint.
    contentDidChange();
}

QString Button::titleForState(State state) const {
    return resolvedOr<QString>(m_titles.resolve(state));
}

QColor Button::titleColor(State state) const {
    const auto resolved = m_titleColors.resolve(state);
    // With no colour resolved for the state, the title is black.
    return resolved ? resolved->value : QColor(Qt::black);
}

void Button::setTitleColor(const QColor& color, State state) {
    // An invalid colour removes the state's entry.
    if (color.isValid()) {
        m_titleColors.set(state, color);
    } else {
        m_titleColors.remove(state);
    }
    update();
}

AttributedString Button::attributedTitle(State state) const {
    return resolvedOr<AttributedString>(m_attributedTitles.resolve(state));
}

void Button::setAttributedTitle(const AttributedString& title, State state) {
    // An empty attributed title removes the entry, so the plain title is used again.
    if (title.isEmpty()) {
        m_attributedTitles.remove(state);
    } else {
        m_attributedTitles.set(state, title);
    }
    contentDidChange();
}

Image Button::image(State state) const {
    return resolvedOr<Image>(m_images.resolve(state));
}

void Button::setImage(const Image& image, State state) {
    if (image.isNull()) {
        m_images.remove(state);
    } else {
        m_images.set(state, image);
    }
    contentDidChange();
}

Image Button::backgroundImage(State state) const {
    return resolvedOr<Image>(m_backgroundImages.resolve(state));
}

void Button::setBackgroundImage(const Image& image, State state) {
    if (image.isNull()) {
        m_backgroundImages.remove(state);
    } else {
        m_backgroundImages.set(state, image);
    }
    update();
}

void Button::setContentEdgeInsets(const QMarginsF& insets) {
    m_contentInsets = insets;
    contentDidChange();
}

void Button::setTitleEdgeInsets(const QMarginsF& insets) {
    m_titleInsets = insets;
    contentDidChange();
}

void Button::setImageEdgeInsets(const QMarginsF& insets) {
    m_imageInsets = insets;
    contentDidChange();
}

void Button::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
    m_contentAlignment = alignment;
    update();
}

void Button::setTitleAlignment(Qt::Alignment alignment) {
    m_titleAlignment = alignment;
    update();
}

void Button::setTitleNumberOfLines(int lines) {
    // A negative line count becomes 0.
    m_titleLines = std::max(0, lines);
    contentDidChange();
}

void Button::setAdjustsImageWhenHighlighted(bool adjusts) {
    m_adjustsWhenHighlighted = adjusts;
    update();
}

void Button::setAdjustsImageWhenDisabled(bool adjusts) {
    m_adjustsWhenDisabled = adjusts;
    update();
}

QString Button::currentTitle() const {
    return titleForState(state());
}

QColor Button::currentTitleColor() const {
    return titleColor(state());
}

AttributedString Button::currentAttributedTitle() const {
    return attributedTitle(state());
}

Image Button::currentImage() const {
    return image(state());
}

Image Button::currentBackgroundImage() const {
    return backgroundImage(state());
}

QSizeF Button::titleSize(qreal maximumWidth) const {
    // The title uses the current state's colour and middle truncation; drawContent builds the same
    // style again.
    TextStyle style{font(), currentTitleColor(), m_titleAlignment, m_titleLines,
                    TextStyle::LineBreakMode::TruncateMiddle};
    const AttributedString attributed = currentAttributedTitle();
    if (!attributed.isEmpty()) {
        return TextRenderer::sizeThatFits(attributed, style, maximumWidth);
    }
    return TextRenderer::sizeThatFits(currentTitle(), style, maximumWidth);
}

Button::ContentLayout Button::contentLayout(const QRectF& bounds) const {
    const QRectF content = bounds.marginsRemoved(m_contentInsets);
    const QSizeF imageSize = currentImage().size();
    // This is the room left for the title after the image and title insets, and it may be
    // negative.
    const qreal titleRoom =
        content.width() - imageSize.width() - m_titleInsets.left() - m_titleInsets.right();
    const QSizeF title =
        titleSize(std::max<qreal>(1, titleRoom)).boundedTo(QSizeF(std::max<qreal>(0, titleRoom), 1e6));
    const qreal groupWidth = imageSize.width() + title.width();

    // The group is centred by default: content 100 wide with a group 60 wide starts 20 from the
    // left.
    qreal x = content.left() + (content.width() - groupWidth) / 2;
    if (m_contentAlignment == ContentHorizontalAlignment::Left) {
        x = content.left();
    } else if (m_contentAlignment == ContentHorizontalAlignment::Right) {
        x = content.right() - groupWidth;
    }
    const qreal middle = content.center().y();
    ContentLayout layout;
    // Image and title are both centred vertically on the content's middle; each shifts vertically
    // by half its top inset minus its bottom inset.
    layout.imageRect = QRectF(QPointF(x, middle - imageSize.height() / 2), imageSize)
                           .translated(horizontalShift(m_imageInsets, m_contentAlignment),
                                       (m_imageInsets.top() - m_imageInsets.bottom()) / 2);
    // The title starts right after the image's width.
    layout.titleRect = QRectF(QPointF(x + imageSize.width(), middle - title.height() / 2), title)
                           .translated(horizontalShift(m_titleInsets, m_contentAlignment),
                                       (m_titleInsets.top() - m_titleInsets.bottom()) / 2);
    return layout;
}

QSize Button::sizeHint() const {
    const QSizeF imageSize = currentImage().size();
    // Only the content insets are added here; the title and image insets do not enter the size
    // hint.
    const QSizeF title = titleSize(0);
    const QSizeF content(imageSize.width() + title.width(), std::max(imageSize.height(), title.height()));
    const QSizeF total = content.grownBy(m_contentInsets);
    // Sizes are rounded up, so content 40.2 wide gives 41.
    return {static_cast<int>(std::ceil(total.width())), static_cast<int>(std::ceil(total.height()))};
}

void Button::drawImage(QPainter& painter, const ControlStateValues<Image>& images,
                       const QRectF& target) const {
    const State current = state();
    const auto resolved = images.resolve(current);
    // Nothing is drawn when no image resolves for the state or the image is null.
    if (!resolved || resolved->value.isNull()) {
        return;
    }
    const Image& image = resolved->value;
    painter.save();
    // Dimming and tinting apply only when resolve reports the value as not exact for the current
    // state.
    if (current.testFlag(Disabled) && m_adjustsWhenDisabled && !resolved->exact) {
        painter.setOpacity(painter.opacity() * kDisabledOpacity);
    }
    image.draw(painter, target);
    if (current.testFlag(Highlighted) && m_adjustsWhenHighlighted && !resolved->exact) {
        // Highlighting draws a tinted copy over the image rather than changing the image.
        image.tinted(kHighlightShade).draw(painter, target);
    }
    // restore keeps the lowered opacity from reaching anything drawn later.
    painter.restore();
}

void Button::drawContent(QPainter& painter, const QRectF& bounds) {
    // The background fills the whole bounds, ignoring insets, and is drawn first so the image and
    // title lie on top.
    drawImage(painter, m_backgroundImages, bounds);
    const ContentLayout layout = contentLayout(bounds);
    drawImage(painter, m_images, layout.imageRect);

    const TextStyle style{font(), currentTitleColor(), m_titleAlignment, m_titleLines,
                          TextStyle::LineBreakMode::TruncateMiddle};
    const AttributedString attributed = currentAttributedTitle();
    if (!attributed.isEmpty()) {
        TextRenderer::draw(painter, layout.titleRect, attributed, style);
    } else {
        TextRenderer::draw(painter, layout.titleRect, currentTitle(), style);
    }
}

void Button::contentDidChange() {
    // updateGeometry tells the layout that the size hint may have changed; update repaints.
    updateGeometry();
    update();
}

} // namespace kit
