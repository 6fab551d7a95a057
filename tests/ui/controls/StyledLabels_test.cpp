/*
 * Tests the styled label classes by loading each one from a one-widget layout or building it in
 * code. Each test then checks the font the label actually resolves to and its TestBrand colour
 * role. For the oval and circle labels it also checks geometry, corner radius, background and
 * selection colours. isLato reads QFontInfo, which reports the font that was matched, so a missing
 * Lato face fails the test even when the requested font is right.
 */
#include "StyledControlsTest.h"

#include "kit/ui/layout/LayoutConstraint.h"
#include "ui/labels/ORVBoldLabel.h"
#include "ui/labels/ORVCircleNumberLabel.h"
#include "ui/labels/ORVOvalLabel.h"
#include "ui/labels/ORVRegularLabel.h"

#include <QFontInfo>
#include <QVBoxLayout>

using styledtest::StyledControlsTest;
using styledtest::TestBrand;
using styledtest::withAlpha;

namespace {

// The four Lato faces the labels use; styleNameOf gives the style name QFontInfo reports for each.
enum class Face { Regular, Bold, Semibold, Light };

QString styleNameOf(Face face) {
    switch (face) {
    case Face::Regular:
        return QStringLiteral("Regular");
    case Face::Bold:
        return QStringLiteral("Bold");
    case Face::Semibold:
        return QStringLiteral("Semibold");
    case Face::Light:
        return QStringLiteral("Light");
    }
    // Only an out-of-range Face reaches this line, and it returns an empty name, which never
    // matches.
    return {};
}

/// The font resolves to the Lato file of `face` at `pixels`.
testing::AssertionResult isLato(const QFont& font, Face face, int pixels) {
    const QFontInfo info(font);
    // Family, style and pixel size must all match. Pixels are checked rather than points, and the
    // checks expect 13 pixels when the layout asks for 13 points.
    if (info.family() != QStringLiteral("Lato") || info.styleName() != styleNameOf(face) ||
        info.pixelSize() != pixels) {
        // The failure shows what was matched, for example "Lato Bold 13px".
        return testing::AssertionFailure()
               << info.family().toStdString() << " " << info.styleName().toStdString() << " "
               << info.pixelSize() << "px";
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST_F(StyledControlsTest, EachLabelClassShowsItsFontWeightAndColourRoleAtTheLayoutsSize) {
    const TestBrand brand;
    struct Case {
        const char* className;
        Face face;
        QColor textColor;
    };
    // Each row gives a class name, its expected face and the brand role expected for its text
    // colour. Several classes share a face and differ only in colour.
    const Case cases[] = {
        {"ORVRegularLabel", Face::Regular, brand.textColorDark()},
        {"ORVBoldLabel", Face::Bold, brand.textColorDark()},
        {"ORVSemiBoldLabel", Face::Semibold, brand.textColorDark()},
        {"ORVLightLabel", Face::Light, brand.textColorDark()},
        {"ORVBrightRegularLabel", Face::Regular, brand.textColorLight()},
        {"ORVRegularWhiteLabel", Face::Regular, Qt::white},
        {"ORVSemiBoldWhiteLabel", Face::Semibold, Qt::white},
        {"ORVLightWhiteLabel", Face::Light, Qt::white},
        {"ORVRegularOnBackgroundLabel", Face::Regular, brand.readableAgainstBackgroundColor()},
        {"ORVSemiBoldOnBackgroundLabel", Face::Semibold, brand.readableAgainstBackgroundColor()},
        {"ORVLightOnBackgroundLabel", Face::Light, brand.readableAgainstBackgroundColor()},
        {"ORVOvalLabel", Face::Regular, Qt::white},
    };
    for (const Case& c : cases) {
        const QString className = QString::fromLatin1(c.className);
        // The class name is passed as the layout source, so a load error names the failing case.
        kit::LoadedLayout layout = loadLayout(oneWidgetLayout(className, 13), className);
        // Every class is fetched as an ORVRegularLabel outlet, and the next line requires that
        // fetch to succeed.
        auto* label = layout.outlet<ORVRegularLabel>(QStringLiteral("control"));
        ASSERT_NE(label, nullptr) << c.className;
        // The runtime class name must equal the requested one, which shows the loader built the
        // exact class and not its base.
        EXPECT_EQ(QString::fromLatin1(label->metaObject()->className()), className);
        EXPECT_TRUE(isLato(label->font(), c.face, 13)) << c.className;
        EXPECT_EQ(label->textColor(), c.textColor) << c.className;
    }
}

TEST_F(StyledControlsTest, ALabelMadeInCodeIsStyledAtOnceAtTheDefaultSize) {
    ORVBoldLabel label;
    // Without a layout the label is styled during initWithFrame, at 17 pixels, and the frame is
    // kept exactly as given.
    label.initWithFrame(QRect(0, 0, 200, 21));
    EXPECT_TRUE(isLato(label.font(), Face::Bold, 17));
    EXPECT_EQ(label.textColor(), TestBrand().textColorDark());
    EXPECT_EQ(label.geometry(), QRect(0, 0, 200, 21));
}

TEST_F(StyledControlsTest, TheOvalLabelKeepsItsPillWhateverBackgroundOthersSet) {
    const QString properties = QStringLiteral(
        "<property "
        "name=\"geometry\"><rect><x>10</x><y>10</y><width>40</width><height>24</height></rect></property>"
        "<property name=\"text\"><string>3</string></property>");
    kit::LoadedLayout layout = loadLayout(oneWidgetLayout(QStringLiteral("ORVOvalLabel"), 12, properties));
    auto* oval = layout.outlet<ORVOvalLabel>(QStringLiteral("control"));
    ASSERT_NE(oval, nullptr);
    // The pill is black at 30% alpha.
    const QColor pill = withAlpha(Qt::black, 0.3);
    EXPECT_EQ(oval->backgroundColor(), pill);
    EXPECT_TRUE(oval->clipsToBounds());
    // 12 is half of the 24-point height in the layout's geometry.
    EXPECT_EQ(oval->cornerRadius(), 12);

    oval->setBackgroundColor(Qt::transparent); // as a highlighting table cell does
    oval->setProperty("backgroundColor", QColor(Qt::yellow));
    // Neither setBackgroundColor nor the "backgroundColor" property replaces the pill.
    EXPECT_EQ(oval->backgroundColor(), pill);
    // Only the persistent setter changes the background.
    oval->setPersistentBackgroundColor(Qt::red);
    EXPECT_EQ(oval->backgroundColor(), QColor(Qt::red));

    kit::Label plain;
    plain.setFont(oval->font());
    plain.setText(oval->text());
    // The hint is a plain label's hint for the same font and text, 16 wider and equally high. A
    // plain hint of 8x15 gives 24x15.
    EXPECT_EQ(oval->sizeHint(), QSize(plain.sizeHint().width() + 16, plain.sizeHint().height()));

    oval->resize(60, 40);
    EXPECT_EQ(oval->cornerRadius(), 12) << "the radius of set-up time stays";
}

TEST_F(StyledControlsTest, TheCircleNumberLabelBecomesAWholePointCircle) {
    const TestBrand brand;

    // From a layout: 30 wide and 29.6 high as designed.
    const QString properties = QStringLiteral(
        "<property "
        "name=\"geometry\"><rect><x>5</x><y>6</y><width>30</width><height>40</height></rect></property>");
    QByteArray resource = oneWidgetLayout(QStringLiteral("ORVCircleNumberLabel"), 15, properties);
    // A height constraint is spliced in after the control's closing tag. The search string depends
    // on the exact line breaks and indents oneWidgetLayout writes, and if these change, replace
    // finds nothing and the constraint is silently lost.
    resource.replace("</widget>\n </widget>", R"(</widget>
  <widget class="kit::LayoutConstraint" name="circleHeight">
   <property name="item" stdset="0"><string>control</string></property>
   <property name="attribute" stdset="0"><string>height</string></property>
   <property name="constant" stdset="0"><double>29.6</double></property>
  </widget>
 </widget>)");
    kit::LoadedLayout layout = loadLayout(resource);
    auto* loaded = layout.outlet<ORVCircleNumberLabel>(QStringLiteral("control"));
    ASSERT_NE(loaded, nullptr);
    // The 40-point height from the geometry gives way to the 29.6 constraint. The label then ends
    // as a 30x30 square with a radius of 15.
    EXPECT_EQ(loaded->geometry(), QRect(5, 6, 30, 30));
    EXPECT_EQ(loaded->cornerRadius(), 15);
    // The layout's 15-point size applies here, in the semibold face.
    EXPECT_TRUE(isLato(loaded->font(), Face::Semibold, 15));

    // Made in code with a 25-point frame: a radius of 12.5 rounds away from zero.
    ORVCircleNumberLabel made;
    // A 25x20 frame is squared to its width, 25x25, and half of 25 is 12.5, which rounds to 13.
    made.initWithFrame(QRect(0, 0, 25, 20));
    EXPECT_EQ(made.size(), QSize(25, 25));
    EXPECT_EQ(made.cornerRadius(), 13);
    // Made in code, the label uses the light face at 18 pixels instead of the loaded label's
    // semibold 15.
    EXPECT_TRUE(isLato(made.font(), Face::Light, 18));
    EXPECT_EQ(made.borderWidth(), 1);
    EXPECT_EQ(made.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // A fresh circle: black text in a borderColor ring on a clear ground.
    EXPECT_EQ(made.textColor(), QColor(Qt::black));
    EXPECT_EQ(made.borderColor(), brand.borderColor());
    EXPECT_EQ(made.backgroundColor().alpha(), 0);
    EXPECT_FALSE(made.isSelected());

    made.setIsSelected(true);
    EXPECT_TRUE(made.isSelected());
    // Selecting fills the circle and its ring with the primary button colour and uses that
    // button's text colour.
    EXPECT_EQ(made.backgroundColor(), brand.primaryButtonColor());
    EXPECT_EQ(made.borderColor(), brand.primaryButtonColor());
    EXPECT_EQ(made.textColor(), brand.primaryButtonTextColor());

    made.setIsSelected(false);
    EXPECT_EQ(made.backgroundColor().alpha(), 0);
    EXPECT_EQ(made.borderColor(), brand.borderColor());
    // After deselecting, the text takes textColorDark, not the black a fresh circle started with.
    EXPECT_EQ(made.textColor(), brand.textColorDark());
}

TEST_F(StyledControlsTest, ACircleNumberLabelInALayoutStaysSquare) {
    QWidget row;
    auto* rowLayout = new QVBoxLayout(&row);
    auto* circle = new ORVCircleNumberLabel(&row);
    rowLayout->addWidget(circle);
    circle->initWithFrame(QRect(0, 0, 36, 36));
    circle->setText(QStringLiteral("4"));
    row.resize(300, 120);
    // activate applies the 300x120 size at once, and the circle must still stay 36x36 rather than
    // stretch to the row.
    rowLayout->activate();
    EXPECT_EQ(circle->size(), QSize(36, 36));
}
