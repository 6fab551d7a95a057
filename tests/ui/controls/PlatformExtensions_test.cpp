/*
 * Tests helper functions that extend images, views, labels and view controllers. Image helpers
 * make one-colour pictures, overlay a colour on a picture, and draw through a callback in device
 * pixels, and the tests check size, scale and sampled pixels. View helpers return a frame's bottom
 * and remove a view from its layout with a deferred delete. A label helper copies selected style
 * fields, and a controller helper walks the chain of presented screens to its top.
 */
#include "StyledControlsTest.h"

#include "kit/ui/SharedObject.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"
#include "support/TestSupport.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/extensions/UILabel_OrvantaLibrary.h"
#include "ui/extensions/UIViewController_OrvantaLibrary.h"
#include "ui/extensions/UIView_OrvantaLibrary.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using styledtest::sameColour;
using styledtest::StyledControlsTest;

namespace {

QColor pixelOf(const kit::Image& image, QPoint point) {
    // Converting to non-premultiplied ARGB32 first means a half-transparent pixel reports its own
    // colour, not one scaled by alpha.
    return image.bitmap().convertToFormat(QImage::Format_ARGB32).pixelColor(point);
}

} // namespace

TEST(UIImage_OrvantaLibrary, OneColourPictures) {
    const kit::Image dot = UIImage_OrvantaLibrary::backgroundImageFromColor(QColor(10, 20, 30));
    EXPECT_EQ(dot.size(), QSizeF(1, 1));
    EXPECT_EQ(dot.scale(), 1);
    EXPECT_TRUE(sameColour(pixelOf(dot, {0, 0}), QColor(10, 20, 30)));

    // A rectangle away from the origin fills only the part of the picture it overlaps.
    const kit::Image offset = UIImage_OrvantaLibrary::backgroundImageFromColor(Qt::red, QRectF(5, 5, 10, 10));
    EXPECT_EQ(offset.size(), QSizeF(10, 10));
    // The 10x10 picture is filled only from (5, 5) onward, so (2, 2) stays fully transparent.
    EXPECT_EQ(pixelOf(offset, {2, 2}).alpha(), 0);
    EXPECT_TRUE(sameColour(pixelOf(offset, {7, 7}), Qt::red));

    // A rectangle of zero width produces a null image.
    EXPECT_TRUE(UIImage_OrvantaLibrary::backgroundImageFromColor(Qt::red, QRectF(0, 0, 0, 20)).isNull());
}

