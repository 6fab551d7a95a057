// The kit's own gallery: a navigation stack, a pushed screen (mid-slide and at rest), a dialog
// that slides up over the dimmed screen, and an alert, at two device profiles. With
// ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/Appearance.h"
#include "kit/ui/Application.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/Font.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/TransitionContext.h"
#include "kit/ui/TransitionTimeline.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/ViewControllerAnimatedTransitioning.h"
#include "kit/ui/ViewControllerTransitioningDelegate.h"
#include "kit/ui/Window.h"

#include "GalleryStyle.h"
#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using namespace gallery::navigation;

// Sets the palette's Window colour and turns on auto-fill, so even a plain QWidget paints the
// colour. The transition calls this on every animation step to change the dimming.
void fill(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    widget->setAutoFillBackground(true);
}

// Plain text format keeps strings from being read as rich text, and word wrap lets long sentences
// flow onto several lines.
QLabel* label(const QString& text, const QFont& font, const QColor& colour, QWidget* parent) {
    auto* result = new QLabel(text, parent);
    result->setTextFormat(Qt::PlainText);
    result->setWordWrap(true);
    result->setFont(font);
    QPalette colours = result->palette();
    colours.setColor(QPalette::WindowText, colour);
    result->setPalette(colours);
    return result;
}

/// The three-line menu icon, drawn at the device scale.
QImage menuIcon(qreal scale) {
    // 22×16 points times the scale in pixels. The three strokes sit at y = 2, 8 and 14, from x = 2
    // to 20, with round caps of width 2.
    QImage image(QSize(22, 16) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap));
    for (int row = 0; row < 3; ++row) {
        painter.drawLine(QPointF(2, 2 + row * 6), QPointF(20, 2 + row * 6));
    }
    return image;
}

/// A white card of tappable rows with hairlines between them and a chevron on the right.
class RowList : public QWidget {
public:
    RowList(QStringList rows, QWidget* parent) : QWidget(parent), m_rows(std::move(rows)) {
        // Height is the row count times 48, so the four rows used below give 192 points.
        setFixedHeight(static_cast<int>(m_rows.size()) * kRowHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::white);
        painter.setFont(kit::Font::systemFontOfSize(16));
        for (int row = 0; row < m_rows.size(); ++row) {
            // Each row's text area is inset 16 points on both sides. The chevron, 6 wide and 10
            // tall, ends at that area's right edge and is centred vertically.
            const QRect area(16, row * kRowHeight, width() - 32, kRowHeight);
            painter.setPen(kTextDark);
            painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft, m_rows[row]);
            QPainterPath chevron;
            const qreal middle = area.center().y();
            chevron.moveTo(area.right() - 6, middle - 5);
            chevron.lineTo(area.right(), middle);
            chevron.lineTo(area.right() - 6, middle + 5);
            painter.setPen(QPen(QColor(0xc7, 0xc7, 0xcc), 2));
            painter.drawPath(chevron);
            // No hairline above the first row. Each later row gets a 0.5-point line from x = 16 to
            // the right edge, so the lines are indented on the left only.
            if (row > 0) {
                painter.fillRect(QRectF(16, row * kRowHeight, width() - 16, 0.5), kLine);
            }
        }
    }

private:
    static constexpr int kRowHeight = 48;
    QStringList m_rows;
};

/// A flat pill-shaped button, filled or outlined.
class PillButton : public QAbstractButton {
public:
    PillButton(const QString& title, bool filled, QWidget* parent)
        : QAbstractButton(parent), m_filled(filled) {
        setText(title);
        setFixedHeight(48);
        setFont(kit::Font::boldSystemFontOfSize(15));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Inset by one point so the 2-wide outline pen is not clipped at the widget edge. The
        // radius of half the height then gives round ends.
        const QRectF shape = QRectF(rect()).adjusted(1, 1, -1, -1);
        painter.setPen(m_filled ? Qt::NoPen : QPen(QColor(0xc3, 0xc3, 0xc3), 2));
        painter.setBrush(m_filled ? kAccent : Qt::transparent);
        painter.drawRoundedRect(shape, shape.height() / 2, shape.height() / 2);
        painter.setPen(m_filled ? Qt::white : QColor(0x7a, 0x7a, 0x7a));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    bool m_filled;
};

/// A white panel with rounded top corners.
class Sheet : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // The rounded rectangle extends 20 points below the widget, so its bottom corners fall
        // outside and are clipped. Only the top corners show rounded.
        shape.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 20), 14, 14);
        painter.fillPath(shape, Qt::white);
    }
};

