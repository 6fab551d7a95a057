/*
 * Loads one XML form under several device profiles and checks that each device constraint class
 * rewrites its constant as the layout loads. It also checks that the adapted values reach the live
 * widgets: the layout's spacing, the button's height and a one-pixel hairline. The second test
 * covers the halving constraint on its own. It shows that a negative constant survives
 * `adaptToDevice`, and that a constraint built in code is left alone until something asks it to
 * adapt. The current profile is global state, so each case sets it before calling `loadLayout`.
 */
#include "StyledControlsTest.h"

#include "core/ORVAppUtil.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "ui/constraints/ORVDivideByTwoForIphone5Constraint.h"

#include "support/TestSupport.h"

#include <QLayout>

using styledtest::StyledControlsTest;

namespace {

/// A form designed for the tall phones: each device constraint class on a measure of its own.
const char kFormLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="kit::View" name="form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>375</width><height>667</height></rect></property>
  <layout class="QVBoxLayout" name="formLayout">
   <item><widget class="kit::View" name="header"/></item>
   <item><widget class="kit::View" name="hairline"/></item>
   <item><widget class="ORVActionButton" name="bookButton"><property name="title"><string>Book</string></property></widget></item>
  </layout>
  <widget class="ORVIphone5ZeroConstantConstraint" name="headerHeight">
   <property name="item" stdset="0"><string>header</string></property>
   <property name="attribute" stdset="0"><string>height</string></property>
   <property name="constant" stdset="0"><double>40</double></property>
  </widget>
  <widget class="ORVDivideByTwoForIphone5Constraint" name="rowSpacing">
   <property name="item" stdset="0"><string>formLayout</string></property>
   <property name="attribute" stdset="0"><string>spacing</string></property>
   <property name="constant" stdset="0"><double>24</double></property>
  </widget>
  <widget class="ORVDivideByTwoForIphone5Constraint" name="zeroSpacing">
   <property name="item" stdset="0"><string>formLayout</string></property>
   <property name="attribute" stdset="0"><string>topMargin</string></property>
   <property name="constant" stdset="0"><double>0</double></property>
  </widget>
  <widget class="kit::LayoutConstraint" name="buttonHeight">
   <property name="item" stdset="0"><string>bookButton</string></property>
   <property name="attribute" stdset="0"><string>height</string></property>
   <property name="constant" stdset="0"><double>44</double></property>
   <property name="constraintClass" stdset="0"><string>ORVButtonHeightConstraintIPhone4Adjusting</string></property>
  </widget>
  <widget class="ORVThinHorizontalLineConstraint" name="hairlineHeight">
   <property name="item" stdset="0"><string>hairline</string></property>
   <property name="attribute" stdset="0"><string>height</string></property>
   <property name="constant" stdset="0"><double>1</double></property>
  </widget>
  <widget class="ORVModalMarginConstraint" name="sideMargins">
   <property name="item" stdset="0"><string>formLayout</string></property>
   <property name="attribute" stdset="0"><string>sideMargins</string></property>
   <property name="constant" stdset="0"><double>20</double></property>
  </widget>
 </widget>
</ui>
)";

// Looks up a named constraint outlet and returns its constant. A name that is missing or of
// another type yields -1, which no row of the table expects, so a lookup failure shows up as a
// mismatch rather than a crash.
qreal constantOf(kit::LoadedLayout& layout, const char* name) {
    auto* constraint = layout.outlet<kit::LayoutConstraint>(QString::fromLatin1(name));
    return constraint ? constraint->constant() : -1;
}

} // namespace

// Each row lists the constant every constraint should hold on one profile. For example, rowSpacing
// is designed at 24 and becomes 12 on the two short profiles, while headerHeight drops from 40 to
// 0 there.
TEST_F(StyledControlsTest, DeviceConstraintsAdaptTheirConstantsWhenTheLayoutLoads) {
    struct Case {
        const char* profile;
        qreal zeroed;
        qreal halved;
        qreal buttonHeight;
        qreal hairline;
        qreal modalMargin;
    };
    // The hairline column is one device pixel in points: 0.5 where the profile's scale is 2 and
    // 1/3 on the 414x736 profile. buttonHeight is 35 on 320x480 and 55 on every other profile,
    // regardless of the 44 written in the form.
    const Case cases[] = {
        {"320x480", 0, 12, 35, 0.5, 16},  {"320x568", 0, 12, 55, 0.5, 16},
        {"375x667", 40, 24, 55, 0.5, 32}, {"414x736", 40, 24, 55, 1.0 / 3, 48},
        {"tablet", 40, 24, 55, 0.5, 16},
    };
    for (const Case& c : cases) {
        // The profile must be current before the layout loads, because the constraints read it
        // while loading and keep the result.
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QString::fromLatin1(c.profile)));
        kit::LoadedLayout layout = loadLayout(kFormLayout, QStringLiteral("Form"));
        // A failed load stops this iteration, since every later check reads outlets from the
        // layout.
        ASSERT_TRUE(layout.isValid()) << c.profile << ": " << layout.errorString().toStdString();
        EXPECT_EQ(constantOf(layout, "headerHeight"), c.zeroed) << c.profile;
        EXPECT_EQ(constantOf(layout, "rowSpacing"), c.halved) << c.profile;
        // zeroSpacing is the same halving class as rowSpacing but starts at 0, so it stays 0 on
        // every profile.
        EXPECT_EQ(constantOf(layout, "zeroSpacing"), 0) << c.profile << ": zero is never halved";
        EXPECT_EQ(constantOf(layout, "buttonHeight"), c.buttonHeight) << c.profile;
        EXPECT_DOUBLE_EQ(constantOf(layout, "hairlineHeight"), c.hairline) << c.profile;
        EXPECT_EQ(constantOf(layout, "sideMargins"), c.modalMargin) << c.profile;

        QWidget* form = layout.view();
        // QLayout spacing is an int, so the halved constant is truncated before comparing. All
        // halved values in the table are whole numbers.
        EXPECT_EQ(form->layout()->spacing(), static_cast<int>(c.halved)) << c.profile;
        EXPECT_EQ(layout.outlet<QWidget>(QStringLiteral("bookButton"))->height(), c.buttonHeight)
            << c.profile;
        auto* hairline = layout.outlet<kit::View>(QStringLiteral("hairline"));
        // A black fill makes the hairline's rows countable in the painted output. At the current
        // app scale, exactly one row must come out painted.
        hairline->setBackgroundColor(Qt::black);
        EXPECT_EQ(testsupport::paintedDeviceRows(hairline, ORVAppUtil::scale()), 1)
            << c.profile << ": a hairline is one device pixel";
    }
}

// Only the halving class is checked here, on 320x568 where a positive constant would be halved.
TEST_F(StyledControlsTest, HalvingLeavesNegativeConstantsAndConstraintsMadeInCodeAlone) {
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(QStringLiteral("320x568")));
    ORVDivideByTwoForIphone5Constraint negative;
    negative.setConstant(-8);
    // The constraint is adapted by hand to the current profile, yet -8 stays as it is.
    negative.adaptToDevice(kit::DeviceProfile::current());
    EXPECT_EQ(negative.constant(), -8);

    // No layout and no `adaptToDevice` call here, so 24 must stay 24 even on a profile that
    // halves.
    ORVDivideByTwoForIphone5Constraint madeInCode;
    madeInCode.setConstant(24);
    EXPECT_EQ(madeInCode.constant(), 24) << "only a loading layout adapts its constraints";
}
