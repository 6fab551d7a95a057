/*
 * Draws a fixed-height bar with a background, a bottom shadow and a centred, elided title, and
 * owns the button widgets built from a top navigation item and the item beneath it. setItems
 * subscribes to both items' changed signal, so any change to either runs rebuild. rebuild drops
 * the old button views, creates a left button (or else a back button) and a right button, lays
 * them out and repaints. The style setters write into the bar's own copy of the shared
 * appearance's style. The title area is worked out at paint time from wherever the buttons
 * currently sit.
 */
#include "kit/ui/NavigationBar.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationItem.h"

#include <QPainter>

namespace kit {

namespace {

constexpr int kSideMargin = 4;
constexpr int kTitleGap = 6;
const QColor kHairlineColour(0, 0, 0, 77);

const QString& defaultBackTitle() {
    static const QString title = QStringLiteral("Back");
    return title;
}

} // namespace

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent), m_style(Appearance::sharedAppearance().navigationBar) {
    setObjectName(QStringLiteral("navigationBar"));
    setFixedHeight(kHeight);
}

void NavigationBar::setBarTintColor(const QColor& colour) {
    m_style.barTintColor = colour;
    update();
}

void NavigationBar::setTintColor(const QColor& colour) {
    m_style.tintColor = colour;
    // Buttons take the tint colour only when they are constructed, so they must be recreated; the
    // other setters only need a repaint.
    rebuild();
}

void NavigationBar::setTitleFont(const QFont& font) {
    m_style.titleFont = font;
    update();
}

void NavigationBar::setTitleColor(const QColor& colour) {
    m_style.titleColor = colour;
    update();
}

void NavigationBar::setBackgroundImage(const QImage& image) {
    m_style.backgroundImage = image;
    update();
}

void NavigationBar::setShadowImage(const std::optional<QImage>& image) {
    m_style.shadowImage = image;
    update();
}

void NavigationBar::setItems(NavigationItem* topItem, NavigationItem* backItem) {
    // Both previous items are disconnected first so that a replaced item stops rebuilding this
    // bar; a QPointer whose item was deleted yields null and is skipped.
    for (NavigationItem* old : {m_topItem.data(), m_backItem.data()}) {
        if (old) {
            disconnect(old, &NavigationItem::changed, this, &NavigationBar::rebuild);
        }
    }
    m_topItem = topItem;
    m_backItem = backItem;
    for (NavigationItem* item : {topItem, backItem}) {
        if (item) {
            // UniqueConnection keeps a single connection when topItem and backItem are the same
            // object, so one change rebuilds only once.
            connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild, Qt::UniqueConnection);
        }
    }
    rebuild();
}

QString NavigationBar::title() const {
    return m_topItem ? m_topItem->title() : QString();
}

BarButtonView* NavigationBar::leftButton() const {
    return m_left;
}

BarButtonView* NavigationBar::rightButton() const {
    return m_right;
}

BarButtonView* NavigationBar::backButton() const {
    return m_back;
}

QString NavigationBar::backTitle() const {
    if (!m_backItem) {
        return {};
    }
    // The title comes from the item below: its back bar button item's title if it has one, else
    // its own title, else "Back". For example, an item titled "Inbox" with no back item gives
    // "Inbox".
    if (const auto back = m_backItem->backBarButtonItem()) {
        return back->title();
    }
    return m_backItem->title().isEmpty() ? defaultBackTitle() : m_backItem->title();
}

void NavigationBar::rebuild() {
    // deleteLater rather than delete: a back-button click emits backButtonClicked, the controller
    // pops, and that reaches rebuild while m_back is still inside its clicked emission. hide()
    // removes it from view at once.
    for (QPointer<BarButtonView>* button : {&m_left, &m_right, &m_back}) {
        if (*button) {
            (*button)->hide();
            (*button)->deleteLater();
        }
        *button = nullptr;
    }
    if (m_topItem) {
        if (auto left = m_topItem->leftBarButtonItem()) {
            m_left = new BarButtonView(left, m_style.tintColor, this);
        } else if (m_backItem) {
            m_back = new BarButtonView(backTitle(), m_style.tintColor, this);
            connect(m_back, &QAbstractButton::clicked, this, &NavigationBar::backButtonClicked);
        }
        if (auto right = m_topItem->rightBarButtonItem()) {
            m_right = new BarButtonView(right, m_style.tintColor, this);
        }
    }
    // Buttons are positioned before being shown so they never appear at the origin.
    layoutButtons();
    for (BarButtonView* button : {m_left.data(), m_right.data(), m_back.data()}) {
        if (button) {
            button->show();
        }
    }
    update();
}

void NavigationBar::layoutButtons() {
    // The back button occupies the left slot whenever there is no left button.
    if (BarButtonView* left = m_left ? m_left.data() : m_back.data()) {
        left->setGeometry(QRect(QPoint(kSideMargin, kStatusBarInset), left->sizeHint()));
    }
    if (m_right) {
        const QSize size = m_right->sizeHint();
        // Right-aligned with the same margin: on a 320-wide bar a 60-wide button starts at 320 − 4
        // − 60 = 256.
        m_right->setGeometry(QRect(QPoint(width() - kSideMargin - size.width(), kStatusBarInset), size));
    }
}

void NavigationBar::resizeEvent(QResizeEvent*) {
    layoutButtons();
}

QRect NavigationBar::titleRect() const {
    // Centred on the bar, narrowed evenly so that it clears the buttons on both sides.
    int inset = kSideMargin;
    for (BarButtonView* button : {m_left.data(), m_back.data()}) {
        if (button) {
            // The inset is the distance the title must keep from either edge. A left button at x 4
            // and width 50 has right() 53, giving 53 + 1 + 6 = 60.
            inset = std::max(inset, button->geometry().right() + 1 + kTitleGap);
        }
    }
    if (m_right) {
        // A right button starting at 256 on a 320-wide bar gives 320 − 256 + 6 = 70. Together with
        // the left example, the inset becomes 70 and the title is 180 wide.
        inset = std::max(inset, width() - m_right->geometry().left() + kTitleGap);
    }
    // On a bar too narrow for both insets, the width is clamped to 0 rather than going negative.
    return QRect(inset, kStatusBarInset, std::max(0, width() - 2 * inset), kContentHeight);
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect bar(0, 0, width(), kHeight);
    // An image must be non-null with a non-empty size to replace the plain tint fill.
    if (!m_style.backgroundImage.isNull() && !m_style.backgroundImage.size().isEmpty()) {
        painter.drawImage(bar, m_style.backgroundImage);
    } else {
        painter.fillRect(bar, m_style.barTintColor);
    }
    // No shadow image set means a default half-point hairline. A set but null image means no
    // shadow at all. Any other image is stretched across the full width.
    if (!m_style.shadowImage) {
        painter.fillRect(QRectF(0, kHeight - 0.5, width(), 0.5), kHairlineColour);
    } else if (!m_style.shadowImage->isNull()) {
        const QImage& shadow = *m_style.shadowImage;
        // The image's logical height: a 2-pixel image at ratio 2 covers 1 point above the bar's
        // bottom.
        const qreal height = shadow.height() / shadow.devicePixelRatio();
        painter.drawImage(QRectF(0, kHeight - height, width(), height), shadow);
    }
    const QRect titleArea = titleRect();
    painter.setFont(m_style.titleFont);
    painter.setPen(m_style.titleColor);
    const QString text =
        QFontMetrics(m_style.titleFont).elidedText(title(), Qt::ElideRight, titleArea.width());
    painter.drawText(titleArea, Qt::AlignCenter, text);
}

} // namespace kit