class GalleryScreen : public kit::ViewController {
protected:
    // The page is built in code: a header, the row card and a footer, with a stretch keeping them
    // at the top.
    void loadView() override {
        auto* view = new QWidget;
        fill(view, kPage);
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(0, 24, 0, 0);
        layout->setSpacing(8);
        auto* header = label("YOUR TRIPS", kit::Font::semiboldSystemFontOfSize(13), kTextLight, view);
        header->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(header);
        layout->addWidget(
            new RowList({"Book a taxi", "Upcoming trips", "Trip history", "Payment methods"}, view));
        auto* footer = label("Tap a row to open it. The screens of the kit slide in from the right.",
                             kit::Font::systemFontOfSize(13), kTextLight, view);
        footer->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(footer);
        layout->addStretch();
        setView(view);
    }
};

class TripScreen : public kit::ViewController {
protected:
    void loadView() override {
        auto* view = new QWidget;
        fill(view, Qt::white);
        auto* layout = new QVBoxLayout(view);
        layout->setContentsMargins(20, 24, 20, 24);
        layout->setSpacing(6);
        layout->addWidget(label("Central Station", kit::Font::boldSystemFontOfSize(22), kTextDark, view));
        layout->addWidget(label("to Harbour Street 12", kit::Font::systemFontOfSize(16), kTextLight, view));
        layout->addSpacing(18);
        layout->addWidget(
            label("Pickup in 6 minutes", kit::Font::semiboldSystemFontOfSize(17), kTextDark, view));
        layout->addWidget(
            label("Black sedan, 4 seats. The driver waits up to five minutes at the pickup address.",
                  kit::Font::systemFontOfSize(15), kTextDark, view));
        layout->addStretch();
        layout->addWidget(new PillButton("BOOK TRIP", true, view));
        setView(view);
    }
};

class ConfirmDialog : public kit::ViewController {
protected:
    // The root view paints no background of its own. The sheet inside it is positioned by the
    // event filter below rather than by a layout.
    void loadView() override {
        auto* view = new QWidget;
        auto* sheet = new Sheet(view);
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(24, 28, 24, 24);
        layout->setSpacing(10);
        auto* title = label("Book this trip?", kit::Font::boldSystemFontOfSize(20), kTextDark, sheet);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        auto* message = label("The fixed price is 245 kr, paid with your card when the trip ends.",
                              kit::Font::systemFontOfSize(15), kTextLight, sheet);
        message->setAlignment(Qt::AlignCenter);
        layout->addWidget(message);
        layout->addSpacing(8);
        layout->addWidget(new PillButton("BOOK NOW", true, sheet));
        layout->addWidget(new PillButton("NOT NOW", false, sheet));
        m_sheet = sheet;
        // Watching the root view means every resize, including the transition setting the final
        // frame, re-pins the sheet.
        view->installEventFilter(this);
        setView(view);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == view()) {
            // The sheet keeps its preferred height, spans the full width and sits flush with the
            // bottom of the root view.
            const int height = m_sheet->sizeHint().height();
            m_sheet->setGeometry(0, view()->height() - height, view()->width(), height);
        }
        // Events are always passed on after positioning, so this filter never swallows one.
        return kit::ViewController::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> m_sheet;
};

/// The dialog transition of the gallery: the screen beneath dims to 60 % black while the dialog
/// slides up from the bottom; dismissal runs it backwards and gives the revealed screen its
/// appearance calls again.
class SlideUpDialogTransition : public kit::ViewControllerTransitioningDelegate,
                                public kit::ViewControllerAnimatedTransitioning,
                                public std::enable_shared_from_this<SlideUpDialogTransition> {
public:
    // The same object serves as the animator for both presenting and dismissing. shared_from_this
    // requires that the instance is owned by a std::shared_ptr, as the test's make_shared ensures;
    // otherwise it throws bad_weak_ptr.
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(const std::shared_ptr<kit::ViewController>&,
                                              const std::shared_ptr<kit::ViewController>&,
                                              const std::shared_ptr<kit::ViewController>&) override {
        return shared_from_this();
    }
    std::shared_ptr<kit::ViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(const std::shared_ptr<kit::ViewController>&) override {
        return shared_from_this();
    }

    double transitionDuration(const kit::TransitionContext&) const override { return 0.25; }

    // When presenting, the moving view belongs to the destination controller; when dismissing, it
    // belongs to the source. Either way it is placed in the container at its final frame, with a
    // full-size backdrop stacked directly beneath it.
    void animateTransition(const std::shared_ptr<kit::TransitionContext>& context) override {
        const bool presenting = context->isPresenting();
        QWidget* container = context->containerView();
        QPointer<QWidget> dialog =
            (presenting ? context->toViewController() : context->fromViewController())->view();
        dialog->setParent(container);
        dialog->setGeometry(context->finalFrame());
        // Auto-fill is turned off so the dialog's transparent area shows the dimming backdrop
        // rather than an opaque palette colour while it slides.
        dialog->setAutoFillBackground(false);
        dialog->show();
        QPointer<QWidget> backdrop = new QWidget(container);
        backdrop->setGeometry(container->rect());
        backdrop->stackUnder(dialog);
        backdrop->show();
        const int height = container->height();
        // shown runs from 0 to 1 when presenting and from 1 to 0 when dismissing. With a container
        // height of 667 and progress 0.5 while presenting, the dialog sits at y 333 and the
        // backdrop has alpha 76.
        auto step = [dialog, backdrop, presenting, height](double progress) {
            const double shown = presenting ? progress : 1.0 - progress;
            fill(backdrop, dimming(shown));
            dialog->move(0, static_cast<int>(height * (1.0 - shown)));
        };
        kit::TransitionTimeline::run(
            container, transitionDuration(*context), QEasingCurve(QEasingCurve::OutCubic), step,
            [context, dialog, backdrop, presenting] {
                // The backdrop is deleted through its QPointer; if it is already gone, data() is
                // null and the delete does nothing.
                delete backdrop.data();
                if (presenting) {
                    // Once the backdrop is removed, a presented dialog's root view is given the
                    // full dimming itself, so the screen stays dimmed behind the sheet.
                    fill(dialog, dimming(1));
                }
                context->completeTransition(true);
                // After a dismissal, the revealed controller is given its appearance calls only
                // after completeTransition.
                if (!presenting) {
                    context->toViewController()->beginAppearanceTransition(true, true);
                    context->toViewController()->endAppearanceTransition();
                }
            });
    }

private:
    // Alpha is 60 % of 255 scaled by share, so share 1 gives 153 and share 0.5 gives 76 after
    // truncation.
    static QColor dimming(double share) { return QColor(0, 0, 0, static_cast<int>(0.6 * 255 * share)); }
};

