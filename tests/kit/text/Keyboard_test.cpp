/*
 * Tests for the shared keyboard's show and hide cycle as text inputs gain and lose first-responder
 * status. SetUp registers one observer for the four keyboard notifications, which records each one
 * in posted, and places two text fields and a text view in the window. names() drops the first
 * eight characters, the length of "Keyboard", so expected lists read as the rest of each name. The
 * tests step animation time to check the panel mid-slide and the order of Will and Did posts. They
 * also check that moving focus, reparenting and clicking a button do not drop the keyboard.
 */
#include "kit/ui/TextPrinter.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/Window.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/text/FirstResponder.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/KeyboardPanel.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextView.h"

#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class KeyboardTest : public testing::Test {
protected:
    void SetUp() override {
        for (const QString& name :
             {kit::Keyboard::WillShowNotification, kit::Keyboard::DidShowNotification,
              kit::Keyboard::WillHideNotification, kit::Keyboard::DidHideNotification}) {
            // One observer object is registered for all four names, and each post appends to
            // posted.
            kit::NotificationCenter::defaultCenter().addObserver(
                &observer, name,
                [this](const kit::Notification& notification) { posted.push_back(notification); });
        }
        name = new kit::TextField(&window);
        name->setGeometry(16, 100, 343, 44);
        phone = new kit::TextField(&window);
        phone->setGeometry(16, 160, 343, 44);
        phone->setKeyboardType(kit::TextInputTraits::KeyboardType::PhonePad);
        notes = new kit::TextView(&window);
        notes->setGeometry(16, 220, 343, 100);
        window.show();
    }

    QStringList names() const {
        QStringList result;
        for (const kit::Notification& notification : posted) {
            result << notification.name.mid(QStringLiteral("Keyboard").size());
        }
        return result;
    }

    kit::Window window;
    QObject observer;
    std::vector<kit::Notification> posted;
    kit::TextField* name = nullptr;
    kit::TextField* phone = nullptr;
    kit::TextView* notes = nullptr;
};

TEST_F(KeyboardTest, ComesUpWithTheFirstInputStaysWhileFocusMovesAndGoesDownWithTheLast) {
    kit::Keyboard& keyboard = kit::Keyboard::sharedKeyboard();
    ASSERT_TRUE(name->becomeFirstResponder());
    EXPECT_EQ(names(), QStringList({"WillShowNotification"}));
    // The keyboard rests 216 points tall at the bottom of the 667-point window: y = 667 - 216 =
    // 451.
    const QRect shown(0, 667 - 216, 375, 216);
    const QVariantMap info = posted[0].userInfo;
    EXPECT_EQ(info.value(kit::Keyboard::FrameEndUserInfoKey).toRect(), shown);
    // It starts one keyboard height lower, just below the window.
    EXPECT_EQ(info.value(kit::Keyboard::FrameBeginUserInfoKey).toRect(), shown.translated(0, 216));
    EXPECT_DOUBLE_EQ(info.value(kit::Keyboard::AnimationDurationUserInfoKey).toDouble(), 0.25);
    EXPECT_EQ(info.value(kit::Keyboard::AnimationCurveUserInfoKey).toInt(),
              static_cast<int>(kit::AnimationCurve::EaseInOut));
    ASSERT_TRUE(keyboard.panel());
    EXPECT_TRUE(keyboard.isVisible());
    EXPECT_EQ(keyboard.frame(), shown);

    // 0.125 s is halfway through the 0.25 s slide.
    testsupport::advance(0.125);
    EXPECT_GT(keyboard.panel()->y(), shown.y()) << "half-way up";
    EXPECT_LT(keyboard.panel()->y(), 667);
    testsupport::advance(0.2);
    EXPECT_EQ(keyboard.panel()->geometry(), shown);
    EXPECT_EQ(names(), QStringList({"WillShowNotification", "DidShowNotification"}));

    ASSERT_TRUE(phone->becomeFirstResponder());
    ASSERT_TRUE(notes->becomeFirstResponder());
    testsupport::advance(1);
    EXPECT_EQ(posted.size(), 2u) << "moving between inputs keeps the keyboard up";

    ASSERT_TRUE(notes->resignFirstResponder());
    EXPECT_EQ(names().last(), "WillHideNotification");
    // On hide, the end frame is the same off-screen frame the show started from.
    EXPECT_EQ(posted.back().userInfo.value(kit::Keyboard::FrameEndUserInfoKey).toRect(),
              shown.translated(0, 216));
    EXPECT_FALSE(keyboard.isVisible());
    testsupport::advance(0.5);
    EXPECT_EQ(names(), QStringList({"WillShowNotification", "DidShowNotification", "WillHideNotification",
                                    "DidHideNotification"}));
    EXPECT_FALSE(keyboard.panel()->isVisible());
}

