/*
 * Measures and paints one navigation-bar button, either for a BarButtonItem or as a back button
 * with a plain title. The bar-button style is copied from the shared appearance when the view is
 * made, so later appearance changes do not reach existing views. `refresh` recomputes text,
 * enabled state and size each time the item emits `changed`. `sizeHint` and `paintEvent` share the
 * same helpers, so the measured width matches what is drawn.
 */
#include "kit/ui/BarButtonView.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Font.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace kit {

namespace {

constexpr int kPadding = 8;
constexpr int kChevronWidth = 13;
constexpr qreal kPressedOpacity = 0.3;
constexpr qreal kDisabledOpacity = 0.35;

// Converts device pixels to points: a 60×40 image at ratio 2 measures 30×20.
QSizeF pointSize(const QImage& image) {
    return QSizeF(image.size()) / image.devicePixelRatio();
}

} // namespace

BarButtonView::BarButtonView(std::shared_ptr<BarButtonItem> item, const QColor& tint, QWidget* parent)
    : QAbstractButton(parent), m_item(std::move(item)), m_tint(tint),
      m_style(Appearance::sharedAppearance().barButtonItem) {
    setObjectName(QStringLiteral("barButton"));
    setUpForTouches();
    if (m_item) {
        connect(m_item.get(), &BarButtonItem::changed, this, &BarButtonView::refresh);
        // A back button gets no such connection, so its `clicked` is left to whoever made it;
        // `trigger` itself ignores disabled items and dead targets.
        connect(this, &QAbstractButton::clicked, this, [this] { m_item->trigger(); });
    }
    refresh();
}

BarButtonView::BarButtonView(const QString& backTitle, const QColor& tint, QWidget* parent)
    : QAbstractButton(parent), m_isBack(true), m_backTitle(backTitle), m_tint(tint),
      m_style(Appearance::sharedAppearance().barButtonItem) {
    setObjectName(QStringLiteral("backButton"));
    setUpForTouches();
    refresh();
}

// A press on the bar leaves the keys with the input that edits beneath it (a button that took the
// focus would keep every key from it until the input is clicked again).
void BarButtonView::setUpForTouches() {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void BarButtonView::refresh() {
    setText(displayedTitle());
    // A back button has no item, so it is always enabled.
    setEnabled(!m_item || m_item->isEnabled());
    // Resizing to the hint keeps a button that is placed without a layout matched to its title.
    resize(sizeHint());
    updateGeometry();
    update();
}

QString BarButtonView::displayedTitle() const {
    if (m_isBack) {
        return m_backTitle;
    }
    // An image wins over a title: the text is empty for an item with an image.
    return m_item && m_item->image().isNull() ? m_item->title() : QString();
}

QFont BarButtonView::titleFont() const {
    if (m_item && m_item->style() == BarButtonItem::Style::Done) {
        return Font::withWeight(m_style.titleFont, QFont::DemiBold);
    }
    return m_style.titleFont;
}

QColor BarButtonView::contentColor() const {
    // The item's own valid tint overrides the bar's tint.
    return m_item && m_item->tintColor().isValid() ? m_item->tintColor() : m_tint;
}

int BarButtonView::backIndicatorWidth() const {
    const QImage& image = m_style.backButtonBackgroundImage;
    if (!image.isNull()) {
        // Rounded up so the image is not clipped: 25.5 points gives 26.
        return static_cast<int>(std::ceil(pointSize(image).width()));
    }
    return kChevronWidth + kPadding;
}

int BarButtonView::backTitleLeft() const {
    if (m_style.backButtonBackgroundImage.isNull()) {
        // Without an image, the title starts after the chevron: 13 + 8 + 4 = 25 points.
        return kChevronWidth + kPadding + 4;
    }
    return m_style.backButtonBackgroundCapInsets.left();
}

QSize BarButtonView::sizeHint() const {
    const QFontMetrics metrics(titleFont());
    const QString title = displayedTitle();
    const int titleWidth = title.isEmpty() ? 0 : metrics.horizontalAdvance(title);
    if (m_isBack) {
        const int indicator = backIndicatorWidth();
        // For example, an indicator of 21 and a 50-point title give max(21, 25 + 50 + 8) = 83.
        const int width =
            title.isEmpty() ? indicator : std::max(indicator, backTitleLeft() + titleWidth + kPadding);
        return {width, kHeight};
    }
    if (m_item && !m_item->image().isNull()) {
        // An image 30 points wide gives a 46×44 button.
        return {static_cast<int>(std::ceil(pointSize(m_item->image()).width())) + 2 * kPadding, kHeight};
    }
    return {titleWidth + 2 * kPadding, kHeight};
}

void BarButtonView::drawBackIndicator(QPainter& painter) const {
    const QImage& image = m_style.backButtonBackgroundImage;
    if (image.isNull()) {
        QPainterPath chevron;
        const qreal middle = height() / 2.0;
        // The chevron is 10 points wide and 20 tall, with its apex at x = 9, centred vertically.
        chevron.moveTo(kPadding + 11, middle - 10);
        chevron.lineTo(kPadding + 1, middle);
        chevron.lineTo(kPadding + 11, middle + 10);
        painter.setPen(QPen(contentColor(), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(chevron);
        return;
    }
    // The cap on the left holds the chevron; the rest of the picture stretches under the title.
    const QSizeF size = pointSize(image);
    const qreal top = (height() - size.height()) / 2.0;
    const qreal scale = image.devicePixelRatio();
    const int capLeft =
        std::min<int>(m_style.backButtonBackgroundCapInsets.left(), static_cast<int>(size.width()));
    // Source rectangles are in device pixels, so point offsets are multiplied by the ratio.
    painter.drawImage(QRectF(0, top, capLeft, size.height()), image,
                      QRectF(0, 0, capLeft * scale, image.height()));
    // The stretched part is drawn only when both the view and the image extend past the cap.
    if (width() > capLeft && size.width() > capLeft) {
        painter.drawImage(QRectF(capLeft, top, width() - capLeft, size.height()), image,
                          QRectF(capLeft * scale, 0, image.width() - capLeft * scale, image.height()));
    }
}

void BarButtonView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Disabled takes precedence over pressed, so a disabled button never shows the pressed
    // opacity.
    if (!isEnabled()) {
        painter.setOpacity(kDisabledOpacity);
    } else if (isDown()) {
        painter.setOpacity(kPressedOpacity);
    }
    if (m_isBack) {
        drawBackIndicator(painter);
        painter.setPen(contentColor());
        painter.setFont(titleFont());
        // The title starts at `backTitleLeft`, the same offset `sizeHint` measured.
        painter.drawText(rect().adjusted(backTitleLeft(), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
        return;
    }
    if (m_item && !m_item->image().isNull()) {
        const QSizeF size = pointSize(m_item->image());
        const QRectF target((width() - size.width()) / 2.0, (height() - size.height()) / 2.0, size.width(),
                            size.height());
        painter.drawImage(target, m_item->image());
        return;
    }
    painter.setPen(contentColor());
    painter.setFont(titleFont());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

} // namespace kit