class KitGallery : public testing::TestWithParam<const char*> {
protected:
    // The profile is made current before the window is built from it, so the window is built while
    // that profile is the current one.
    void SetUp() override {
        profile = kit::DeviceProfile::named(GetParam());
        kit::DeviceProfile::setCurrent(profile);
        useDarkBars();
        window = std::make_unique<kit::Window>(profile);
    }

    // Every file name in this suite gets the "kit-" prefix, for example "kit-01-stack".
    void shoot(const QString& name) { testsupport::saveShot(*window, QStringLiteral("kit-") + name); }

    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
};

TEST_P(KitGallery, StackPushDialogAndAlert) {
    auto gallery = kit::makeShared<GalleryScreen>();
    gallery->setTitle("Gallery");
    gallery->navigationItem().setLeftBarButtonItem(kit::makeShared<kit::BarButtonItem>(
        menuIcon(profile.scale), kit::BarButtonItem::Style::Plain, nullptr, nullptr));
    gallery->navigationItem().setRightBarButtonItem(
        kit::makeShared<kit::BarButtonItem>("Edit", kit::BarButtonItem::Style::Plain, nullptr, nullptr));
    auto navigation = kit::makeShared<kit::NavigationController>(gallery);
    window->setRootViewController(navigation);
    window->makeKeyAndVisible();
    shoot("01-stack");

    auto trip = kit::makeShared<TripScreen>();
    trip->setTitle("Trip details");
    navigation->pushViewController(trip, true);
    // Only a quarter of the push duration passes, so the shot catches the slide in progress; the
    // isTransitioning check confirms it is not finished.
    testsupport::advance(kit::NavigationController::kTransitionDuration / 4);
    EXPECT_TRUE(navigation->isTransitioning());
    shoot("02-pushing");
    // A full second passes, longer than any transition here, so the pushed screen is at rest.
    testsupport::advance(1);
    shoot("03-pushed");

    auto transition = std::make_shared<SlideUpDialogTransition>();
    auto dialog = kit::makeShared<ConfirmDialog>();
    // Custom style plus the delegate makes the presentation use SlideUpDialogTransition instead of
    // a default animation.
    dialog->setModalPresentationStyle(kit::ViewController::ModalPresentationStyle::Custom);
    dialog->setTransitioningDelegate(transition);
    trip->presentViewController(dialog, true);
    testsupport::advance(1);
    // The dialog is presented from trip, yet the test expects the navigation controller to report
    // it as presented.
    EXPECT_EQ(navigation->presentedViewController(), dialog);
    shoot("04-dialog");

    dialog->dismissViewController(true);
    testsupport::advance(1);
    // An empty weak delegate means no object receives button taps. "OK" and "Retry" are the two
    // button titles.
    auto alert =
        kit::makeShared<kit::AlertView>("Connection problem",
                                        "The booking service cannot be reached. Check your connection "
                                        "and try again.",
                                        std::weak_ptr<kit::AlertViewDelegate>(), "OK", QStringList{"Retry"});
    alert->show();
    shoot("05-alert");
    EXPECT_TRUE(kit::AlertView::anyVisible());
}

// The suite name turns each profile into a test suffix, for example "375x667" into "375_667".
INSTANTIATE_TEST_SUITE_P(Profiles, KitGallery, testing::Values("375x667", "320x480"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).replace('x', '_').toStdString();
                         });

} // namespace