TEST(UIImage_OrvantaLibrary, OverlayColoursBlockOrTintThePicture) {
    QImage bitmap(40, 20, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
    const kit::Image picture(bitmap, 2); // 20 by 10 points

    const kit::Image blocked = UIImage_OrvantaLibrary::imageWithOverlayColor(picture, Qt::blue);
    EXPECT_EQ(blocked.size(), QSizeF(20, 10));
    EXPECT_EQ(blocked.scale(), 1);
    // An opaque overlay replaces every pixel, and the result drops to scale 1 while keeping the
    // 20x10 point size.
    EXPECT_TRUE(sameColour(pixelOf(blocked, {10, 5}), Qt::blue));

    const kit::Image tinted = UIImage_OrvantaLibrary::imageWithOverlayColor(picture, QColor(0, 0, 0, 128));
    // Black at alpha 128 over white blends to about 127 grey.
    EXPECT_TRUE(sameColour(pixelOf(tinted, {10, 5}), QColor(127, 127, 127)));
}

TEST(UIImage_OrvantaLibrary, PicturesDrawnInDevicePixelsHoldOneUnitAPixel) {
    const kit::Image drawn = UIImage_OrvantaLibrary::imageDrawnInPixels({10, 2.25}, 2, [](QPainter& painter) {
        EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
        painter.fillRect(QRectF(0, 0, 4, 5), Qt::green);
    });
    // 10 x 2.25 points at scale 2 is 20 x 4.5 pixels. The height is rounded up to 5, and each
    // pixel becomes one unit at scale 1.
    EXPECT_EQ(drawn.size(), QSizeF(20, 5)) << "the pixels, rounded up, at one unit each";
    EXPECT_EQ(drawn.scale(), 1);
    EXPECT_TRUE(sameColour(pixelOf(drawn, {2, 2}), Qt::green));
    EXPECT_EQ(pixelOf(drawn, {10, 2}).alpha(), 0) << "transparent where nothing is drawn";

    bool drew = false;
    EXPECT_TRUE(
        UIImage_OrvantaLibrary::imageDrawnInPixels({0, 10}, 3, [&](QPainter&) { drew = true; }).isNull());
    // A zero-width request returns a null image without ever calling the drawing callback.
    EXPECT_FALSE(drew);
}

TEST(UIView_OrvantaLibrary, BottomIsTheFramesLowerEdge) {
    QWidget view;
    view.setGeometry(10, 24, 50, 31);
    // The bottom is y plus height: 24 + 31 = 55.
    EXPECT_EQ(UIView_OrvantaLibrary::bottom(view), 55);
}

TEST(UIView_OrvantaLibrary, RemovedViewLeavesItsLayoutWhichClosesUpAndIsDeletedLater) {
    QWidget superview;
    auto* layout = new QVBoxLayout(&superview);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* doomed = new QWidget;
    doomed->setFixedHeight(30);
    auto* kept = new QWidget;
    kept->setFixedHeight(20);
    layout->addWidget(doomed);
    layout->addWidget(kept);
    layout->addStretch();
    superview.resize(100, 50);
    superview.show();
    const QPointer<QWidget> watched(doomed);

    UIView_OrvantaLibrary::removeFromSuperview(doomed);
    UIView_OrvantaLibrary::removeFromSuperview(nullptr);
    // `activate` forces the layout to recompute now, so `kept` has moved before it is checked.
    layout->activate();

    // The layout began with three items (doomed, kept, stretch). Removing the view also takes its
    // item out, and passing nullptr changes nothing.
    EXPECT_EQ(layout->count(), 2);
    EXPECT_EQ(kept->y(), 0);
    ASSERT_TRUE(watched);
    EXPECT_FALSE(watched->isVisible());
    // The removed view is hidden and unparented but still alive until deferred deletes are
    // processed.
    EXPECT_EQ(watched->parentWidget(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // `QPointer` clears itself once the widget is deleted, which shows the removal used a deferred
    // delete.
    EXPECT_FALSE(watched);
}

TEST(UILabel_OrvantaLibrary, CopiesFrameTextFontColourAndAlignmentOnly) {
    kit::Label source;
    source.setGeometry(4, 8, 120, 30);
    source.setText(QStringLiteral("Storgatan 12"));
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(19);
    source.setFont(font);
    source.setTextColor(Qt::darkGreen);
    source.setAlignment(Qt::AlignRight);
    source.setNumberOfLines(0);

    kit::Label label;
    label.setNumberOfLines(2);
    // The target was set to 2 lines, against the source's 0.
    UILabel_OrvantaLibrary::copyStyleFromLabel(label, source);
    EXPECT_EQ(label.geometry(), source.geometry());
    EXPECT_EQ(label.text(), source.text());
    EXPECT_EQ(label.font().pixelSize(), 19);
    EXPECT_EQ(label.textColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(label.alignment(), source.alignment());
    // The line count is not among the copied fields, so the target keeps 2.
    EXPECT_EQ(label.numberOfLines(), 2);
}

TEST(UIViewController_OrvantaLibrary, TopMostFollowsThePresentedScreens) {
    auto root = kit::makeShared<kit::ViewController>();
    EXPECT_EQ(UIViewController_OrvantaLibrary::topMostViewController(root), root)
        << "a screen that presents nothing is its own top";

    kit::Window window;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    auto first = kit::makeShared<kit::ViewController>();
    auto second = kit::makeShared<kit::ViewController>();
    // Each presentation is followed by event processing before the next one or before reading the
    // chain.
    root->presentViewController(first, false);
    testsupport::processEvents();
    first->presentViewController(second, false);
    testsupport::processEvents();
    ASSERT_EQ(root->presentedViewController(), first);
    EXPECT_EQ(UIViewController_OrvantaLibrary::topMostViewController(root), second);
    // Starting from the top screen itself returns that screen.
    EXPECT_EQ(UIViewController_OrvantaLibrary::topMostViewController(second), second);
}
