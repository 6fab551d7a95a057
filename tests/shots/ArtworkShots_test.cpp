// Draws the artwork catalogue on contact sheets, one per family of drawings, and, when
// ORV_SHOTS_DIR is set, writes each as "artwork-<family>.png" at scale 2: every image at its own
// size and enlarged (three times, or up to 96 points), on a light tile, a dark tile and a
// checkerboard (which shows what is transparent), with its name underneath. The card processors' card
// pictures and hint views have a sheet of their own, "artwork-card-processors".
#include "artwork/icons/ORVArrowInCircleImage.h"
#include "artwork/icons/ORVBookingAnimation.h"
#include "artwork/icons/ORVCarOnMap.h"
#include "artwork/icons/ORVLargeOrderStatusIcon.h"
#include "artwork/icons/ORVSearchCarImage.h"
#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"
#include "kit/services/payments/BraintreeCardArt.h"
#include "kit/services/payments/BraintreeCardTypes.h"
#include "payments/ORVBraintreeCardBrandView.h"
#include "payments/ORVBrantreeCardCVCView.h"
#include "payments/ORVStripeCardBrandView.h"
#include "payments/ORVStripeCardCVCView.h"
#include "payments/ORVStripeCardImages.h"
#include "shell/ORVBaseLibraryImplementation.h"
#include "support/ArtworkCatalogue.h"
#include "support/Shots.h"

#include "kit/ui/DeviceProfile.h"

#include <QJsonObject>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Device pixel ratio of every sheet and of the nominal renderings placed on it.
constexpr qreal kSheetScale = 2;
// Large images get less than three times: the enlargement is min(3, 96 / longest side), so a
// 20-point icon is drawn at 60 points and a 50-point card at 96.
constexpr qreal kMagnification = 3;
constexpr qreal kLargestEnlargement = 96; // points: large images are enlarged less
constexpr qreal kMargin = 10;
constexpr qreal kLabelHeight = 20;
// Cells per sheet row; each cell holds three tiles side by side, with the label beneath them.
constexpr int kColumns = 2;
const QColor kLightTile(0xF4, 0xF4, 0xF4);
const QColor kDarkTile(0x1E, 0x1E, 0x1E);
const QColor kLabelBackground(Qt::white);
constexpr qreal kCheckerSquare = 4; // points
const QColor kCheckerLight(0xFF, 0xFF, 0xFF);
const QColor kCheckerDark(0xC8, 0xC8, 0xC8);

// The brand colours of this build, as its brand object gives them; a light brand on request.
class ShotBrand : public ORVBaseLibraryImplementation {
public:
    explicit ShotBrand(bool lightApp = false) : m_lightApp(lightApp) {}

    QColor readableAgainstBackgroundColor() const override { return Qt::white; }
    QColor titleBarTextColor() const override { return Qt::white; }
    QColor titleBarActionColor() const override { return Qt::white; }
    QColor titleBarColor() const override { return Qt::black; }
    QColor primaryButtonColor() const override { return QColor(QStringLiteral("#44C8F5")); }
    QColor primaryButtonColorHighlighted() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor primaryButtonTextColor() const override { return Qt::white; }
    QColor flapperColor() const override { return QColor(QStringLiteral("#44C8F5")); }
    QColor primaryIconColor() const override { return QColor(QStringLiteral("#44C8F5")); }
    QColor primaryIconColorDark() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor primaryIconColorDarkHighlighted() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor primaryButtonColorDark() const override { return QColor(QStringLiteral("#39AAD0")); }
    QColor menuLoginTextColor() const override { return Qt::white; }
    QColor menuLoginBorderColor() const override { return Qt::white; }
    QColor menuLoggedInTextColor() const override { return Qt::white; }
    QColor menuLoggedInBackgroundColor() const override { return Qt::black; }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return m_lightApp; }

private:
    bool m_lightApp;
};

const QString kBuildBrand = QStringLiteral("brisvane");

// Resets the client configuration with a dictionary holding only the Brand key.
void configureBrand(const QString& brand) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(QJsonObject{{"Brand", brand}});
}

/// One picture on a sheet: its label and the call that draws it.
struct SheetRow {
    QString name;
    std::function<QImage()> make;
};

/// A hint view at 32 x 20 points as it draws itself, at the current device scale.
QImage hintView(QWidget& view) {
    // The view is sized here because it has no parent to lay it out.
    view.resize(32, 20);
    return view.grab().toImage();
}

