/*
 * Checks how a view controller builds its view from layoutName(). A screen whose name matches a
 * layout gets that layout's widgets and outlets, while one naming no layout still gets a view but
 * no layout.
 */
#include "kit/ui/SharedObject.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LoadedLayout.h"

#include <gtest/gtest.h>

namespace {

// Names a layout the test expects to exist and to provide a "titleLabel" outlet.
class LayoutBackedScreen : public kit::ViewController {
public:
    QString layoutName() const override { return QStringLiteral("LayoutBackedScreen"); }
};

class CodeOnlyScreen : public kit::ViewController {
public:
    QString layoutName() const override { return QStringLiteral("NoSuchLayout"); }
};

} // namespace

TEST(ViewControllerLayout, ViewIsBuiltFromTheLayoutNamedAfterTheScreen) {
    auto screen = kit::makeShared<LayoutBackedScreen>();
    QWidget* view = screen->view();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(screen->layout(), nullptr);
    // The outlet must be a Label inside the screen's view, which shows that the view really comes
    // from the layout.
    auto* title = screen->layout()->outlet<kit::Label>(QStringLiteral("titleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(view->isAncestorOf(title));
}

TEST(ViewControllerLayout, ScreenWithoutLayoutGetsAPlainView) {
    auto screen = kit::makeShared<CodeOnlyScreen>();
    EXPECT_NE(screen->view(), nullptr);
    EXPECT_EQ(screen->layout(), nullptr);
}
