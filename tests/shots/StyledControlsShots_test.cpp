// Pictures of the styled labels, buttons and views and of the success overlay on the brand's
// ground, at a small and a large phone, written when ORV_SHOTS_DIR is set, so a person can judge
// how they look.
#include "LibraryImplementation.h"
#include "support/Shots.h"

#include "core/OrvantaLibrary.h"
#include "kit/gestures/Finger.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Font.h"
#include "kit/ui/controls/Label.h"
#include "support/TestSupport.h"
#include "ui/ORVStyledControls.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVBlackTransparentButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/buttons/ORVButtonWithWhiteUnderline.h"
#include "ui/buttons/ORVDeleteActionButton.h"
#include "ui/buttons/ORVGhostButton.h"
#include "ui/buttons/ORVGhostButtonOnForDarkBackground.h"
#include "ui/buttons/ORVGhostButtonOnWhiteBackground.h"
#include "ui/buttons/ORVRectangleActionButton.h"
#include "ui/buttons/ORVSecondaryActionButton.h"
#include "ui/buttons/ORVTextOnBackgroundButton.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/buttons/ORVTransparentAddButton.h"
#include "ui/buttons/ORVTransparentButtonWithActionText.h"
#include "ui/buttons/ORVTransparentShowAddButtonsButton.h"
#include "ui/buttons/ORVWhiteActionButtonWithErrorText.h"
#include "ui/labels/ORVBoldLabel.h"
#include "ui/labels/ORVBrightRegularLabel.h"
#include "ui/labels/ORVCircleNumberLabel.h"
#include "ui/labels/ORVLightLabel.h"
#include "ui/labels/ORVLightOnBackgroundLabel.h"
#include "ui/labels/ORVLightWhiteLabel.h"
#include "ui/labels/ORVOvalLabel.h"
#include "ui/labels/ORVRegularOnBackgroundLabel.h"
#include "ui/labels/ORVRegularWhiteLabel.h"
#include "ui/labels/ORVSemiBoldLabel.h"
#include "ui/labels/ORVSemiBoldOnBackgroundLabel.h"
#include "ui/labels/ORVSemiBoldWhiteLabel.h"
#include "ui/views/ORVChangeBackgroundColorOnTouchView.h"
#include "ui/views/ORVSuccessView.h"
#include "ui/views/ORVTransparentViewWithWhiteRoundCorners.h"
#include "ui/views/ORVTriangle.h"
#include "ui/views/ORVViewWithRoundedCorners.h"
#include "ui/views/ORVViewWithThinBorder.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using kit::Control;

namespace {

using testsupport::saveShot;

// The ground the brand's background pictures will give, as one colour.
const QColor kBrandGround(0x1F, 0x36, 0x42);

/// A phone-sized page on the brand's ground, under a title bar, with a column for the content.
class Page {
public:
    // The root, owned by m_root, is sized to the profile. It holds a margin-free column: a
    // 64-point title bar, then the content column, then a stretch. The bar's colours come from
    // OrvantaLibrary's delegate, so the delegate must be set before any Page is built.
    Page(const kit::DeviceProfile& profile, const QString& title) : m_root(std::make_unique<kit::View>()) {
        m_root->setBackgroundColor(kBrandGround);
        m_root->setFixedSize(profile.size());
        // Built with m_root as its parent, this layout installs itself on the root. Qt then owns
        // every widget and layout added below, and all of them go when m_root is destroyed.
        auto* page = new QVBoxLayout(m_root.get());
        page->setContentsMargins(0, 0, 0, 0);
        page->setSpacing(0);

        auto* bar = new kit::View(m_root.get());
        bar->setBackgroundColor(OrvantaLibrary::delegate()->titleBarColor());
        bar->setFixedHeight(64);
        auto* barLayout = new QVBoxLayout(bar);
        // The 20-point top margin leaves the title centred in the lower 44 points of the 64-point
        // bar.
        barLayout->setContentsMargins(16, 20, 16, 0);
        auto* barTitle = label<ORVSemiBoldWhiteLabel>(title, 17, bar);
        barTitle->setTextColor(OrvantaLibrary::delegate()->titleBarTextColor());
        barTitle->setAlignment(Qt::AlignCenter);
        barLayout->addWidget(barTitle);
        page->addWidget(bar);

        // The column is made without a parent; addLayout below hands it to the page layout, which
        // then owns it.
        m_column = new QVBoxLayout;
        // Narrow phones get tighter sides: a 320-wide profile gets 16 points per side, and a
        // 414-wide one gets 24.
        const int side = profile.width > 320 ? 24 : 16;
        m_column->setContentsMargins(side, 14, side, 16);
        m_column->setSpacing(8);
        page->addLayout(m_column);
        // The trailing stretch takes the spare height, so the content stays at the top and the
        // rest of the page shows the brand ground.
        page->addStretch(1);
    }

