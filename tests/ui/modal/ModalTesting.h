/*
 * Shared fixtures for the modal tests. CountingScreen forwards each of the four appearance
 * callbacks to the base class and then counts it. ScreenInWindow puts one in a navigation
 * controller, makes that the root of a shown window and zeroes the counts. A test can then present
 * dialogs over the screen and read the counts.
 */
#pragma once

#include "ui/base/ORVBaseViewController.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <memory>

namespace modaltest {

/// A screen that counts its appearance calls.
class CountingScreen : public ORVBaseViewController {
public:
    int willAppear = 0;
    int didAppear = 0;
    int willDisappear = 0;
    int didDisappear = 0;

    void resetCounts() { willAppear = didAppear = willDisappear = didDisappear = 0; }

protected:
    void viewWillAppear(bool animated) override {
        ORVBaseViewController::viewWillAppear(animated);
        ++willAppear;
    }
    void viewDidAppear(bool animated) override {
        ORVBaseViewController::viewDidAppear(animated);
        ++didAppear;
    }
    void viewWillDisappear(bool animated) override {
        ORVBaseViewController::viewWillDisappear(animated);
        ++willDisappear;
    }
    void viewDidDisappear(bool animated) override {
        ORVBaseViewController::viewDidDisappear(animated);
        ++didDisappear;
    }
};

/// A window showing a counting screen inside a navigation controller.
struct ScreenInWindow {
    ScreenInWindow() {
        screen = kit::makeShared<CountingScreen>();
        navigation = kit::makeShared<kit::NavigationController>(screen);
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        // Clears whatever showing the window counted, so tests count only the calls that come
        // after setup.
        screen->resetCounts();
    }

    // Declared first, so it is destroyed last, after both controllers.
    kit::Window window;
    std::shared_ptr<CountingScreen> screen;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace modaltest
