// The traveller's name and the message to the driver with the keyboard up, on the smallest and the
// default phone: the dialog's box stays whole between the status bar and the keyboard, its buttons
// apart, and the default phone keeps the layout it had.
#include "DialogsTesting.h"
#include "support/Shots.h"

#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "booking/dialogs/ORVTextViewModalViewController.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextView.h"

#include "kit/ui/StatusBar.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"

#include <functional>

namespace {

QRect inWindow(const QWidget* widget) {
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

/// One dialog: how it is made, the input that brings up the keyboard and its box.
struct KeyboardDialog {
    const char* name;
    std::function<std::shared_ptr<ORVModalViewController>()> make;
    std::function<void(ORVModalViewController&)> focus;
    /// The box's frame in the window on the default phone with the keyboard up.
    QRect boxOnTheDefaultPhone;
};

template <class Dialog> Dialog& as(ORVModalViewController& dialog) {
    return dynamic_cast<Dialog&>(dialog);
}

const KeyboardDialog kDialogs[] = {
    {"name and number",
     [] {
         return ORVNameAndNumberModalViewController::nameAndNumberModalViewControllerWithName(
             QStringLiteral("Anna Berg"), QStringLiteral("+46701234567"), {}, false);
     },
     [](ORVModalViewController& dialog) {
         as<ORVNameAndNumberModalViewController>(dialog).nameTextField()->becomeFirstResponder();
     },
     QRect(32, 131, 311, 304)},
    {"message to the driver",
     [] {
         return ORVTextViewModalViewController::newTextViewModalViewControllerWithDelegate(
             {}, QStringLiteral("Message to the driver"), QString(),
             QStringLiteral("Entrance from the courtyard, ring Berg"));
     },
     // It takes the keyboard itself once it has appeared.
     [](ORVModalViewController&) {}, QRect(32, 147, 311, 288)},
};

class KeyboardDialogs : private testsupport::ProfileScope,
                        public dialogtest::DialogTest,
                        public testing::WithParamInterface<const char*> {
protected:
    KeyboardDialogs() : ProfileScope(GetParam()) {}

    /// The dialog presented with its input edited and the keyboard settled.
    std::shared_ptr<ORVModalViewController> openWithTheKeyboard(const KeyboardDialog& kind) {
        auto dialog = kind.make();
        present(dialog);
        kind.focus(*dialog);
        testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
        return dialog;
    }
    static QWidget* box(ORVModalViewController& dialog) {
        return dialog.view()->findChild<QWidget*>(QStringLiteral("modalView"));
    }
    static kit::Button* confirm(ORVModalViewController& dialog) {
        return dialog.view()->findChild<kit::Button*>(QStringLiteral("confirmButton"));
    }
    static kit::Button* cancel(ORVModalViewController& dialog) {
        return dialog.view()->findChild<kit::Button*>(QStringLiteral("cancelButton"));
    }
};

} // namespace

TEST_P(KeyboardDialogs, TheBoxStaysWholeBetweenTheStatusBarAndTheKeyboardWithItsButtonsApart) {
    for (const KeyboardDialog& kind : kDialogs) {
        SCOPED_TRACE(kind.name);
        auto dialog = openWithTheKeyboard(kind);
        const kit::Keyboard& keyboard = kit::Keyboard::sharedKeyboard();
        ASSERT_TRUE(keyboard.isVisible());
        const QRect boxFrame = inWindow(box(*dialog));
        EXPECT_GE(boxFrame.top(), kit::StatusBar::kHeight) << "the box clears the status bar";
        EXPECT_LE(boxFrame.bottom() + 1, keyboard.frame().top()) << "the box stands on the keyboard";
        EXPECT_GE(boxFrame.height(), box(*dialog)->minimumSizeHint().height())
            << "nothing in the box is squeezed";
        const QRect save = inWindow(confirm(*dialog));
        const QRect back = inWindow(cancel(*dialog));
        EXPECT_TRUE(boxFrame.contains(save)) << "save lies whole in the box";
        EXPECT_TRUE(boxFrame.contains(back)) << "cancel lies whole in the box";
        EXPECT_FALSE(save.intersects(back)) << "save and cancel lie apart";
        dialog->dismissViewController(false);
        settle();
    }
}

TEST_P(KeyboardDialogs, TheDefaultPhoneKeepsItsLayoutAndTheSmallestStandsTheButtonsSideBySide) {
    const bool smallest = std::string(GetParam()) == "320x480";
    for (const KeyboardDialog& kind : kDialogs) {
        SCOPED_TRACE(kind.name);
        auto dialog = openWithTheKeyboard(kind);
        const QRect save = inWindow(confirm(*dialog));
        const QRect back = inWindow(cancel(*dialog));
        if (smallest) {
            // Cancel on the left, save on the right, in one row.
            EXPECT_LT(back.right(), save.left());
            EXPECT_EQ(back.center().y(), save.center().y());
        } else {
            EXPECT_EQ(inWindow(box(*dialog)), kind.boxOnTheDefaultPhone);
            EXPECT_GT(back.top(), save.bottom()) << "cancel stays below save";
            EXPECT_EQ(back.width(), save.width());
        }
        // Without the keyboard the buttons stand in their column again.
        kit::FirstResponder::endEditing(dialog->view(), true);
        testsupport::advance(kit::Keyboard::kAnimationDuration + 0.05);
        EXPECT_FALSE(kit::Keyboard::sharedKeyboard().isVisible());
        EXPECT_GT(inWindow(cancel(*dialog)).top(), inWindow(confirm(*dialog)).bottom());
        dialog->dismissViewController(false);
        settle();
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, KeyboardDialogs, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