    QWidget* root() const { return m_root.get(); }
    QVBoxLayout* column() const { return m_column; }

    /// A small caption over a group of controls.
    void caption(const QString& text) {
        // This spacing adds to the column's 8-point spacing, so a caption sits 12 points below the
        // group above it.
        m_column->addSpacing(4);
        auto* caption = label<ORVSemiBoldOnBackgroundLabel>(text.toUpper(), 11, m_root.get());
        // Alpha 150 of 255 dims the white caption to about 59 percent.
        caption->setTextColor(QColor(255, 255, 255, 150));
        m_column->addWidget(caption);
    }

    /// A white card holding its own column.
    QVBoxLayout* card() {
        // The card is parented to the root but placed in the column. Only its inner layout is
        // returned, so callers reach the card widget through parentWidget(), as the tests do.
        auto* card = new kit::View(m_root.get());
        card->setBackgroundColor(Qt::white);
        card->setCornerRadius(6);
        auto* layout = new QVBoxLayout(card);
        layout->setContentsMargins(14, 10, 14, 12);
        layout->setSpacing(6);
        m_column->addWidget(card);
        return layout;
    }

    // pointSize is applied as a pixel size. The frame is that size plus 6 high, for example 23 for
    // 17, and 100 wide, a width the layout then overrides. The font is set before initWithFrame,
    // and the text after it.
    template <class T> static T* label(const QString& text, int pointSize, QWidget* parent) {
        auto* made = new T(parent);
        QFont font = made->font();
        font.setPixelSize(pointSize);
        made->setFont(font);
        made->initWithFrame(QRect(0, 0, 100, pointSize + 6));
        made->setText(text);
        return made;
    }

private:
    std::unique_ptr<kit::View> m_root;
    QVBoxLayout* m_column = nullptr;
};

/// Styles `widget` as a layout resource that designed it at `height` points would.
template <class T> T* awoken(T* widget, int height) {
    // The height is fixed before awakeFromNib, so the styling runs on a widget that already has
    // its final height.
    widget->setFixedHeight(height);
    widget->awakeFromNib();
    return widget;
}

// The 100-point width in the frame is only a starting size, because the row's layout stretches the
// button. The fixed height keeps the layout from changing the height.
template <class T> T* actionButton(const QString& title, int height, QWidget* parent) {
    auto* button = new T(parent);
    button->initWithFrame(QRect(0, 0, 100, height));
    button->setFixedHeight(height);
    button->setTitle(title);
    return button;
}

/// One action-button role in its normal, pressed and disabled states, side by side.
template <class T> void roleRow(QLayout* column, const QString& title, QWidget* parent, int height = 36) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // State 0 is normal (enabled, not highlighted), state 1 is pressed (enabled and highlighted),
    // and state 2 is disabled (neither). Each button gets stretch 1, so the three share the row's
    // width equally.
    for (int state = 0; state < 3; ++state) {
        auto* button = actionButton<T>(title, height, parent);
        button->setHighlighted(state == 1);
        button->setEnabled(state != 2);
        row->addWidget(button, 1);
    }
    // addItem hands the row layout to the column, which then owns it.
    column->addItem(row);
}

class StyledControlsShots : public testing::Test {
protected:
    // Each shot is taken twice, once on a narrow 320-wide phone and once on a wide 414-wide one.
    const QStringList profiles = {QStringLiteral("320x568"), QStringLiteral("414x736")};

    void SetUp() override {
        // The delegate must be in place before the first Page is built, because Page reads the
        // title bar colours from it.
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVStyledControls::registerLayoutClasses();
    }

    // For each profile, the profile is made current, a fresh Page is built and filled by build,
    // shown, and laid out, and then it is saved under name. The Page goes out of scope at the end
    // of each pass, taking its widgets with it. The last profile stays current after the loop.
    void shoot(const QString& name, const std::function<void(Page&, const kit::DeviceProfile&)>& build,
               const QString& title) {
        for (const QString& profileName : profiles) {
            const kit::DeviceProfile profile = kit::DeviceProfile::named(profileName);
            kit::DeviceProfile::setCurrent(profile);
            Page page(profile, title);
            build(page, profile);
            // The root must be shown before events are processed, or the layouts never run and the
            // picture comes out empty.
            page.root()->show();
            testsupport::processEvents();
            saveShot(*page.root(), profile, name);
        }
    }
};

} // namespace