TEST_F(KeyboardTest, TheKeysFollowTheInputAndSitInTheKeyboardLayer) {
    ASSERT_TRUE(name->becomeFirstResponder());
    kit::KeyboardPanel* panel = kit::Keyboard::sharedKeyboard().panel();
    EXPECT_FALSE(panel->traits().usesNumberPad());
    ASSERT_TRUE(phone->becomeFirstResponder());
    EXPECT_TRUE(panel->traits().usesNumberPad());
    const auto layer = window.widgetsInLayer(kit::Window::Layer::Keyboard);
    EXPECT_NE(std::find(layer.begin(), layer.end(), panel), layer.end());
}

TEST_F(KeyboardTest, AnInputThatLeavesTheScreenTakesTheKeyboardWithIt) {
    auto* screen = new QWidget(&window);
    screen->setGeometry(window.rect());
    auto* field = new kit::TextField(screen);
    field->setGeometry(16, 100, 343, 44);
    screen->show();
    ASSERT_TRUE(field->becomeFirstResponder());
    testsupport::advance(1);

    auto* elsewhere = new QWidget(screen);
    field->setParent(elsewhere); // hidden for a moment while it moves
    field->show();
    elsewhere->show();
    testsupport::advance(1);
    // The moment of hiding during the move does not resign the field.
    EXPECT_TRUE(field->isFirstResponder());

    // Hiding the whole screen widget should resign the field and bring the keyboard down; mid(2)
    // skips the two show posts.
    screen->hide();
    testsupport::advance(1);
    EXPECT_FALSE(field->isFirstResponder());
    EXPECT_EQ(names().mid(2), QStringList({"WillHideNotification", "DidHideNotification"}));
}

TEST_F(KeyboardTest, AnInputMovedToANewParentKeepsTheTypedKeys) {
    // The input itself moves, or a view around it moves into an overlay shown after it (as a
    // search bar does when its search begins); Qt hands the focus on to the next widget.
    auto* back = new QPushButton(&window);
    back->setGeometry(0, 20, 60, 44);
    back->show();
    // Runs twice: first the field itself moves, then the bar that holds it moves.
    for (const bool itself : {true, false}) {
        SCOPED_TRACE(itself);
        auto* bar = new QWidget(&window);
        bar->setGeometry(0, 64, 375, 44);
        auto* field = new kit::TextField(bar);
        field->setGeometry(8, 0, 359, 44);
        bar->show();
        ASSERT_TRUE(glass::click(*field));
        auto* overlay = new QWidget(&window);
        overlay->setGeometry(window.rect());
        if (itself) {
            field->setParent(overlay);
            field->setGeometry(8, 64, 359, 44);
            field->show();
        } else {
            bar->setParent(overlay);
            bar->show();
        }
        overlay->show();
        testsupport::advance(1);
        ASSERT_TRUE(field->isFirstResponder());
        glass::type(window, QStringLiteral("Storgatan"));
        EXPECT_EQ(field->text(), "Storgatan");
        delete overlay; // with the bar when it moved there
        if (itself) {
            // When the field moved alone, the bar stayed behind and has to be deleted on its own.
            delete bar;
        }
    }
}

TEST_F(KeyboardTest, AClickOnTheInputThatEditsGivesItBackTheKeysAButtonTook) {
    // A button that takes the focus when clicked leaves the input editing, its keyboard up; the
    // passenger clicks the input again and types on. A multi-line view's presses go to its
    // viewport.
    auto* button = new QPushButton(&window);
    button->setGeometry(16, 400, 120, 44);
    button->show();
    struct Case {
        const char* input;
        QWidget* widget;
        std::function<QString()> text;
    };
    // Each case gives a label for the trace, the widget to click, and how to read back its text.
    for (const Case& c : {Case{"one line", name, [this] { return name->text(); }},
                          Case{"several lines", notes, [this] { return notes->text(); }}}) {
        SCOPED_TRACE(c.input);
        ASSERT_TRUE(glass::click(*c.widget));
        ASSERT_TRUE(glass::click(*button));
        ASSERT_TRUE(button->hasFocus());
        ASSERT_EQ(kit::FirstResponder::shared().currentWidget(), c.widget) << "still editing";
        ASSERT_TRUE(glass::click(*c.widget));
        glass::type(window, QStringLiteral("Anna"));
        EXPECT_EQ(c.text(), "Anna");
    }
}

TEST_F(KeyboardTest, ResigningWhileItRisesSkipsDidShow) {
    ASSERT_TRUE(name->becomeFirstResponder());
    testsupport::advance(0.1);
    ASSERT_TRUE(name->resignFirstResponder());
    testsupport::advance(1);
    // Resigning 0.1 s into the 0.25 s slide means the show never finishes, so DidShow is never
    // posted.
    EXPECT_EQ(names(), QStringList({"WillShowNotification", "WillHideNotification", "DidHideNotification"}));
}

} // namespace
