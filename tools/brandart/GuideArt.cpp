/*
 * Paints square guide pictures GuideArt::kPoints points on a side. Each public function opens a
 * Canvas, draws the shared backdrop, adds its own scene from the helpers below, and returns the
 * image from finish(). map and notification draw a phone first and paint into the screen rectangle
 * it returns; cards draws two turned cards and, if asked, a wallet badge. Helpers paint in points
 * once Canvas has scaled the painter, and fill shapes with no pen; any helper that sets a pen
 * resets it or restores the painter afterwards.
 */
#include "GuideArt.h"

#include "BrandColours.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kPhoneBody(0x0B, 0x1C, 0x25);
const QColor kPhoneEdge(0x5E, 0x80, 0x8F);
const QColor kScreen(0x16, 0x33, 0x40);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kInk(0x1D, 0x2B, 0x33);
const QColor kMuted(0x6B, 0x7C, 0x85);

/// A transparent picture of `GuideArt::kPoints` points square at `scale`, painted in points.
struct Canvas {
    QImage image;
    // Declared after the image, so the painter is destroyed first and ends on an image that still
    // exists.
    QPainter painter;

    explicit Canvas(qreal scale)
        : image(QSize(GuideArt::kPoints, GuideArt::kPoints) * scale, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::transparent);
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // Scaling once here lets every helper use point coordinates at any scale.
        painter.scale(scale, scale);
        // With no pen, every shape is filled without an outline unless a helper sets one.
        painter.setPen(Qt::NoPen);
    }
    // Ends the painter so all painting reaches the image before it is returned.
    QImage finish() {
        painter.end();
        return image;
    }
};

QFont font(const QString& family, qreal pixels, QFont::Weight weight) {
    QFont result(family);
    // Pixel size is rounded, so the 9.5 asked for the notification body becomes 10.
    result.setPixelSize(qRound(pixels));
    result.setWeight(weight);
    return result;
}

/// The soft disc every picture stands on.
void backdrop(QPainter& painter) {
    painter.setBrush(BrandColours::withAlpha(BrandColours::primary(), 0.12));
    // Both discs are centred on (100, 100): 14 + 172 / 2 and 34 + 132 / 2.
    painter.drawEllipse(QRectF(14, 14, 172, 172));
    painter.setBrush(BrandColours::withAlpha(BrandColours::primary(), 0.10));
    painter.drawEllipse(QRectF(34, 34, 132, 132));
}

/// A phone standing in the middle; returns its screen.
QRectF phone(QPainter& painter) {
    // The body spans x 58 to 142. A rim 2 points larger is drawn under it, and the screen is inset
    // 6 at the sides and 16 at top and bottom, giving (64, 38, 72, 128).
    const QRectF body(58, 22, 84, 160);
    painter.setBrush(kPhoneEdge);
    painter.drawRoundedRect(body.adjusted(-2, -2, 2, 2), 16, 16);
    painter.setBrush(kPhoneBody);
    painter.drawRoundedRect(body, 14, 14);
    const QRectF screen = body.adjusted(6, 16, -6, -16);
    painter.setBrush(kScreen);
    painter.drawRoundedRect(screen, 4, 4);
    painter.setBrush(kPhoneEdge);
    painter.drawRoundedRect(QRectF(body.center().x() - 10, body.top() + 7, 20, 3), 1.5, 1.5);
    painter.drawEllipse(QPointF(body.center().x(), body.bottom() - 8), 3.5, 3.5);
    return screen;
}

/// A text pill centred on `centre`, as wide as its text.
void pill(QPainter& painter, const QString& text, const QFont& textFont, QPointF centre, const QColor& fill,
          const QColor& ink) {
    const QFontMetricsF metrics(textFont);
    // Eight points of padding on each side of the text; 18 high with a corner radius of 9 gives
    // fully rounded ends.
    const qreal width = metrics.horizontalAdvance(text) + 16;
    const QRectF box(centre.x() - width / 2, centre.y() - 9, width, 18);
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 9, 9);
    painter.setPen(ink);
    painter.setFont(textFont);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.setPen(Qt::NoPen);
}