TEST_F(StyledControlsShots, Labels) {
    shoot(
        QStringLiteral("styled-labels"),
        [](Page& page, const kit::DeviceProfile&) {
            QWidget* root = page.root();
            page.caption(QStringLiteral("On the brand ground"));
            page.column()->addWidget(
                Page::label<ORVSemiBoldOnBackgroundLabel>(QStringLiteral("Where are you going?"), 20, root));
            page.column()->addWidget(
                Page::label<ORVRegularOnBackgroundLabel>(QStringLiteral("Storgatan 12, Brisvane"), 15, root));
            page.column()->addWidget(Page::label<ORVLightOnBackgroundLabel>(
                QStringLiteral("Pickup in about 6 minutes"), 15, root));
            page.column()->addWidget(
                Page::label<ORVSemiBoldWhiteLabel>(QStringLiteral("Your taxi is booked"), 17, root));
            page.column()->addWidget(
                Page::label<ORVRegularWhiteLabel>(QStringLiteral("Volvo V70 · ABC 123"), 14, root));
            page.column()->addWidget(
                Page::label<ORVLightWhiteLabel>(QStringLiteral("Driver Anna arrives at 14:32"), 14, root));

            page.caption(QStringLiteral("On a card"));
            // The card layout's parent widget is the white card itself, so the labels below are
            // parented inside the card and drawn on white.
            QVBoxLayout* card = page.card();
            QWidget* cardView = card->parentWidget();
            card->addWidget(Page::label<ORVBoldLabel>(QStringLiteral("Trip to the airport"), 17, cardView));
            card->addWidget(
                Page::label<ORVSemiBoldLabel>(QStringLiteral("Friday 14 June, 06:15"), 15, cardView));
            card->addWidget(Page::label<ORVRegularLabel>(QStringLiteral("Arlanda Terminal 5"), 15, cardView));
            card->addWidget(
                Page::label<ORVLightLabel>(QStringLiteral("Estimated price 495 kr"), 14, cardView));
            card->addWidget(
                Page::label<ORVBrightRegularLabel>(QStringLiteral("Paid by card ending 4242"), 13, cardView));

            page.caption(QStringLiteral("Badges and numbers"));
            auto* badges = new QHBoxLayout;
            badges->setSpacing(8);
            for (const QString& text :
                 {QStringLiteral("2 min"), QStringLiteral("Eco"), QStringLiteral("New")}) {
                auto* oval = Page::label<ORVOvalLabel>(text, 12, root);
                oval->setFixedHeight(22);
                // This call comes after the helper has set a 12-pixel font, so the oval's own font
                // and colour styling has the last word.
                oval->setupFontAndTextColor();
                oval->setAlignment(Qt::AlignCenter);
                badges->addWidget(oval);
            }
            badges->addStretch(1);
            page.column()->addLayout(badges);

            auto* numbers = new QHBoxLayout;
            numbers->setSpacing(10);
            // Five circles numbered 1 to 5. Only number 2 is selected, and the others are given
            // white text so they read on the dark ground.
            for (int count = 1; count <= 5; ++count) {
                auto* circle = new ORVCircleNumberLabel(root);
                circle->initWithFrame(QRect(0, 0, 36, 36));
                circle->setText(QString::number(count));
                circle->setIsSelected(count == 2);
                if (count != 2) {
                    circle->setTextColor(Qt::white);
                }
                numbers->addWidget(circle);
            }
            numbers->addStretch(1);
            page.column()->addLayout(numbers);
        },
        QStringLiteral("Labels"));
}

TEST_F(StyledControlsShots, ActionButtonsInTheirStates) {
    shoot(
        QStringLiteral("styled-buttons"),
        [](Page& page, const kit::DeviceProfile&) {
            QWidget* root = page.root();
            page.caption(QStringLiteral("Normal · pressed · disabled"));
            // Every role shows one row of three states at the default height of 36; only the
            // secondary button is 32 high.
            roleRow<ORVActionButton>(page.column(), QStringLiteral("Book"), root);
            roleRow<ORVRectangleActionButton>(page.column(), QStringLiteral("Next"), root);
            roleRow<ORVGhostButton>(page.column(), QStringLiteral("Later"), root);
            roleRow<ORVSecondaryActionButton>(page.column(), QStringLiteral("Change"), root, 32);
            roleRow<ORVBlackTransparentButton>(page.column(), QStringLiteral("Map"), root);
            roleRow<ORVDeleteActionButton>(page.column(), QStringLiteral("Delete"), root);
            roleRow<ORVWhiteActionButtonWithErrorText>(page.column(), QStringLiteral("Retry"), root);

            page.caption(QStringLiteral("On a card"));
            QVBoxLayout* card = page.card();
            // These rows are parented to the card widget so that they are drawn on white.
            roleRow<ORVGhostButtonOnWhiteBackground>(card, QStringLiteral("Skip"), card->parentWidget());
            roleRow<ORVTransparentActionButton>(card, QStringLiteral("Cancel"), card->parentWidget());
        },
        QStringLiteral("Buttons"));
}

