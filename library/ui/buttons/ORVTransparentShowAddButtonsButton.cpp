/*
 * Draws the add-payment row. setup lets the title wrap onto several lines, aligns it left between
 * insets, and bakes a chevron and the cards picture into the normal-state background. That picture
 * is as wide as the screen rather than the button, and as high as the button at set-up. setTitle
 * builds the two-line white title on its own and can run at any time.
 */
#include "ui/buttons/ORVTransparentShowAddButtonsButton.h"

#include "artwork/payments/ORVAddCardsImage.h"
#include "core/ORVAppUtil.h"
#include "kit/ui/Font.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVDesignMetrics.h"

#include <QPainter>
#include <cmath>

namespace {

const QString kTitleFormat = QStringLiteral("%1\n%2");
// The left inset clears the cards picture, which reaches up to 65 points from the left edge; the
// right inset clears the chevron, which sits 23 to 28 points from the right edge.
const QMarginsF kTitleInsets(78, 1, 28, 0); // left, top, right, bottom

// The chevron, in points from the right edge and the middle of the height.
constexpr qreal kChevronBackX = 28;
constexpr qreal kChevronTipX = 23;
constexpr qreal kChevronTop = -5;
constexpr qreal kChevronTip = 0.5;
constexpr qreal kChevronBottom = 6;

// The payment-cards picture: asked for at this size, centred this far from the left edge.
const QSizeF kCardsSize(40, 24);
constexpr qreal kCardsCentreX = 45;

} // namespace

void ORVTransparentShowAddButtonsButton::initWithFrame(const QRect& frame) {
    setGeometry(frame);
    setup();
}

void ORVTransparentShowAddButtonsButton::awakeFromNib() {
    setup();
}

void ORVTransparentShowAddButtonsButton::setup() {
    setTitleNumberOfLines(0);
    setTitleAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTitleEdgeInsets(kTitleInsets);
    setBackgroundImage(createBackground(), Normal);
}

kit::Image ORVTransparentShowAddButtonsButton::createBackground() const {
    const auto s = static_cast<qreal>(ORVAppUtil::scale());
    const auto w = static_cast<qreal>(ORVAppUtil::screenWidth());
    const qreal h = ORVDesignMetrics::designSize(*this).height();
    return UIImage_OrvantaLibrary::imageDrawnInPixels(QSizeF(w, h), s, [&](QPainter& painter) {
        painter.setPen(QPen(Qt::white, s));
        // Each coordinate is cut down to a whole pixel.
        const auto whole = [](qreal value) { return std::trunc(value); };
        // On a screen 375 points wide at scale 2, with a 44-point row, the chevron's back is at x
        // 694 and its tip at x 704, running from y 34 through 45 to 56.
        const QPolygonF chevron({
            QPointF(whole(s * w - kChevronBackX * s), whole(s * h / 2 + kChevronTop * s)),
            QPointF(whole(s * w - kChevronTipX * s), whole(s * h / 2 + kChevronTip * s)),
            QPointF(whole(s * w - kChevronBackX * s), whole(s * h / 2 + kChevronBottom * s)),
        });
        painter.drawPolyline(chevron);
        const QImage cards = ORVAddCardsImage::imageWithMaxSize(kCardsSize);
        // Without a cards picture, only the chevron is drawn.
        if (!cards.isNull()) {
            const QSizeF size = cards.deviceIndependentSize();
            // Centred 45 points from the left edge and centred vertically: a 40x24 picture in a
            // 44-point row at scale 2 lands at x 50, y 20, sized 80x48 pixels.
            painter.drawImage(QRectF(s * (kCardsCentreX - size.width() / 2), (s * h - s * size.height()) / 2,
                                     s * size.width(), s * size.height()),
                              cards);
        }
    });
}

void ORVTransparentShowAddButtonsButton::setTitle(const QString& title, const QString& subtitle,
                                                  State state) {
    kit::TextAttributes whole;
    whole.font = kit::Font::boldSystemFontOfSize(kTitlePointSize);
    whole.foregroundColor = Qt::white;
    // The whole text starts out bold and white; the subtitle's range is then changed to the
    // regular font.
    kit::AttributedString text(kTitleFormat.arg(title, subtitle), whole);
    kit::TextAttributes subtitleAttributes;
    subtitleAttributes.font = kit::Font::systemFontOfSize(kTitlePointSize);
    subtitleAttributes.foregroundColor = Qt::white;
    // The subtitle starts after the title and the newline: with the title "Add", the title covers
    // 0 to 2 and the subtitle begins at 4.
    text.addAttributes(subtitleAttributes, static_cast<int>(title.size()) + 1,
                       static_cast<int>(subtitle.size()));
    setAttributedTitle(text, state);
}

void ORVTransparentShowAddButtonsButton::setupWithTeaserStyle(int, int) {}