void mapScreen(QPainter& painter, const QRectF& screen) {
    // save and restore keep the clip and pens set here from leaking into later drawing.
    painter.save();
    painter.setClipRect(screen);
    painter.fillRect(screen, QColor(0x1E, 0x42, 0x52));
    // Blocks between the streets.
    painter.setBrush(QColor(0x27, 0x52, 0x63));
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Six rows of three 18 x 15 blocks, columns 25 apart and odd rows shifted 6 right.
            // Blocks running past the screen are cut by the clip; in a 72-wide screen the last
            // block of an odd row spans 60 to 78.
            const qreal x = screen.left() + 4 + column * 25 + (row % 2) * 6;
            const qreal y = screen.top() + 4 + row * 22;
            painter.drawRoundedRect(QRectF(x, y, 18, 15), 2, 2);
        }
    }
    // A park and the river.
    painter.setBrush(QColor(0x2F, 0x6B, 0x5A));
    painter.drawRoundedRect(QRectF(screen.left() + 38, screen.top() + 70, 30, 22), 4, 4);
    QPainterPath river;
    // The river starts and ends 4 points outside the screen, so its round caps are clipped off.
    river.moveTo(screen.left() - 4, screen.bottom() - 22);
    river.cubicTo(screen.left() + 24, screen.bottom() - 34, screen.left() + 44, screen.bottom() - 4,
                  screen.right() + 4, screen.bottom() - 18);
    painter.setPen(QPen(QColor(0x2A, 0x7F, 0xA6), 6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(river);
    // The route to the pickup.
    painter.setPen(QPen(BrandColours::amber(), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath route;
    route.moveTo(screen.left() + 10, screen.bottom() - 44);
    route.lineTo(screen.left() + 30, screen.bottom() - 62);
    // The route ends where map() sets the pin's tip, 6 below the screen centre.
    route.lineTo(screen.center().x(), screen.center().y() + 6);
    painter.drawPath(route);
    painter.setPen(Qt::NoPen);
    painter.restore();
}

void pin(QPainter& painter, QPointF tip) {
    painter.setBrush(BrandColours::withAlpha(Qt::black, 0.35));
    // The shadow ellipse sits one point under the tip.
    painter.drawEllipse(QPointF(tip.x(), tip.y() + 1), 11, 4);
    QPainterPath shape;
    const qreal radius = 19;
    // The head's centre lies 34 above the tip. The outline rises from the tip to the head's left,
    // arcs clockwise over the top from 180 to 0 degrees, and falls back to the tip.
    const QPointF centre(tip.x(), tip.y() - 34);
    shape.moveTo(tip);
    shape.cubicTo(tip.x() - 6, tip.y() - 12, centre.x() - radius, centre.y() + 12, centre.x() - radius,
                  centre.y());
    shape.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 180, -180);
    shape.cubicTo(centre.x() + radius, centre.y() + 12, tip.x() + 6, tip.y() - 12, tip.x(), tip.y());
    painter.setBrush(BrandColours::primary());
    painter.drawPath(shape);
    painter.setBrush(kWhite);
    painter.drawEllipse(centre, 7.5, 7.5);
}

void lockScreen(QPainter& painter, const QRectF& screen, const QString& family) {
    // The gradient runs top to bottom over the screen; the clock string sits in a 26-high band 10
    // below the top.
    QLinearGradient glow(screen.topLeft(), screen.bottomLeft());
    glow.setColorAt(0, QColor(0x1B, 0x3D, 0x4D));
    glow.setColorAt(1, QColor(0x0F, 0x26, 0x31));
    painter.setBrush(glow);
    painter.drawRoundedRect(screen, 4, 4);
    painter.setPen(BrandColours::withAlpha(kWhite, 0.9));
    painter.setFont(font(family, 22, QFont::Light));
    painter.drawText(QRectF(screen.left(), screen.top() + 10, screen.width(), 26), Qt::AlignCenter,
                     QStringLiteral("9:41"));
    painter.setPen(Qt::NoPen);
}

/// The application's icon: a rounded square in the brand's blue with a taxi roof sign.
void appIcon(QPainter& painter, const QRectF& box) {
    painter.setBrush(BrandColours::primary());
    painter.drawRoundedRect(box, 5, 5);
    painter.setBrush(kWhite);
    const QPointF c = box.center();
    // A wide lower block, 14 x 6, with a narrower block, 9 x 5, on top; the two dots are 4 either
    // side of centre.
    painter.drawRoundedRect(QRectF(c.x() - 7, c.y() - 1, 14, 6), 2, 2);
    painter.drawRoundedRect(QRectF(c.x() - 4.5, c.y() - 5, 9, 5), 1.5, 1.5);
    painter.setBrush(BrandColours::primary());
    painter.drawEllipse(QPointF(c.x() - 4, c.y() + 2), 1.3, 1.3);
    painter.drawEllipse(QPointF(c.x() + 4, c.y() + 2), 1.3, 1.3);
}

void bell(QPainter& painter, QPointF centre) {
    painter.setBrush(BrandColours::amber());
    painter.drawEllipse(centre, 15, 15);
    painter.setBrush(kWhite);
    QPainterPath dome;
    dome.moveTo(centre.x() - 7, centre.y() + 4);
    // Two curves climb from 7 left of centre to a top 8 above it and come down 7 to the right; the
    // closed shape and a small disc 6 below centre form the bell.
    dome.cubicTo(centre.x() - 6, centre.y() - 1, centre.x() - 6, centre.y() - 8, centre.x(), centre.y() - 8);
    dome.cubicTo(centre.x() + 6, centre.y() - 8, centre.x() + 6, centre.y() - 1, centre.x() + 7,
                 centre.y() + 4);
    dome.closeSubpath();
    painter.drawPath(dome);
    painter.drawEllipse(QPointF(centre.x(), centre.y() + 6), 2.5, 2.5);
}

/// One payment card, drawn around its own centre and turned by `degrees`.
void card(QPainter& painter, QPointF centre, qreal degrees, const QColor& fill, const QColor& stripe) {
    painter.save();
    // Translating before rotating turns the card about its own centre; restore undoes both for the
    // next card.
    painter.translate(centre);
    painter.rotate(degrees);
    const QRectF body(-56, -35, 112, 70);
    painter.setBrush(BrandColours::withAlpha(Qt::black, 0.25));
    // The shadow is the body shifted (2, 4), drawn first so the card covers it.
    painter.drawRoundedRect(body.translated(2, 4), 8, 8);
    painter.setBrush(fill);
    painter.drawRoundedRect(body, 8, 8);
    painter.setBrush(stripe);
    painter.drawRect(QRectF(body.left(), body.top() + 12, body.width(), 12));
    painter.setBrush(BrandColours::amber());
    painter.drawRoundedRect(QRectF(body.left() + 12, body.top() + 32, 16, 12), 2, 2);
    painter.setBrush(BrandColours::withAlpha(kWhite, 0.85));
    for (int group = 0; group < 4; ++group) {
        for (int dot = 0; dot < 4; ++dot) {
            painter.drawEllipse(QPointF(body.left() + 14 + group * 23 + dot * 4.5, body.bottom() - 12), 1.5,
                                1.5);
        }
    }
    painter.setBrush(BrandColours::withAlpha(kWhite, 0.7));
    // Two discs 9 apart with different opacity overlap.
    painter.drawEllipse(QPointF(body.right() - 22, body.top() + 38), 7, 7);
    painter.setBrush(BrandColours::withAlpha(kWhite, 0.45));
    painter.drawEllipse(QPointF(body.right() - 13, body.top() + 38), 7, 7);
    painter.restore();
}

/// The online-wallet badge: a round seal with a wallet.
void walletBadge(QPainter& painter, QPointF centre) {
    painter.setBrush(kWhite);
    // The white disc shows as a 3-point ring around the blue one, 22 against 19.
    painter.drawEllipse(centre, 22, 22);
    painter.setBrush(BrandColours::primary());
    painter.drawEllipse(centre, 19, 19);
    painter.setBrush(kWhite);
    painter.drawRoundedRect(QRectF(centre.x() - 10, centre.y() - 7, 20, 14), 3, 3);
    painter.setBrush(BrandColours::primary());
    painter.drawRoundedRect(QRectF(centre.x() + 2, centre.y() - 3, 9, 6), 2, 2);
    painter.setBrush(kWhite);
    painter.drawEllipse(QPointF(centre.x() + 6, centre.y()), 1.4, 1.4);
}

} // namespace

QImage GuideArt::map(const Texts& texts, const QString& fontFamily, qreal scale) {
    Canvas canvas(scale);
    QPainter& painter = canvas.painter;
    backdrop(painter);
    const QRectF screen = phone(painter);
    mapScreen(painter, screen);
    // The tip meets the end of the route drawn by mapScreen.
    pin(painter, QPointF(screen.center().x(), screen.center().y() + 6));
    pill(painter, texts.pickupHere, font(fontFamily, 9, QFont::Bold),
         QPointF(screen.center().x(), screen.bottom() - 12), kWhite, kInk);
    return canvas.finish();
}

QImage GuideArt::notification(const Texts& texts, const QString& fontFamily, qreal scale) {
    Canvas canvas(scale);
    QPainter& painter = canvas.painter;
    backdrop(painter);
    const QRectF screen = phone(painter);
    lockScreen(painter, screen, fontFamily);
    // The notification, wider than the phone, laid across its screen.
    const QRectF bubble(24, 78, 152, 50);
    painter.setBrush(BrandColours::withAlpha(Qt::black, 0.3));
    painter.drawRoundedRect(bubble.translated(0, 3), 10, 10);
    painter.setBrush(kWhite);
    painter.drawRoundedRect(bubble, 10, 10);
    // A 28-point icon set 11 down in the 50-high bubble leaves 11 above and below.
    appIcon(painter, QRectF(bubble.left() + 9, bubble.top() + 11, 28, 28));
    // Text begins 44 in and is 152 - 50 = 102 wide.
    const QRectF words(bubble.left() + 44, bubble.top() + 8, bubble.width() - 50, bubble.height() - 16);
    const QFont title = font(fontFamily, 11, QFont::Bold);
    const QFont body = font(fontFamily, 9.5, QFont::Normal);
    painter.setPen(kInk);
    painter.setFont(title);
    painter.drawText(QRectF(words.left(), words.top(), words.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(title).elidedText(texts.carArrivedTitle, Qt::ElideRight, words.width()));
    painter.setPen(kMuted);
    painter.setFont(body);
    painter.drawText(QRectF(words.left(), words.top() + 17, words.width(), 16),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(body).elidedText(texts.carArrivedBody, Qt::ElideRight, words.width()));
    painter.setPen(Qt::NoPen);
    // A second, older notification behind, and the bell.
    painter.setBrush(BrandColours::withAlpha(kWhite, 0.35));
    painter.drawRoundedRect(QRectF(34, 134, 132, 20), 8, 8);
    bell(painter, QPointF(156, 64));
    return canvas.finish();
}

QImage GuideArt::cards(bool withWalletBadge, const QString&, qreal scale) {
    Canvas canvas(scale);
    QPainter& painter = canvas.painter;
    backdrop(painter);
    // The first card, turned -12 degrees, is drawn first so the second, turned 6, lies over it.
    card(painter, QPointF(92, 88), -12, BrandColours::accent(), QColor(0x1E, 0x35, 0x40));
    card(painter, QPointF(108, 112), 6, BrandColours::primary(), QColor(0x2A, 0x9B, 0xC4));
    if (withWalletBadge) {
        // The badge is painted last, over the lower right of the cards.
        walletBadge(painter, QPointF(160, 150));
    }
    return canvas.finish();
}
