/*
 * Tests the styled button family. Covers title capitalisation, fill and title colours for each
 * role in every state, the rendering of a disabled button, and title fonts that are either fixed
 * by role or kept from the layout. Also covers corner radii, brand-dependent ghost borders, size
 * hints with insets, underline tab bars, two-part attributed titles, and backgrounds drawn in
 * device pixels. Buttons are made in code through `initWithFrame` or loaded from one-widget
 * layouts. Some tests set the global device profile or client config before building a button,
 * because the buttons read them during setup.
 */
#include "StyledControlsTest.h"

#include "artwork/payments/ORVAddCardsImage.h"
#include "core/ORVAppUtil.h"
#include "core/ORVClientConfigManager.h"
#include "kit/ui/DeviceProfile.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVBlackTransparentButton.h"
#include "ui/buttons/ORVButtonWithUnderline.h"
#include "ui/buttons/ORVDeleteActionButton.h"
#include "ui/buttons/ORVGhostButton.h"
#include "ui/buttons/ORVGhostButtonOnWhiteBackground.h"
#include "ui/buttons/ORVRectangleActionButton.h"
#include "ui/buttons/ORVSecondaryActionButton.h"
#include "ui/buttons/ORVTextOnBackgroundButton.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/buttons/ORVTransparentAddButton.h"
#include "ui/buttons/ORVTransparentButtonWithActionText.h"
#include "ui/buttons/ORVTransparentShowAddButtonsButton.h"
#include "ui/buttons/ORVWhiteActionButtonWithErrorText.h"

#include <QFontInfo>
#include <QJsonObject>
#include <functional>

using kit::Control;
using styledtest::sameColour;
using styledtest::StyledControlsTest;
using styledtest::TestBrand;
using styledtest::withAlpha;

namespace {

// A 44-point-high frame, so pill buttons made with it get a corner radius of 22.
const QRect kFrame(10, 10, 200, 44);

/// The colour of the fill each state paints (the middle of its background image).
QColor fillOf(const kit::Button& button, Control::State state) {
    // A state with no background image gives an invalid QColor, which will not match any expected
    // fill.
    const kit::Image image = button.backgroundImage(state);
    if (image.isNull()) {
        return {};
    }
    const QImage bitmap = image.bitmap().convertToFormat(QImage::Format_ARGB32);
    // The fill is sampled at the image's centre, away from rounded corners and borders.
    return bitmap.pixelColor(bitmap.width() / 2, bitmap.height() / 2);
}

// Builds a button of type T with the shared frame. It also serves as the factory for the role
// table below.
template <class T> std::unique_ptr<T> madeInCode() {
    auto button = std::make_unique<T>();
    button->initWithFrame(kFrame);
    return button;
}

QString styleName(const QFont& font) {
    // Reads the style of the font actually resolved, so the check fails if the wanted style was
    // not available.
    return QFontInfo(font).styleName();
}

} // namespace

TEST_F(StyledControlsTest, ActionButtonTitlesAreCapitalsUnlessTheClassSaysOtherwise) {
    auto action = madeInCode<ORVActionButton>();
    action->setTitle(QStringLiteral("Book taxi"), Control::Normal);
    EXPECT_EQ(action->titleForState(Control::Normal), QStringLiteral("BOOK TAXI"));
    // Capitalisation applies per state, including non-ASCII text such as the ellipsis.
    action->setTitle(QStringLiteral("Booking…"), Control::Disabled);
    EXPECT_EQ(action->titleForState(Control::Disabled), QStringLiteral("BOOKING…"));
    action->setTitle(QStringLiteral("Next step"));
    EXPECT_EQ(action->title(), QStringLiteral("NEXT STEP"))
        << "the title property goes through the same path";
    // `setNonCapsTitle` bypasses the upper-casing.
    action->setNonCapsTitle(QStringLiteral("Book taxi"));
    EXPECT_EQ(action->title(), QStringLiteral("Book taxi"));

    auto secondary = madeInCode<ORVSecondaryActionButton>();
    secondary->setTitle(QStringLiteral("Change time"), Control::Highlighted);
    // The secondary button stores a title set for any state under the normal state, without
    // upper-casing.
    EXPECT_EQ(secondary->titleForState(Control::Normal), QStringLiteral("Change time"))
        << "every state's title goes to the normal state, as it is";
    EXPECT_EQ(secondary->titleForState(Control::Highlighted), QStringLiteral("Change time"));

    kit::LoadedLayout layout = loadLayout(
        oneWidgetLayout(QStringLiteral("ORVDeleteActionButton"), 0,
                        QStringLiteral("<property name=\"title\"><string>Delete card</string></property>")));
    // A title set by a layout property is upper-cased the same way as one set in code.
    EXPECT_EQ(layout.outlet<ORVDeleteActionButton>(QStringLiteral("control"))->title(),
              QStringLiteral("DELETE CARD"));
}

