/*
 * Checks how Image picks a scaled variant from a bundle, when it reads and releases pixels, and
 * how tinting, resizable caps and ImageView content modes draw. bundleWithVariants writes a fresh
 * directory per call, with one PNG per scale named pin for scale 1 and pin@Nx otherwise. Each PNG
 * is filled with its own colour, so reading one pixel shows which file was used. Named images
 * report a point size of 20x10 whatever the chosen file. Their pixels are read lazily, and every
 * Image of the same file shares them.
 */
#include "kit/foundation/Bundle.h"
#include "kit/ui/controls/Image.h"
#include "kit/ui/controls/ImageView.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

using kit::Image;

namespace {

// Each variant is painted in its own colour, so the test can tell which one was chosen.
const QColor kVariantColor[] = {Qt::transparent, Qt::red, Qt::green, Qt::blue};

kit::Bundle bundleWithVariants(const QList<int>& scales) {
    // A static counter gives each call its own directory, so files from an earlier case never
    // appear as variants in a later one.
    static int bundles = 0;
    const QString root = QDir(testsupport::dataRoot()).filePath(QStringLiteral("images-%1").arg(++bundles));
    QDir().mkpath(root + QStringLiteral("/images"));
    for (int scale : scales) {
        // The pixel size is 20x10 times the scale, so every variant has the same 20x10 point size;
        // scales must be 1 to 3, because the colour table is indexed by scale.
        QImage picture(QSize(20, 10) * scale, QImage::Format_ARGB32);
        picture.fill(kVariantColor[scale]);
        const QString name = scale == 1 ? QStringLiteral("pin") : QStringLiteral("pin@%1x").arg(scale);
        EXPECT_TRUE(picture.save(QStringLiteral("%1/images/%2.png").arg(root, name)));
    }
    return kit::Bundle(root);
}

} // namespace

TEST(Image, PicksTheVariantOfTheDeviceScale) {
    struct Case {
        QList<int> available;
        qreal scale;
        int chosen; // 0: none
    };
    // An exact match wins. Otherwise the nearest larger scale is preferred, so 2 picks 3 from
    // {1,3} and 1 picks 2 from {2,3}, and only when no larger one exists is the largest smaller
    // taken, so 3 picks 2 from {1,2}. With no files the result is null.
    const Case cases[] = {
        {{1, 2, 3}, 2, 2}, {{1, 2, 3}, 3, 3}, {{1, 2}, 3, 2}, {{1, 3}, 2, 3},
        {{1}, 2, 1},       {{2, 3}, 1, 2},    {{}, 2, 0},
    };
    for (const Case& c : cases) {
        const Image image = Image::named(QStringLiteral("pin"), bundleWithVariants(c.available), c.scale);
        if (c.chosen == 0) {
            EXPECT_TRUE(image.isNull());
            continue;
        }
        ASSERT_FALSE(image.isNull()) << c.scale;
        EXPECT_EQ(image.scale(), c.chosen);
        EXPECT_EQ(image.size(), QSizeF(20, 10));
        EXPECT_EQ(image.bitmap().pixelColor(0, 0), kVariantColor[c.chosen]);
    }
}

TEST(Image, ABundlePictureIsReadWhenFirstDrawnAndThenKeptOnce) {
    const kit::Bundle bundle = bundleWithVariants({1, 2});
    const Image first = Image::named(QStringLiteral("pin"), bundle, 2);
    const Image second = Image::named(QStringLiteral("pin"), bundle, 2);
    ASSERT_FALSE(first.isNull());
    // Naming an image reads only the file's header for its size; the pixels stay unread.
    EXPECT_FALSE(first.isLoaded());
    EXPECT_EQ(first.size(), QSizeF(20, 10)) << "the size comes from the file's header";

    QImage canvas(20, 10, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    first.draw(painter, QRectF(0, 0, 20, 10));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(5, 5), kVariantColor[2]);
    EXPECT_TRUE(first.isLoaded());
    // Drawing the first image loads the file once, and the second Image, named separately for the
    // same file and scale, sees the same data, as the identical bit pointers show.
    EXPECT_TRUE(second.isLoaded()) << "every image of the file shares one reading";
    EXPECT_EQ(first.bitmap().constBits(), second.bitmap().constBits());
    // A different scale is a different file and stays unread.
    EXPECT_FALSE(Image::named(QStringLiteral("pin"), bundle, 1).isLoaded()) << "other scales stay unread";
}

