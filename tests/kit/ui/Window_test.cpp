/*
 * Tests for the window and the screen: window size and grab scale per device profile, the fixed
 * stacking order of window layers, replacing the root view controller, and bounds and fonts read
 * from the current profile.
 */
#include "RecordingScreens.h"
#include "support/TestSupport.h"

#include "kit/ui/Font.h"
#include "kit/ui/Screen.h"
#include "kit/ui/Window.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace {

TEST(Window, TakesTheDeviceSizeAndGrabsAtTheDeviceScale) {
    // Two profiles of different sizes, so a window that ignored its profile would fail for at
    // least one of them.
    for (const QString& name : {QStringLiteral("320x480"), QStringLiteral("414x736")}) {
        const kit::DeviceProfile profile = kit::DeviceProfile::named(name);
        kit::Window window(profile);
        window.show();
        EXPECT_EQ(window.size(), profile.size());
        // The grab has the profile's pixel size and carries its scale as the device pixel ratio.
        const QImage picture = window.grab();
        EXPECT_EQ(picture.size(), profile.pixelSize());
        EXPECT_EQ(picture.devicePixelRatio(), profile.scale);
    }
}

TEST(Window, LayersStackInTheirOrderWhateverTheOrderTheyAreFilled) {
    kit::Window window;
    auto* alert = new QWidget;
    auto* overlay = new QWidget;
    auto* presented = new QWidget;
    window.addToLayer(alert, kit::Window::Layer::Alerts);
    window.addToLayer(overlay, kit::Window::Layer::Overlays);
    window.addToLayer(presented, kit::Window::Layer::Presentations);
    window.show();

    // Window children are collected in their order as QObject children. The checks below expect,
    // from bottom to top, presentations, overlays, the status bar and alerts, even though the
    // layers were filled the other way round.
    const QWidgetList order = [&] {
        QWidgetList result;
        for (QObject* child : window.children()) {
            if (auto* widget = qobject_cast<QWidget*>(child)) {
                result << widget;
            }
        }
        return result;
    }();
    EXPECT_LT(order.indexOf(presented), order.indexOf(overlay));
    EXPECT_LT(order.indexOf(overlay), order.indexOf(&window.statusBar()));
    EXPECT_LT(order.indexOf(&window.statusBar()), order.indexOf(alert));
    // The topmost layer receives the hit at a point it covers.
    EXPECT_EQ(window.childAt(10, 10), alert);
}

TEST(Window, ANewRootReplacesTheOldOneOnScreen) {
    QStringList log;
    kit::Window window;
    auto first = kit::makeShared<RecordingScreen>("A", log);
    auto second = kit::makeShared<RecordingScreen>("B", log);
    window.setRootViewController(first);
    window.makeKeyAndVisible();
    window.setRootViewController(second);

    // The old root finishes both disappear calls before the new root loads, so the two roots are
    // never on screen together.
    EXPECT_EQ(log,
              QStringList({"A.viewDidLoad", "A.viewWillAppear", "A.viewDidAppear", "A.viewWillDisappear",
                           "A.viewDidDisappear", "B.viewDidLoad", "B.viewWillAppear", "B.viewDidAppear"}));
    EXPECT_EQ(second->view()->geometry(), window.rect());
    EXPECT_FALSE(first->view()->isVisible());
}

TEST(Screen, ReadsTheCurrentProfileAndFontsArePixelSized) {
    // Sets the process-wide current profile, which Screen::mainScreen then reads.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("tablet"));
    const kit::Screen screen = kit::Screen::mainScreen();
    EXPECT_FALSE(screen.isPhone());
    EXPECT_EQ(screen.bounds(), QRect(0, 0, 768, 1024));
    EXPECT_EQ(screen.nativeBounds(), QRect(0, 0, 1536, 2048));

    const QFont font = kit::Font::boldSystemFontOfSize(17);
    EXPECT_EQ(font.pixelSize(), 17);
    EXPECT_EQ(font.family(), "Lato");
    EXPECT_EQ(kit::Font::pointSize(kit::Font::resized(font, 13)), 13);
}

} // namespace
