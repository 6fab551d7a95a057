#pragma once

#include "../../ui/base/BaseScreenTesting.h"
#include "../../ui/modal/ModalTesting.h"
#include "support/TestSupport.h"

#include "ui/ORVStyledControls.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"

#include "kit/ui/text/TextRange.h"

#include <gtest/gtest.h>

namespace dialogtest {

constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

/// A window with a screen in a navigation controller, the brand installed and layouts known.
class DialogTest : public testing::Test {
protected:
    DialogTest() {
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
    }

    template <class Dialog> void present(const std::shared_ptr<Dialog>& dialog) {
        shown.navigation->presentViewController(dialog, true);
        testsupport::advance(kPastTheTransition);
    }
    bool isPresenting() const { return shown.navigation->presentedViewController() != nullptr; }
    void settle() { testsupport::advance(kPastTheTransition); }

    /// Replaces the whole text of an input as typing would.
    template <class Input> static void typeInto(Input* input, const QString& text) {
        ASSERT_NE(input, nullptr);
        input->becomeFirstResponder();
        input->replaceRange(kit::TextRange{0, static_cast<int>(input->text().size())}, text);
    }

    modaltest::ScreenInWindow shown;
};

} // namespace dialogtest