TEST_F(StyledControlsTest, EachActionButtonRoleHasItsFillTitleColourAndPressedFill) {
    const TestBrand brand;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<ORVActionButton>()> make;
        QColor fill;
        QColor title;
        bool pressedFill;
    };
    // Each row gives a role's factory, the fill expected in the normal and disabled states, the
    // normal title colour, and whether pressing swaps in a different fill.
    const Case cases[] = {
        {"action", madeInCode<ORVActionButton>, brand.primaryButtonColor(), brand.primaryButtonTextColor(),
         true},
        {"rectangle", madeInCode<ORVRectangleActionButton>, brand.primaryButtonColor(),
         brand.primaryButtonTextColor(), true},
        {"black transparent", madeInCode<ORVBlackTransparentButton>, brand.primaryButtonColor(),
         brand.primaryButtonTextColor(), true},
        {"secondary", madeInCode<ORVSecondaryActionButton>, withAlpha(Qt::black, 0.25), Qt::white, false},
        {"ghost", madeInCode<ORVGhostButton>, Qt::transparent, brand.readableAgainstBackgroundColor(), false},
        {"ghost on white", madeInCode<ORVGhostButtonOnWhiteBackground>, Qt::transparent,
         QColor(0x7A, 0x7A, 0x7A), false},
        {"delete", madeInCode<ORVDeleteActionButton>, brand.deleteButtonColor(),
         brand.deleteButtonTextColor(), false},
        {"transparent", madeInCode<ORVTransparentActionButton>, Qt::transparent, QColor(0xA7, 0xA7, 0xA7),
         false},
        {"white with error text", madeInCode<ORVWhiteActionButtonWithErrorText>, Qt::white,
         brand.badgeColor(), false},
        {"own colours",
         [] {
             auto button = std::make_unique<ORVActionButton>();
             // The second and third arguments give the button its own fill and title colours, and
             // this variant has no pressed fill.
             button->initWithFrame(kFrame, Qt::darkBlue, Qt::yellow);
             return button;
         },
         Qt::darkBlue, Qt::yellow, false},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ORVActionButton> button = c.make();
        EXPECT_TRUE(sameColour(fillOf(*button, Control::Normal), c.fill)) << c.name;
        EXPECT_TRUE(sameColour(fillOf(*button, Control::Disabled), c.fill))
            << c.name << ": disabled keeps its fill";
        EXPECT_EQ(button->titleColor(Control::Normal), c.title) << c.name;
        // Every role shows its disabled title at half the alpha of its normal title colour.
        EXPECT_EQ(button->titleColor(Control::Disabled), withAlpha(c.title, 0.5)) << c.name;
        // A pressed fill is detected by comparing the highlighted bitmap with the normal one;
        // equal bitmaps mean no separate pressed fill.
        const bool hasPressedFill = button->backgroundImage(Control::Highlighted).bitmap() !=
                                    button->backgroundImage(Control::Normal).bitmap();
        EXPECT_EQ(hasPressedFill, c.pressedFill) << c.name;
        if (c.pressedFill) {
            // Every role with a pressed fill uses the brand's highlighted primary colour for it.
            EXPECT_TRUE(
                sameColour(fillOf(*button, Control::Highlighted), brand.primaryButtonColorHighlighted()));
        }
    }
}

