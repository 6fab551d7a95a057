// The card screens' blurred background at the glass on every phone: the add-card screen, a
// stored card's editor and a stored wallet's editor, opened from the payment settings as a
// passenger opens them, show their picture out to the window's far edges and corners, with no
// strip of the black beneath.
#include "account/ORVMyProfileDataSource.h"
#include "account/ORVMyProfileViewController.h"
#include "booking/ORVBookingViewController.h"
#include "payments/ORVCrudPaymentMethodViewController.h"
#include "payments/ORVPaymentSettingsViewController.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/DemoAccounts.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/Shots.h"
#include "support/TestSupport.h"
#include "ui/table/ORVTableView.h"

#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/table/TableViewCell.h"

#include <gtest/gtest.h>

namespace {

using testsupport::advance;
using testsupport::settle;

/// Roads of the passenger holding every kind of method, on the phone named by the parameter.
class CardScreensAtTheGlass : public testsupport::GlassRoad, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        GlassRoad::SetUp();
        holder = sim::DemoAccounts::everyMethodHolder();
        service.users().addAccount(holder);
    }

    /// Signed in, the payment settings opened through the menu and the profile.
    void openPaymentSettings() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInFromTheMenu(holder.email, holder.password));
        if (navigation->topViewController() == screen) {
            ASSERT_NO_FATAL_FAILURE(openMenu());
        }
        const kit::TableViewCell* profileRow = root->menuViewController()->tableView()->cellForRow({2, 0});
        ASSERT_NE(profileRow, nullptr);
        ASSERT_TRUE(glass::click(*profileRow));
        advance(1);
        const auto profile = top<ORVMyProfileViewController>();
        ASSERT_NE(profile, nullptr);
        const kit::TableViewCell* paymentRow =
            profile->tableView()->cellForRow({ORVMyProfileDataSource::Payment, 0});
        ASSERT_NE(paymentRow, nullptr);
        ASSERT_TRUE(glass::click(*paymentRow));
        ASSERT_NO_FATAL_FAILURE(settle());
        settings = top<ORVPaymentSettingsViewController>();
        ASSERT_NE(settings, nullptr);
    }

    /// Clicks what `find` finds among the settings, turning the wheel over the list until it is
    /// wholly in sight, and answers the editor it opens.
    std::shared_ptr<ORVCrudPaymentMethodViewController>
    openEditorWith(const std::function<QWidget*()>& find) {
        QWidget* control = find();
        for (int turn = 0;
             turn < 10 && (!control || glass::visiblePart(*control).height() < control->height()); ++turn) {
            glass::wheel(*window, glass::whereDrawn(*settings->tableView()), -1);
            advance(1);
            control = find();
        }
        if (!control) {
            ADD_FAILURE() << "not in the settings";
            return nullptr;
        }
        EXPECT_TRUE(glass::click(*control));
        advance(2);
        return presentedInStackBy<ORVCrudPaymentMethodViewController>(*settings);
    }

    /// The editor closed with its navigation bar's left button (the add-card form folds first).
    void close(const ORVCrudPaymentMethodViewController& editor) {
        for (int press = 0; press < 2 && presentedInStackBy<ORVCrudPaymentMethodViewController>(*settings);
             ++press) {
            const auto stack =
                std::dynamic_pointer_cast<kit::NavigationController>(editor.navigationController());
            ASSERT_NE(stack, nullptr);
            kit::BarButtonView* button = stack->navigationBar().leftButton();
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(glass::click(*button));
            advance(2);
        }
        ASSERT_EQ(presentedInStackBy<ORVCrudPaymentMethodViewController>(*settings), nullptr);
    }

    /// The longest runs of pure black (the window's own colour, where no view draws) along the
    /// window's bottom row and along its right column below the navigation bar, in whole points.
    struct BlackRuns {
        int bottomRow = 0;
        int rightColumn = 0;
    };
    BlackRuns blackRunsAtTheFarEdges(ORVCrudPaymentMethodViewController& editor) const {
        const QImage picture = window->grab();
        const qreal scale = qreal(picture.width()) / window->width();
        const int top = int(editor.view()->mapTo(window, QPoint()).y() * scale);
        const auto longestRun = [&](QPoint from, QPoint step, int count) {
            int longest = 0;
            int run = 0;
            for (int index = 0; index < count; ++index, from += step) {
                run = picture.pixel(from) == qRgb(0, 0, 0) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
            return int(longest / scale);
        };
        return {longestRun({0, picture.height() - 1}, {1, 0}, picture.width()),
                longestRun({picture.width() - 1, top}, {0, 1}, picture.height() - top)};
    }

    sim::UserAccount holder;
    std::shared_ptr<ORVPaymentSettingsViewController> settings;
    testsupport::ProfileScope profile{GetParam()};
};

TEST_P(CardScreensAtTheGlass, EveryCardScreenShowsItsPictureOutToTheWindowsFarEdges) {
    ASSERT_NO_FATAL_FAILURE(openPaymentSettings());
    const auto row = [this](const char* text) {
        return [this, text]() -> QWidget* {
            return testsupport::rowReading(*settings->tableView(), QString::fromLatin1(text));
        };
    };
    struct Case {
        const char* name;
        std::function<QWidget*()> find;
    };
    // In the list's order, top to bottom: the wheel only turns it on down.
    const Case cases[] = {
        {"stored card", row("Work card")},
        {"stored wallet", row("PayPal")},
        {"add card", [this]() -> QWidget* { return settings->addCardOrPayPalButton(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto editor = openEditorWith(c.find);
        ASSERT_NE(editor, nullptr);
        const BlackRuns black = blackRunsAtTheFarEdges(*editor);
        EXPECT_EQ(black.bottomRow, 0) << "points of black along the bottom";
        EXPECT_EQ(black.rightColumn, 0) << "points of black down the right edge";
        testsupport::saveShot(window->grab(), QStringLiteral("card-screen-%1-%2")
                                                  .arg(QString::fromLatin1(c.name).replace(' ', '-'),
                                                       QString::fromLatin1(GetParam())));
        ASSERT_NO_FATAL_FAILURE(close(*editor));
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, CardScreensAtTheGlass,
                         testing::Values("320x480", "320x568", "375x667", "414x736"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return "at" + std::string(info.param);
                         });

} // namespace