TEST_F(StyledControlsShots, OtherButtonsAndSpecialViews) {
    shoot(
        QStringLiteral("styled-views"),
        [](Page& page, const kit::DeviceProfile& profile) {
            QWidget* root = page.root();
            page.caption(QStringLiteral("Tabs"));
            auto* tabs = new QHBoxLayout;
            tabs->setSpacing(0);
            // Two tabs split the row equally: UPCOMING is selected and HISTORY is not. The font is
            // set before awoken, and the selection after it.
            for (bool selected : {true, false}) {
                auto* tab = new ORVButtonWithWhiteUnderline(root);
                QFont font = tab->font();
                font.setPixelSize(14);
                tab->setFont(font);
                tab->setTitle(selected ? QStringLiteral("UPCOMING") : QStringLiteral("HISTORY"));
                awoken(tab, 40)->setSelected(selected);
                tabs->addWidget(tab, 1);
            }
            page.column()->addLayout(tabs);

            page.caption(QStringLiteral("Text and outlines"));
            auto* forgot = new ORVTextOnBackgroundButton(root);
            QFont small = forgot->font();
            small.setPixelSize(14);
            forgot->setFont(small);
            forgot->setTitle(QStringLiteral("Forgot your password?"));
            awoken(forgot, 28);
            page.column()->addWidget(forgot);

            auto* signIn = new ORVGhostButtonOnForDarkBackground(root);
            signIn->setTitle(QStringLiteral("SIGN IN"));
            // Only the normal state's title colour is set, to white for the dark ground.
            signIn->setTitleColor(Qt::white, Control::Normal);
            signIn->setFont(kit::Font::boldSystemFontOfSize(15));
            page.column()->addWidget(awoken(signIn, 40));

            // The trailing underscore is there because register is a C++ keyword.
            auto* register_ = new ORVTransparentButtonWithActionText(root);
            register_->setNonColoredText(QStringLiteral("No account yet?"));
            register_->setColoredText(QStringLiteral("Register"));
            // initWithFrame runs after both texts are set; the 30-point frame height is then fixed
            // for the layout.
            register_->initWithFrame(QRect(0, 0, 100, 30));
            register_->setFixedHeight(30);
            page.column()->addWidget(register_);

            page.caption(QStringLiteral("Payment rows"));
            auto* showAdd = new ORVTransparentShowAddButtonsButton(root);
            showAdd->setTitle(QStringLiteral("Add payment method"), QStringLiteral("Card or PayPal"),
                              Control::Normal);
            showAdd->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::Left);
            page.column()->addWidget(awoken(showAdd, 56));
            auto* add = new ORVTransparentAddButton(root);
            add->setTitle(QStringLiteral("Add discount card"));
            add->setFont(kit::Font::systemFontOfSize(15));
            add->setContentHorizontalAlignment(kit::Button::ContentHorizontalAlignment::Left);
            // The width is the page width minus the column's side margins: 320 − 16 − 16 = 288 on
            // the narrow phone, and 414 − 24 − 24 = 366 on the wide one.
            add->setFixedWidth(profile.width - page.column()->contentsMargins().left() -
                               page.column()->contentsMargins().right());
            page.column()->addWidget(awoken(add, 44));

            page.caption(QStringLiteral("Views"));
            auto* views = new QHBoxLayout;
            views->setSpacing(10);
            // The rounded pill and the bordered view are each 90 by 36, side by side.
            auto* pill = new ORVTransparentViewWithWhiteRoundCorners(root);
            pill->setFixedWidth(90);
            views->addWidget(awoken(pill, 36));
            auto* bordered = new ORVViewWithThinBorder(root);
            bordered->setBackgroundColor(Qt::white);
            bordered->setFixedWidth(90);
            views->addWidget(awoken(bordered, 36));
            // A pointer is built by stacking a 24-by-12 white triangle, centred, on a transparent
            // ground above a 70-by-24 white rounded panel.
            auto* pointer = new kit::View(root);
            auto* pointerLayout = new QVBoxLayout(pointer);
            pointerLayout->setContentsMargins(0, 0, 0, 0);
            pointerLayout->setSpacing(0);
            auto* triangle = new ORVTriangle(pointer);
            triangle->initWithFrame(QRect(0, 0, 24, 12), Qt::white, Qt::transparent);
            triangle->setFixedSize(24, 12);
            pointerLayout->addWidget(triangle, 0, Qt::AlignHCenter);
            auto* panel = new kit::View(pointer);
            panel->setBackgroundColor(Qt::white);
            panel->setCornerRadius(4);
            panel->setFixedSize(70, 24);
            pointerLayout->addWidget(panel);
            views->addWidget(pointer);
            views->addStretch(1);
            page.column()->addLayout(views);
        },
        QStringLiteral("More controls"));
}