TEST_F(StyledControlsTest, ADisabledActionButtonShowsItsFillAndAHalfOpaqueTitle) {
    QWidget ground;
    ground.resize(220, 64);
    auto* button = new ORVActionButton(&ground);
    button->initWithFrame(kFrame);
    button->setTitle(QStringLiteral("Confirm"));
    button->setEnabled(false);
    ground.show();
    // (1, 1) lies outside the pill's rounded corner, so it must stay transparent.
    const QImage shown = render(*button);

    const TestBrand brand;
    EXPECT_TRUE(sameColour(pixel(shown, {30, 22}), brand.primaryButtonColor())) << "the fill stays";
    EXPECT_EQ(pixel(shown, {1, 1}).alpha(), 0) << "outside the pill";
    // The brightest pixel of the title is the title colour at half opacity over the fill.
    QColor brightest = brand.primaryButtonColor();
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = 0; y < shown.height(); ++y) {
            const QColor colour = pixel(shown, {x, y});
            if (colour.alpha() == 255 && colour.lightness() > brightest.lightness()) {
                brightest = colour;
            }
        }
    }
    const QColor fill = brand.primaryButtonColor();
    const QColor title = brand.primaryButtonTextColor();
    const QColor halfway((fill.red() + title.red()) / 2, (fill.green() + title.green()) / 2,
                         (fill.blue() + title.blue()) / 2);
    // The title's half-opaque colour over the fill lands at the channel-wise midpoint of the two
    // colours, within a tolerance of 6.
    EXPECT_TRUE(sameColour(brightest, halfway, 6));
}

TEST_F(StyledControlsTest, TitleFontsAreFixedByRoleOrKeptFromTheLayout) {
    struct Case {
        const char* className;
        int layoutSize;
        QString style;
        int size;
    };
    // `layoutSize` is the title size given in the layout, and `size` is what the button ends up
    // with. The first four roles replace 22 with a fixed size, while the text-on-background and
    // underline buttons keep the layout's size.
    const Case cases[] = {
        {"ORVActionButton", 22, QStringLiteral("Bold"), 15},
        {"ORVGhostButton", 22, QStringLiteral("Bold"), 15},
        {"ORVRectangleActionButton", 22, QStringLiteral("Bold"), 17},
        {"ORVSecondaryActionButton", 22, QStringLiteral("Regular"), 13},
        {"ORVTextOnBackgroundButton", 22, QStringLiteral("Semibold"), 22},
        {"ORVButtonWithUnderline", 16, QStringLiteral("Bold"), 16},
    };
    for (const Case& c : cases) {
        kit::LoadedLayout layout =
            loadLayout(oneWidgetLayout(QString::fromLatin1(c.className), c.layoutSize));
        auto* button = layout.outlet<kit::Button>(QStringLiteral("control"));
        ASSERT_NE(button, nullptr) << c.className;
        EXPECT_EQ(button->font().pixelSize(), c.size) << c.className;
        EXPECT_EQ(QFontInfo(button->font()).family(), QStringLiteral("Lato")) << c.className;
        EXPECT_EQ(styleName(button->font()), c.style) << c.className;
    }
    ORVTextOnBackgroundButton madeInCode;
    madeInCode.initWithFrame(kFrame);
    // Made in code, with no layout size, the text-on-background button falls back to 15.
    EXPECT_EQ(madeInCode.font().pixelSize(), 15) << "the button's default title size";
    EXPECT_EQ(madeInCode.titleColor(Control::Normal), TestBrand().readableAgainstBackgroundColor());
}

