// The test drivers' passenger at the glass: clicks find the widget drawn under them, a covered
// control is reported rather than clicked, and keys reach whatever has the focus.
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/ui/Window.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

class GlassTest : public testing::Test {
protected:
    GlassTest() {
        first->setGeometry(10, 40, 200, 30);
        second->setGeometry(10, 100, 200, 30);
        button->setGeometry(10, 200, 100, 40);
        window.makeKeyAndVisible();
        testsupport::processEvents();
    }

    kit::Window window;
    QLineEdit* first = new QLineEdit(&window);
    QLineEdit* second = new QLineEdit(&window);
    QPushButton* button = new QPushButton(&window);
};

TEST_F(GlassTest, KeysReachTheFieldClickedLast) {
    ASSERT_TRUE(glass::click(*first));
    glass::type(window, QStringLiteral("ab"));
    ASSERT_TRUE(glass::click(*second));
    glass::type(window, QStringLiteral("cö"));
    glass::key(window, Qt::Key_Backspace);
    EXPECT_EQ(first->text(), "ab");
    EXPECT_EQ(second->text(), "c");
}

TEST_F(GlassTest, ACoveredControlIsReportedNotClicked) {
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    auto* cover = new QWidget(&window);
    cover->setGeometry(0, 180, 200, 100);
    cover->show();
    EXPECT_NONFATAL_FAILURE(glass::click(*button), "is covered by");
    EXPECT_EQ(clicks, 0);
    delete cover;
    EXPECT_TRUE(glass::click(*button));
    EXPECT_EQ(clicks, 1);
}

} // namespace