TEST_F(StyledControlsShots, RowsThatLightUpAndRoundedPanels) {
    // The finger is declared outside shoot so that it outlives every build. It is released only
    // after all the profiles have been pictured.
    testsupport::Finger finger;
    shoot(
        QStringLiteral("styled-rows"),
        [&finger](Page& page, const kit::DeviceProfile&) {
            QWidget* root = page.root();
            page.caption(QStringLiteral("Favourites"));
            auto* list = new ORVViewWithRoundedCorners(root);
            list->setBackgroundColor(Qt::white);
            // 170 points holds three 56-point rows plus two 1-point separators.
            awoken(list, 3 * 56 + 2);
            auto* rows = new QVBoxLayout(list);
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(0);
            const QStringList places = {QStringLiteral("Home"), QStringLiteral("Work"),
                                        QStringLiteral("Gym")};
            const QStringList streets = {QStringLiteral("Storgatan 12"), QStringLiteral("Hamngatan 4"),
                                         QStringLiteral("Parkvägen 31")};
            ORVChangeBackgroundColorOnTouchView* touched = nullptr;
            for (int index = 0; index < places.size(); ++index) {
                auto* row = new ORVChangeBackgroundColorOnTouchView(list);
                row->setBackgroundColor(Qt::transparent);
                awoken(row, 56);
                auto* texts = new QVBoxLayout(row);
                texts->setContentsMargins(16, 8, 16, 8);
                texts->setSpacing(2);
                texts->addWidget(Page::label<ORVSemiBoldLabel>(places[index], 15, row));
                texts->addWidget(Page::label<ORVBrightRegularLabel>(streets[index], 13, row));
                rows->addWidget(row);
                // Separators go only between rows: with three places, only after index 0 and index
                // 1.
                if (index + 1 < places.size()) {
                    auto* separator = new kit::View(list);
                    separator->setBackgroundColor(OrvantaLibrary::delegate()->lineColor());
                    separator->setFixedHeight(1);
                    auto* inset = new QHBoxLayout;
                    // The 16-point left inset lines the separator up with the rows' text margin.
                    inset->setContentsMargins(16, 0, 0, 0);
                    inset->addWidget(separator);
                    rows->addLayout(inset);
                }
                // The second row, Work, is kept as the one the finger presses.
                if (index == 1) {
                    touched = row;
                }
            }
            page.column()->addWidget(list);
            page.column()->addSpacing(6);
            page.column()->addWidget(Page::label<ORVLightOnBackgroundLabel>(
                QStringLiteral("The middle row is under a finger."), 13, root));
            // The page is shown and laid out before the press, so the row has its geometry. The
            // point (40, 20) falls inside the 56-point row, and the picture is saved afterwards
            // with the row lit.
            root->show();
            testsupport::processEvents();
            finger.press(touched, QPoint(40, 20));
        },
        QStringLiteral("Rows"));
    finger.release();
}

TEST_F(StyledControlsShots, SuccessView) {
    shoot(
        QStringLiteral("styled-success"),
        [](Page& page, const kit::DeviceProfile&) {
            std::unique_ptr<ORVSuccessView> success =
                ORVSuccessView::newSuccessViewWithTitle(QStringLiteral("A new password is on its way"));
            ASSERT_NE(success, nullptr);
            // The overlay is released from its unique_ptr and handed to the page root, so Qt
            // deletes it together with the page.
            ORVSuccessView* overlay = success.release();
            overlay->setParent(page.root());
            overlay->show();
            overlay->animateSuccessView();
            // Half a second of clock is advanced so the success animation has progressed when the
            // picture is saved.
            testsupport::advance(0.5);
        },
        QStringLiteral("Reset password"));
}