TEST_F(StyledControlsTest, ThePillKeepsTheCornerRadiusOfItsFirstFrame) {
    auto button = madeInCode<ORVActionButton>();
    EXPECT_EQ(button->cornerRadius(), 22);
    EXPECT_TRUE(button->clipsToBounds());
    button->resize(200, 60);
    // Resizing to 60 high keeps the radius taken from the first 44-point frame, and the bottom
    // becomes 10 + 60 = 70.
    EXPECT_EQ(button->cornerRadius(), 22);
    EXPECT_EQ(button->bottom(), 70);

    auto rectangle = madeInCode<ORVRectangleActionButton>();
    EXPECT_EQ(rectangle->cornerRadius(), 0);
    EXPECT_FALSE(rectangle->clipsToBounds());

    // From a layout, the design-time height counts, before the device adapts it.
    const QString designedHeight = QStringLiteral(R"(</widget>
  <widget class="ORVButtonHeightConstraintIPhone4Adjusting" name="height">
   <property name="item" stdset="0"><string>control</string></property>
   <property name="attribute" stdset="0"><string>height</string></property>
   <property name="constant" stdset="0"><double>50</double></property>
  </widget>
 </widget>)");
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("320x480")));
    QByteArray resource = oneWidgetLayout(QStringLiteral("ORVGhostButtonOnForDarkBackground"));
    // The replacement closes the button widget, inserts a height constraint of 50 aimed at it,
    // then closes the form widget, so the constraint loads with the layout.
    resource.replace("</widget>\n </widget>", designedHeight.toUtf8());
    kit::LoadedLayout layout = loadLayout(resource);
    auto* ghost = layout.outlet<kit::Button>(QStringLiteral("control"));
    // On 320x480 the height constraint turns 50 into 35, but the radius of 25 is half of the
    // designed 50, not of the adapted 35.
    EXPECT_EQ(ghost->height(), 35);
    EXPECT_EQ(ghost->cornerRadius(), 25);
    EXPECT_EQ(ghost->borderWidth(), 2);
    EXPECT_EQ(ghost->borderColor(), withAlpha(Qt::white, 0.5));
}

TEST_F(StyledControlsTest, GhostBordersAreFainterForOneBrand) {
    const TestBrand brand;
    struct Case {
        const char* brandName;
        qreal alpha;
    };
    // Each case resets the client config to one brand before building a ghost button. With the
    // second brand, the border alpha is 0.2 instead of 0.5.
    for (const Case& c : {Case{"brisvane", 0.5}, Case{"dunstave", 0.2}}) {
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{QStringLiteral("Brand"), QString::fromLatin1(c.brandName)}});
        auto ghost = madeInCode<ORVGhostButton>();
        EXPECT_EQ(ghost->borderWidth(), 2) << c.brandName;
        EXPECT_EQ(ghost->borderColor(), withAlpha(brand.readableAgainstBackgroundColor(), c.alpha))
            << c.brandName;

        // The first colour sets the border and the second the normal title colour, while the
        // border width stays 2.
        ghost->setBorderColor(Qt::red, Qt::green);
        EXPECT_EQ(ghost->borderColor(), QColor(Qt::red));
        EXPECT_EQ(ghost->titleColor(Control::Normal), QColor(Qt::green));
        EXPECT_EQ(ghost->borderWidth(), 2);
    }
}

TEST_F(StyledControlsTest, TheBlackTransparentButtonsNaturalSizeTakesInItsTitleInsets) {
    auto plain = madeInCode<ORVActionButton>();
    auto widened = madeInCode<ORVBlackTransparentButton>();
    for (ORVActionButton* button : {plain.get(), static_cast<ORVActionButton*>(widened.get())}) {
        button->setTitle(QStringLiteral("Show on map"));
        button->setTitleEdgeInsets(QMarginsF(12, 3, 12, 5));
    }
    // The black transparent button's size hint grows by the insets, 12 + 12 wide and 3 + 5 high,
    // while the plain action button's does not.
    EXPECT_EQ(widened->sizeHint(), plain->sizeHint() + QSize(24, 8));
}