/// The card processors' card pictures and hint views.
QList<SheetRow> paymentEntries() {
    QList<SheetRow> all;
    // Labels are looked up by kind, so this list must follow the card type values in order up to
    // the last one the loop reaches; kind 0 gives the label "BraintreeCardArt 0 generic".
    const char* kinds[] = {
        "generic", "American Express", "Diners Club", "Discover", "MasterCard", "Visa",   "JCB",     "Laser",
        "Maestro", "UnionPay",         "Solo",        "Switch",   "UK Maestro", "PayPal", "Coinbase"};
    for (unsigned kind = 0; kind <= kit::BraintreeCardTypes::Coinbase; ++kind) {
        all.append({QStringLiteral("BraintreeCardArt %1 %2").arg(kind).arg(QLatin1String(kinds[kind])),
                    [kind] { return kit::BraintreeCardArt::image(kind, QSizeF(50, 33)); }});
    }
    // The two hints differ only in their first argument, which the labels call back and front.
    all.append({"BraintreeCardArt code on the back", [] {
                    return kit::BraintreeCardArt::codeHint(false, QSizeF(50, 33), QColor(0x44, 0xc8, 0xf5));
                }});
    all.append({"BraintreeCardArt code on the front", [] {
                    return kit::BraintreeCardArt::codeHint(true, QSizeF(50, 33), QColor(0x44, 0xc8, 0xf5));
                }});
    for (const char* name : {"stp_card_visa", "stp_card_mastercard", "stp_card_amex", "stp_card_discover",
                             "stp_card_jcb", "stp_card_diners", "stp_card_placeholder",
                             "stp_card_placeholder_template", "stp_card_cvc", "stp_card_cvc_amex"}) {
        // The captured pointer is to a string literal, which lives for the whole run.
        all.append({QLatin1String(name), [name] { return ORVStripeCardImage(QLatin1String(name)); }});
    }
    all.append({"BraintreeCardBrandView Visa highlighted", [] {
                    // Each view is made inside the call, so it draws at whatever scale
                    // renderedAtScale has just set.
                    ORVBraintreeCardBrandView view;
                    view.showBrand(ORVPaymentBrandVisa);
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    all.append({"BrantreeCardCVCView Amex highlighted", [] {
                    ORVBrantreeCardCVCView view;
                    view.showBrand(ORVPaymentBrandAmex, false);
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    all.append({"StripeCardBrandView highlighted", [] {
                    ORVStripeCardBrandView view;
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    all.append({"StripeCardCVCView Amex highlighted", [] {
                    ORVStripeCardCVCView view;
                    view.showBrand(ORVPaymentBrandAmex, false);
                    view.setHighlighted(true);
                    return hintView(view);
                }});
    return all;
}

// The image `make` gives at a device scale of `scale`.
QImage renderedAtScale(const std::function<QImage()>& make, qreal scale) {
    // The default profile with only its scale changed becomes current and stays current after the
    // call.
    kit::DeviceProfile profile = kit::DeviceProfile::defaultProfile();
    profile.scale = scale;
    kit::DeviceProfile::setCurrent(profile);
    return make();
}

// largeSize is the point size at which large is drawn: the nominal size times the magnification.
struct RenderedRow {
    QString name;
    QImage nominal;
    QImage large;
    QSizeF largeSize;
};

// The large copy is drawn again at the higher scale instead of stretching the nominal bitmap, so
// it stays sharp.
RenderedRow render(const SheetRow& row) {
    RenderedRow rendered{row.name, renderedAtScale(row.make, kSheetScale), {}, {}};
    const QSizeF size = rendered.nominal.deviceIndependentSize();
    const qreal longest = std::max(size.width(), size.height());
    // For a 20 × 12 point image the longest side is 20 and the magnification min(3, 4.8) = 3; an
    // empty image has longest side 0 and keeps magnification 1, avoiding a division by zero.
    const qreal magnification = longest > 0 ? std::min(kMagnification, kLargestEnlargement / longest) : 1;
    rendered.large = renderedAtScale(row.make, kSheetScale * magnification);
    rendered.largeSize = size * magnification;
    return rendered;
}

enum class Tile { Light, Dark, Checkerboard };

void paintTile(QPainter& painter, const QRectF& area, Tile tile) {
    // Light and dark tiles are plain fills; only the checkerboard is drawn square by square.
    if (tile != Tile::Checkerboard) {
        painter.fillRect(area, tile == Tile::Light ? kLightTile : kDarkTile);
        return;
    }
    painter.save();
    // The clip keeps the last row and column of squares from spilling past the tile when its size
    // is not a multiple of the square.
    painter.setClipRect(area);
    for (qreal y = area.top(); y < area.bottom(); y += kCheckerSquare) {
        for (qreal x = area.left(); x < area.right(); x += kCheckerSquare) {
            // A square's colour comes from the parity of its column plus its row, so the top-left
            // square is light and its right-hand neighbour dark.
            const bool even = (static_cast<int>((x - area.left()) / kCheckerSquare) +
                               static_cast<int>((y - area.top()) / kCheckerSquare)) %
                                  2 ==
                              0;
            painter.fillRect(QRectF(x, y, kCheckerSquare, kCheckerSquare),
                             even ? kCheckerLight : kCheckerDark);
        }
    }
    painter.restore();
}

QImage contactSheet(const QList<SheetRow>& rows) {
    QList<RenderedRow> rendered;
    qreal tileWidth = 0;
    qreal tileHeight = 0;
    // Everything is rendered first so that every cell can share the largest tile found.
    for (const SheetRow& row : rows) {
        rendered.append(render(row));
        const QSizeF nominal = rendered.last().nominal.deviceIndependentSize();
        const QSizeF large = rendered.last().largeSize;
        // Margins sit left of, between and right of the two images: a 20-point image and its
        // 60-point copy need 3 × 10 + 20 + 60 = 110 points of width and 2 × 10 + 60 = 80 of
        // height.
        tileWidth = std::max(tileWidth, 3 * kMargin + nominal.width() + large.width());
        tileHeight = std::max(tileHeight, 2 * kMargin + std::max(nominal.height(), large.height()));
    }
    constexpr Tile kTiles[] = {Tile::Light, Tile::Dark, Tile::Checkerboard};
    const QSizeF cell(std::size(kTiles) * tileWidth, tileHeight + kLabelHeight);
    // Rounds up, so five pictures over two columns make three sheet rows.
    const int sheetRows = static_cast<int>((rendered.size() + kColumns - 1) / kColumns);
    // The size is in points times kSheetScale pixels; with the ratio set below, the painter works
    // in points.
    QImage sheet((QSizeF(cell.width() * kColumns, cell.height() * sheetRows) * kSheetScale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(kSheetScale);
    sheet.fill(kLabelBackground);
    QPainter painter(&sheet);
    painter.setFont(ORVBaseLibraryImplementation::latoFont(QFont::Normal, 10));
    painter.setPen(Qt::black);
    for (qsizetype index = 0; index < rendered.size(); ++index) {
        const RenderedRow& row = rendered.at(index);
        const QPointF origin((index % kColumns) * cell.width(), (index / kColumns) * cell.height());
        const QSizeF nominal = row.nominal.deviceIndependentSize();
        for (std::size_t tile = 0; tile < std::size(kTiles); ++tile) {
            const QPointF corner = origin + QPointF(tile * tileWidth, 0);
            // One point less than the tile width leaves a thin strip of the white background
            // between tiles.
            paintTile(painter, QRectF(corner, QSizeF(tileWidth - 1, tileHeight)), kTiles[tile]);
            painter.drawImage(corner + QPointF(kMargin, kMargin), row.nominal);
            // Drawing into a rectangle of largeSize maps the large image, rendered at 2 ×
            // magnification, back onto its point size.
            painter.drawImage(QRectF(corner + QPointF(2 * kMargin + nominal.width(), kMargin), row.largeSize),
                              row.large);
        }
        // The label runs under all three tiles, inset 4 points at each side.
        painter.drawText(
            QRectF(origin.x() + 4, origin.y() + tileHeight + 1, cell.width() - 8, kLabelHeight - 2),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, row.name);
    }
    painter.end();
    return sheet;
}

// `make` under the configured brand `brand`, the build's brand restored afterwards.
std::function<QImage()> underBrand(const QString& brand, const std::function<QImage()>& make) {
    // Afterwards the build's brand is set, not whatever was configured before the call; render()
    // calls make twice, so the brand switches around both renderings.
    return [brand, make] {
        configureBrand(brand);
        QImage image = make();
        configureBrand(kBuildBrand);
        return image;
    };
}

// The pictures that change with the brand, each beside its other branches, and the car marker in
// the map's three colour schemes.
QList<SheetRow> branchRows(const QString& sheet) {
    // Only the "order" and "further" sheets get extra rows; any other name adds none.
    if (sheet == QLatin1String("order")) {
        const auto active = [] { return ORVLargeOrderStatusIcon::activeIcon(); };
        const auto arrow = [] { return ORVArrowInCircleImage::image(); };
        // Each call returns a drawing that captures its two colours by value, one per marker
        // scheme.
        const auto car = [](const QColor& carColor, const QColor& ballColor) {
            return
                [=] { return ORVCarOnMap::imageWithMaxSize(ORVCarOnMap::imageSize(), carColor, ballColor); };
        };
        return {{"LargeOrderStatusActive dunstave", underBrand("dunstave", active)},
                {"LargeOrderStatusActive brisvane", underBrand(kBuildBrand, active)},
                {"ArrowInCircle brisvane", underBrand(kBuildBrand, arrow)},
                {"ArrowInCircle gondrel", underBrand("gondrel", arrow)},
                {"CarOnMap yellow", car(QColor(71, 61, 20), QColor(241, 206, 75))},
                {"CarOnMap blue", car(Qt::white, QColor(26, 77, 130))},
                {"CarOnMap other", car(Qt::white, QColor(34, 34, 34))}};
    }
    if (sheet == QLatin1String("further")) {
        const auto searchCar = [] { return ORVSearchCarImage::image(); };
        return {{"SearchCarImage dunstave", underBrand("dunstave", searchCar)},
                {"SearchCarImage gondrel", underBrand("gondrel", searchCar)},
                {"SearchCarImage brisvane", underBrand(kBuildBrand, searchCar)}};
    }
    return {};
}

QList<SheetRow> catalogueRows(const QString& sheet) {
    QList<SheetRow> rows;
    for (const artworkcatalogue::Entry& entry : artworkcatalogue::entriesOnSheet(sheet)) {
        rows.append({entry.name, entry.make});
    }
    // Catalogue entries keep their catalogue order and the branch rows follow them.
    return rows + branchRows(sheet);
}

// One 240x240 frame of the booking animation, drawn into a caller's painter as the animation
// view does, at the sheet's scale.
QImage animationFrame(qreal progress, qreal side) {
    QImage image((QSizeF(side, side) * kSheetScale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kSheetScale);
    // The transparent fill lets the tile behind show through; the scale maps the animation's
    // 240-point canvas onto side points, 0.4 for a 96-point frame.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(side / 240, side / 240);
    ORVBookingAnimation::drawCanvas1WithProgress(progress, &painter);
    painter.end();
    return image;
}

// The animation's frames at 0, 0.1, ..., 1 in each of its three colours, on a light and a dark
// tile.
QImage animationSheet() {
    constexpr qreal kFrameSide = 96;
    constexpr int kFrames = 11;
    struct Scheme {
        QString label;
        QString brand;
        bool lightApp;
    };
    const QList<Scheme> schemes{{"grey 105 (dunstave)", "dunstave", false},
                                {"grey 168 (light brand)", kBuildBrand, true},
                                {"white", kBuildBrand, false}};
    const qreal rowHeight = kFrameSide + kLabelHeight;
    // Each scheme takes two rows, light then dark, so three schemes make six rows of 96 + 20
    // points under eleven 96-point frames.
    QImage sheet((QSizeF(kFrames * kFrameSide, 2 * schemes.size() * rowHeight) * kSheetScale).toSize(),
                 QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(kSheetScale);
    sheet.fill(kLabelBackground);
    QPainter painter(&sheet);
    painter.setFont(ORVBaseLibraryImplementation::latoFont(QFont::Normal, 10));
    painter.setPen(Qt::black);
    int row = 0;
    for (const Scheme& scheme : schemes) {
        // Brand and library delegate change before each scheme is drawn; both go back to the
        // build's defaults after the last scheme.
        configureBrand(scheme.brand);
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<ShotBrand>(scheme.lightApp));
        for (const QColor& tile : {kLightTile, kDarkTile}) {
            const qreal top = row * rowHeight;
            for (int index = 0; index < kFrames; ++index) {
                // index / 10.0 gives 0, 0.1, ..., 1.0 across the eleven frames.
                const qreal progress = index / 10.0;
                const QRectF cell(index * kFrameSide, top, kFrameSide - 1, kFrameSide);
                painter.fillRect(cell, tile);
                painter.drawImage(cell.topLeft(), animationFrame(progress, kFrameSide));
                painter.drawText(
                    QRectF(cell.left() + 2, top + kFrameSide, kFrameSide - 4, kLabelHeight),
                    Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("%1  p %2").arg(index == 0 ? scheme.label : QString()).arg(progress));
            }
            ++row;
        }
    }
    painter.end();
    configureBrand(kBuildBrand);
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<ShotBrand>());
    return sheet;
}

} // namespace

TEST(ArtworkShots, OneContactSheetPerFamily) {
    // Brand and delegate are set first because every sheet is drawn under them.
    configureBrand(kBuildBrand);
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<ShotBrand>());
    for (const QString& sheetName : artworkcatalogue::sheets()) {
        const QImage sheet = contactSheet(catalogueRows(sheetName));
        // A sheet name with no rows gives zero sheet rows and so a null image, which fails this
        // assertion with the name attached.
        ASSERT_FALSE(sheet.isNull()) << sheetName.toStdString();
        testsupport::saveShot(sheet, QStringLiteral("artwork-") + sheetName);
    }
    const QImage processors = contactSheet(paymentEntries());
    ASSERT_FALSE(processors.isNull());
    testsupport::saveShot(processors, QStringLiteral("artwork-card-processors"));
}

TEST(ArtworkShots, BookingAnimationFrames) {
    const QImage sheet = animationSheet();
    ASSERT_FALSE(sheet.isNull());
    testsupport::saveShot(sheet, QStringLiteral("artwork-animation"));
}