TEST(Image, AHiddenViewLetsGoOfItsPicturesPixelsUntilPaintedAgain) {
    const kit::Bundle bundle = bundleWithVariants({2});
    const Image picture = Image::named(QStringLiteral("pin"), bundle, 2);
    QWidget window;
    window.resize(40, 40);
    auto* patterned = new kit::View(&window);
    patterned->setGeometry(0, 0, 20, 10);
    patterned->setBackgroundPattern(picture);
    auto* imageView = new kit::ImageView(picture, &window);
    imageView->setGeometry(0, 20, 20, 10);
    const QList<kit::View*> views = {patterned, imageView};
    for (kit::View* view : views) {
        for (kit::View* other : views) {
            // Only one view is visible per round, so loading and releasing can be traced to that
            // view alone.
            other->setVisible(other == view);
        }
        window.show();
        QImage canvas(20, 10, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        view->render(&canvas);
        EXPECT_TRUE(picture.isLoaded());

        // Hiding the window drops the pixels; rendering reads them again and draws the scale-2
        // colour.
        window.hide();
        EXPECT_FALSE(picture.isLoaded()) << view->metaObject()->className();
        canvas.fill(Qt::black);
        view->render(&canvas);
        EXPECT_EQ(canvas.pixelColor(5, 5), kVariantColor[2]) << "read again when painted";
        EXPECT_TRUE(picture.isLoaded());
    }
}

TEST(Image, TintedKeepsTheShapeInOneColour) {
    QImage dot(4, 4, QImage::Format_ARGB32);
    dot.fill(Qt::transparent);
    dot.setPixelColor(1, 1, QColor(10, 20, 30));
    // Tinting keeps the scale and the alpha mask: the opaque pixel turns white and transparent
    // pixels stay transparent.
    const Image tinted = Image(dot, 2).tinted(Qt::white);
    EXPECT_EQ(tinted.scale(), 2);
    EXPECT_EQ(tinted.bitmap().pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(tinted.bitmap().pixelColor(0, 0).alpha(), 0);
}

TEST(Image, ResizableImagesKeepTheirCapsWhenStretched) {
    QImage frame(10, 10, QImage::Format_ARGB32);
    frame.fill(Qt::white);
    QPainter corners(&frame);
    corners.fillRect(0, 0, 3, 3, Qt::red);
    corners.fillRect(7, 7, 3, 3, Qt::blue);
    corners.end();
    // Caps of 3 on every side keep their size while the middle stretches; on the 40x30 canvas the
    // red cap covers 0 to 2 and the blue cap covers 37 to 39 by 27 to 29.
    const Image resizable = Image(frame).resizable(QMarginsF(3, 3, 3, 3));

    QImage canvas(40, 30, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    resizable.draw(painter, QRectF(0, 0, 40, 30));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(3, 3), QColor(Qt::white)) << "the cap does not grow";
    EXPECT_EQ(canvas.pixelColor(38, 28), QColor(Qt::blue));
    EXPECT_EQ(canvas.pixelColor(36, 26), QColor(Qt::white));
}

TEST(ImageView, ContentModesPlaceThePicture) {
    kit::ImageView view(Image::filled(Qt::black, {40, 20}));
    const QRectF bounds(0, 0, 100, 100);
    struct Case {
        kit::ImageView::ContentMode mode;
        QRectF expected;
    };
    // For a 40x20 picture in 100x100, AspectFit scales by 2.5 to 100x50 centred at y 25,
    // AspectFill scales by 5 to 200x100 centred at x -50, and Center keeps 40x20 at (30,40).
    const Case cases[] = {
        {kit::ImageView::ContentMode::ScaleToFill, bounds},
        {kit::ImageView::ContentMode::AspectFit, QRectF(0, 25, 100, 50)},
        {kit::ImageView::ContentMode::AspectFill, QRectF(-50, 0, 200, 100)},
        {kit::ImageView::ContentMode::Center, QRectF(30, 40, 40, 20)},
    };
    for (const Case& c : cases) {
        view.setContentMode(c.mode);
        EXPECT_EQ(view.imageRect(bounds), c.expected) << static_cast<int>(c.mode);
    }
    EXPECT_EQ(view.sizeHint(), QSize(40, 20));
}