TEST_F(StyledControlsTest, UnderlineTabsDrawABarAlongTheirBottomEdge) {
    const QString frame = QStringLiteral(
        "<property "
        "name=\"geometry\"><rect><x>0</x><y>0</y><width>120</width><height>40</height></rect></property>");
    for (const char* className : {"ORVButtonWithUnderline", "ORVButtonWithWhiteUnderline"}) {
        kit::LoadedLayout layout = loadLayout(oneWidgetLayout(QString::fromLatin1(className), 14, frame));
        auto* tab = layout.outlet<ORVButtonWithUnderline>(QStringLiteral("control"));
        ASSERT_NE(tab, nullptr);
        const QColor line = tab->selectedLineColor();
        EXPECT_EQ(tab->lineColor(), withAlpha(line, 0.3));
        EXPECT_EQ(tab->titleColor(Control::Selected), tab->textColor());
        EXPECT_FALSE(tab->adjustsImageWhenHighlighted());

        // The selected state's background carries the bar and is drawn at the app scale.
        const kit::Image bar = tab->backgroundImage(Control::Selected);
        EXPECT_EQ(bar.size(), QSizeF(120, 40));
        EXPECT_EQ(bar.scale(), ORVAppUtil::scale());
        const QImage bitmap = bar.bitmap().convertToFormat(QImage::Format_ARGB32);
        // With a scale of 2 the bitmap is 240x80, so the 3-point bar covers rows 74 to 79. Row 78
        // is inside the bar, and rows 20 and 72 are above it.
        EXPECT_EQ(bitmap.pixelColor(120, 20).alpha(), 0) << className;
        EXPECT_TRUE(sameColour(bitmap.pixelColor(120, 78), line))
            << className << ": 3 points high at the bottom";
        EXPECT_EQ(bitmap.pixelColor(120, 72).alpha(), 0) << className;
    }
    QWidget parent;
    ORVButtonWithUnderline flat(&parent);
    flat.setGeometry(0, 0, 120, 0);
    // A zero-height frame yields a null image instead of an empty picture.
    EXPECT_TRUE(flat.backgroundImageWithColor(Qt::red).isNull()) << "a button with no area gets no picture";
}

TEST_F(StyledControlsTest, TheTwoPartTitleNeedsBothTextsBeforeSetup) {
    ORVTransparentButtonWithActionText button;
    button.setNonColoredText(QStringLiteral("No account?"));
    button.initWithFrame(kFrame);
    // `initWithFrame` builds no title while the coloured text is still unset.
    EXPECT_TRUE(button.attributedTitle(Control::Normal).isEmpty()) << "the action text is unset";

    button.setColoredText(QStringLiteral("Register"));
    EXPECT_TRUE(button.attributedTitle(Control::Normal).isEmpty()) << "setting a text only stores it";

    // `setup` is what joins the two texts with a space and applies the attributes.
    button.setup();
    const TestBrand brand;
    const kit::AttributedString title = button.attributedTitle(Control::Normal);
    EXPECT_EQ(title.string(), QStringLiteral("No account? Register"));
    EXPECT_EQ(title.attributesAt(0).foregroundColor, brand.textColorLight());
    EXPECT_FALSE(title.attributesAt(11).foregroundColor.has_value()) << "the space between carries nothing";
    // "No account?" fills indices 0 to 10 and the space is 11, so "Register" starts at 12, in the
    // primary colour and bold.
    EXPECT_EQ(title.attributesAt(12).foregroundColor, brand.primaryButtonColor());
    ASSERT_TRUE(title.attributesAt(12).font.has_value());
    EXPECT_EQ(styleName(*title.attributesAt(12).font), QStringLiteral("Bold"));
    EXPECT_EQ(button.font().pixelSize(), 14);
}

TEST_F(StyledControlsTest, ButtonsThatDrawTheirBackgroundGetNoneWithAnEmptyFrame) {
    ORVTransparentAddButton add;
    // An empty frame gives no background image, though the title colour is still set to white.
    add.initWithFrame(QRect());
    EXPECT_TRUE(add.backgroundImage(Control::Normal).isNull());
    EXPECT_EQ(add.titleColor(Control::Normal), QColor(Qt::white));

    ORVTransparentShowAddButtonsButton showAdd;
    showAdd.initWithFrame(QRect(0, 0, 300, 0));
    EXPECT_TRUE(showAdd.backgroundImage(Control::Normal).isNull());

    ORVTransparentAddButton drawn;
    drawn.initWithFrame(QRect(0, 0, 280, 44));
    const kit::Image outline = drawn.backgroundImage(Control::Normal);
    // A 280x44 frame becomes 560x88, which is the frame at a scale of 2 drawn into one unit per
    // pixel.
    EXPECT_EQ(outline.size(), QSizeF(560, 88)) << "drawn in device pixels";
}

