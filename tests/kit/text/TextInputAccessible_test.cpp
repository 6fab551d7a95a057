#include "kit/text/UntypedObject.h"

#include "kit/ui/Window.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextView.h"

#include <QAccessible>
#include <gtest/gtest.h>

namespace {

// Qt asks the kit's factories about every object it needs an interface for, the web engine's
// too, which carry no type information. The factories know their inputs by class name and make
// no call on any other object, which the sanitized build would report.
TEST(TextInputAccessible, TheFactoriesCallNothingOnObjectsThatAreNotTheirs) {
    kit::Window window;
    auto* field = new kit::TextField(&window);
    auto* view = new kit::TextView(&window);
    const texttest::UntypedObject untyped;

    EXPECT_EQ(QAccessible::queryAccessibleInterface(untyped.object()), nullptr);
    for (QWidget* input : {static_cast<QWidget*>(field), static_cast<QWidget*>(view)}) {
        SCOPED_TRACE(input->metaObject()->className());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(input);
        ASSERT_NE(accessible, nullptr);
        EXPECT_NE(accessible->editableTextInterface(), nullptr);
    }
}

} // namespace