TEST_F(StyledControlsTest, TheShowAddBackgroundHoldsTheCardsBesideTheChevron) {
    for (const char* device : {"320x568", "414x736"}) {
        SCOPED_TRACE(device);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(device)));
        // The probes below are multiplied by this profile's scale, so the same checks hold on both
        // devices.
        const qreal s = kit::DeviceProfile::current().scale;
        ORVTransparentShowAddButtonsButton button;
        button.initWithFrame(QRect(0, 0, 300, 60));
        const QImage drawn =
            button.backgroundImage(Control::Normal).bitmap().convertToFormat(QImage::Format_ARGB32);
        const QImage cards =
            ORVAddCardsImage::imageWithMaxSize({40, 24}).convertToFormat(QImage::Format_ARGB32);
        // The picture's top-left corner: 45 points from the left edge less half its width,
        // vertically centred.
        const QPointF origin(45 - 20, (60 - 24) / 2.0);
        // A probe on the first and on the last card, and the ground left of the fan.
        for (const QPointF& probe : {QPointF(10.1, 13.9), QPointF(29.9, 13.9)}) {
            const QColor expected = cards.pixelColor((probe * s).toPoint());
            const QColor actual = drawn.pixelColor(((origin + probe) * s).toPoint());
            // Requiring alpha above 200 makes sure each probe really lands on a card. The drawn
            // pixel must then match it within a summed channel difference of 12.
            EXPECT_GT(expected.alpha(), 200);
            EXPECT_LE(std::abs(actual.red() - expected.red()) + std::abs(actual.green() - expected.green()) +
                          std::abs(actual.blue() - expected.blue()),
                      12)
                << actual.name().toStdString() << " for " << expected.name().toStdString();
        }
        // (20, 30) lies left of the picture, which starts at x 25, so nothing is drawn there.
        EXPECT_EQ(drawn.pixelColor((QPointF(20, 30) * s).toPoint()).alpha(), 0);
        // The chevron is unchanged: its tip 23 points from the right edge of the screen.
        const int width = drawn.width();
        // The chevron's tip is 23 points from the right edge and drawn; 20 points from the right
        // is empty.
        EXPECT_GT(drawn.pixelColor(width - static_cast<int>(23 * s), static_cast<int>(30 * s)).alpha(), 0);
        EXPECT_EQ(drawn.pixelColor(width - static_cast<int>(20 * s), static_cast<int>(30 * s)).alpha(), 0);
    }
}

TEST_F(StyledControlsTest, TheShowAddBackgroundIsDrawnForTheScreenWidth) {
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("320x568")));
    ORVTransparentShowAddButtonsButton button;
    button.initWithFrame(QRect(0, 0, 320, 60));
    const QImage drawn =
        button.backgroundImage(Control::Normal).bitmap().convertToFormat(QImage::Format_ARGB32);
    // A 320x60 frame on this profile draws at 640x120, so every point below is two pixels.
    ASSERT_EQ(drawn.size(), QSize(640, 120));
    // The chevron's tip sits 23 points from the right edge, at mid height.
    EXPECT_GT(drawn.pixelColor(640 - 46, 60).alpha(), 0);
    EXPECT_EQ(drawn.pixelColor(640 - 40, 60).alpha(), 0);
    // 56 pixels is 28 points from the right edge, and 50 pixels is 25 points down.
    EXPECT_GT(drawn.pixelColor(640 - 56, 50).alpha(), 0) << "its back 28 points from the right edge";

    button.setTitle(QStringLiteral("Add payment"), QStringLiteral("Card or PayPal"), Control::Normal);
    const kit::AttributedString title = button.attributedTitle(Control::Normal);
    // The two texts are joined by a newline, so the second line begins at index 12.
    EXPECT_EQ(title.string(), QStringLiteral("Add payment\nCard or PayPal"));
    EXPECT_TRUE(title.attributesAt(0).font->bold());
    EXPECT_FALSE(title.attributesAt(12).font->bold());
    EXPECT_EQ(title.attributesAt(12).foregroundColor, QColor(Qt::white));
    // A line count of 0 lets the two-line title take as many lines as it needs.
    EXPECT_EQ(button.titleNumberOfLines(), 0);
}
