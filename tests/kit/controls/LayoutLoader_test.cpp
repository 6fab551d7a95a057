/*
 * Tests that a Designer-style layout, loaded from a bundle on disk or from bytes, builds its
 * widget tree, binds named outlets with type checks, turns font points into pixels before
 * self-styling widgets awake, and creates constraint objects whose constants adapt to the current
 * device profile. Before each test, the fixture registers the test widget and constraint classes
 * with the loader and collects every reported layout error in `reported`. loadSignIn sets the
 * device profile first and only then writes kSignInLayout into a bundle and loads it, so the
 * constraints see the profile being tested. Errors are checked both as they reach the handler and
 * through LoadedLayout::errors().
 */
#include "kit/foundation/Bundle.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/LayoutLoader.h"
#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/layout/Outlet.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QSpacerItem>
#include <gtest/gtest.h>

using kit::DeviceProfile;
using kit::LayoutLoader;

namespace {

/// A styled label as the library makes them: restyles itself once loaded, keeping the size.
class TestStyledLabel : public kit::Label, public kit::NibAwakable {
    Q_OBJECT
public:
    using kit::Label::Label;
    // Records the pixel size it was handed before restyling, so a test can tell that the
    // point-to-pixel conversion happened before this call; it changes only weight and colour, so
    // the size survives.
    void awakeFromNib() override {
        sizeWhenAwoken = font().pixelSize();
        QFont bold = font();
        bold.setBold(true);
        setFont(bold);
        setTextColor(Qt::darkBlue);
    }
    // Stays 0 until awakeFromNib runs; for titleLabel it should read 13 after loading.
    int sizeWhenAwoken = 0;
};

// A tablet never counts, whatever its height; among phones 320x480 and 320x568 count, and 375x667
// does not.
bool isShortPhone(const DeviceProfile& profile) {
    return !profile.isTablet() && profile.height <= 568;
}

class TestHalvingConstraint : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;
    // Halves only positive constants, and only on short phones: the spacer's 40 becomes 20 and the
    // row spacing's 24 becomes 12 on 320x568, while other profiles keep the layout's values.
    void adaptToDevice(const DeviceProfile& profile) override {
        if (constant() > 0 && isShortPhone(profile)) {
            setConstant(constant() / 2);
        }
    }
};

class TestButtonHeightConstraint : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;
    // Always replaces the layout's 44. The test uses a strict < here, unlike isShortPhone's <=, so
    // 320x480 gets 35 but 320x568 gets 55.
    void adaptToDevice(const DeviceProfile& profile) override {
        setConstant(!profile.isTablet() && profile.height < 568 ? 35 : 55);
    }
};

class TestSideMarginConstraint : public kit::LayoutConstraint {
    Q_OBJECT
public:
    using kit::LayoutConstraint::LayoutConstraint;
    void adaptToDevice(const DeviceProfile& profile) override {
        // Picks the margin by height alone: 736 gives 48, 667 gives 32, and anything else, tablets
        // included, gives 16, overriding the layout's 10.
        setConstant(profile.height == 736 ? 48 : profile.height == 667 ? 32 : 16);
    }
};

// The vertical layout holds the title, a fixed spacer, the body, the button and a line edit, so
// the spacer is item 1, which the spacing tests read with itemAt(1). Three constraints name their
// subclass through constraintClass. rowSpacing uses the subclass as its element class instead.
// Each constraint finds its target by object name and sets one attribute of it.
const char kSignInLayout[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>SignInView</class>
 <widget class="kit::View" name="SignInView">
  <property name="geometry"><rect><x>0</x><y>0</y><width>375</width><height>667</height></rect></property>
  <layout class="QVBoxLayout" name="mainLayout">
   <property name="spacing"><number>24</number></property>
   <item>
    <widget class="TestStyledLabel" name="titleLabel">
     <property name="font"><font><pointsize>13</pointsize></font></property>
     <property name="text"><string>Sign in &lt;b&gt;now&lt;/b&gt;</string></property>
    </widget>
   </item>
   <item>
    <spacer name="topSpacer">
     <property name="orientation"><enum>Qt::Vertical</enum></property>
     <property name="sizeType"><enum>QSizePolicy::Fixed</enum></property>
     <property name="sizeHint" stdset="0"><size><width>20</width><height>40</height></size></property>
    </spacer>
   </item>
   <item>
    <widget class="kit::Label" name="bodyLabel">
     <property name="font"><font><pointsize>17</pointsize></font></property>
     <property name="numberOfLines"><number>0</number></property>
    </widget>
   </item>
   <item>
    <widget class="kit::Button" name="signInButton">
     <property name="title"><string>Sign in</string></property>
    </widget>
   </item>
   <item>
    <widget class="QLineEdit" name="emailField"/>
   </item>
  </layout>
  <widget class="kit::LayoutConstraint" name="buttonHeight">
   <property name="item" stdset="0"><string>signInButton</string></property>
   <property name="attribute" stdset="0"><string>height</string></property>
   <property name="constant" stdset="0"><double>44</double></property>
   <property name="constraintClass" stdset="0"><string>TestButtonHeightConstraint</string></property>
  </widget>
  <widget class="kit::LayoutConstraint" name="topSpace">
   <property name="item" stdset="0"><string>topSpacer</string></property>
   <property name="attribute" stdset="0"><string>spacerHeight</string></property>
   <property name="constant" stdset="0"><double>40</double></property>
   <property name="constraintClass" stdset="0"><string>TestHalvingConstraint</string></property>
  </widget>
  <widget class="TestHalvingConstraint" name="rowSpacing">
   <property name="item" stdset="0"><string>mainLayout</string></property>
   <property name="attribute" stdset="0"><string>spacing</string></property>
   <property name="constant" stdset="0"><double>24</double></property>
  </widget>
  <widget class="kit::LayoutConstraint" name="sideMargins">
   <property name="item" stdset="0"><string>SignInView</string></property>
   <property name="attribute" stdset="0"><string>sideMargins</string></property>
   <property name="constant" stdset="0"><double>10</double></property>
   <property name="constraintClass" stdset="0"><string>TestSideMarginConstraint</string></property>
  </widget>
 </widget>
</ui>
)";

class LayoutLoaderTest : public testing::Test {
protected:
    // Handler messages in arrival order; each test gets a new fixture, so the list starts empty.
    QStringList reported;

    void SetUp() override {
        registerTestClasses();
        kit::LayoutErrors::setHandler([this](const QString& message) { reported << message; });
    }

    // Registered names must match the class strings in kSignInLayout. Each factory parents the new
    // object to the widget it is given, so Qt's parent ownership deletes it with the view.
    static void registerTestClasses() {
        LayoutLoader::registerWidgetClass(QStringLiteral("TestStyledLabel"),
                                          [](QWidget* parent) { return new TestStyledLabel(parent); });
        LayoutLoader::registerConstraintClass(QStringLiteral("TestHalvingConstraint"), [](QWidget* parent) {
            return new TestHalvingConstraint(parent);
        });
        LayoutLoader::registerConstraintClass(
            QStringLiteral("TestButtonHeightConstraint"),
            [](QWidget* parent) { return new TestButtonHeightConstraint(parent); });
        LayoutLoader::registerConstraintClass(
            QStringLiteral("TestSideMarginConstraint"),
            [](QWidget* parent) { return new TestSideMarginConstraint(parent); });
    }

    /// A bundle in the test's data root holding the given layouts.
    kit::Bundle bundleWith(const QString& name, const QByteArray& layout) {
        // Every call writes under the same root, so a later bundle with a layout of the same name
        // overwrites the earlier file.
        const QString root = QDir(testsupport::dataRoot()).filePath(QStringLiteral("bundle"));
        QDir().mkpath(root + QStringLiteral("/layouts"));
        // The file closes when it goes out of scope on return, before the caller loads from the
        // bundle.
        QFile file(QStringLiteral("%1/layouts/%2.ui").arg(root, name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(layout);
        return kit::Bundle(root);
    }

    kit::LoadedLayout loadSignIn(const QString& profile = QStringLiteral("375x667")) {
        // Must come before the load, because the constraints adapt to whichever profile is current
        // while the layout is built.
        DeviceProfile::setCurrent(DeviceProfile::named(profile));
        return LayoutLoader::load(QStringLiteral("SignInView"),
                                  bundleWith(QStringLiteral("SignInView"), kSignInLayout));
    }
};

} // namespace

TEST_F(LayoutLoaderTest, BuildsTheLayoutWithItsOutletsBound) {
    kit::LoadedLayout layout = loadSignIn();
    ASSERT_TRUE(layout.isValid()) << layout.errorString().toStdString();

    QPointer<TestStyledLabel> title;
    kit::Button* button = nullptr;
    QPointer<QLineEdit> email;
    // bindOutlets fills QPointer and raw-pointer targets alike, checking each object's type
    // against the target's.
    EXPECT_TRUE(layout.bindOutlets({{"titleLabel", title}, {"signInButton", button}, {"emailField", email}}));
    ASSERT_TRUE(title && button && email);
    EXPECT_EQ(title->text(), QStringLiteral("Sign in <b>now</b>")) << "layout texts stay plain";
    EXPECT_EQ(button->title(), QStringLiteral("Sign in"));
    EXPECT_EQ(title->parentWidget(), layout.view());
    EXPECT_TRUE(reported.isEmpty());

    // takeView hands the root widget to the caller; the outlet lookup below still finds the button
    // afterwards.
    std::unique_ptr<QWidget> view = layout.takeView();
    EXPECT_EQ(view->objectName(), QStringLiteral("SignInView"));
    EXPECT_EQ(layout.outlet<kit::Button>(QStringLiteral("signInButton")), button);
}

TEST_F(LayoutLoaderTest, MissingAndMistypedOutletsAreReportedByName) {
    kit::LoadedLayout layout = loadSignIn();
    kit::Button* button = nullptr;
    kit::Button* missing = nullptr;
    QPointer<kit::Button> mistyped;

    // Binding does not stop at a failure: signInButton is still bound, and the missing and
    // mistyped targets stay null.
    EXPECT_FALSE(
        layout.bindOutlets({{"signInButton", button}, {"forgotButton", missing}, {"titleLabel", mistyped}}));
    EXPECT_NE(button, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(mistyped.isNull());
    ASSERT_EQ(reported.size(), 2);
    // Each message starts with the layout's name, followed by the failure in the order the outlets
    // were listed.
    EXPECT_EQ(reported[0], QStringLiteral("SignInView: outlet \"forgotButton\" is missing"));
    EXPECT_EQ(reported[1],
              QStringLiteral("SignInView: outlet \"titleLabel\" is a TestStyledLabel, not a kit::Button"));
    EXPECT_EQ(layout.errors(), reported);
}

TEST_F(LayoutLoaderTest, FontPointsBecomePixelsBeforeStyledWidgetsAwake) {
    kit::LoadedLayout layout = loadSignIn();
    auto* title = layout.outlet<TestStyledLabel>(QStringLiteral("titleLabel"));
    auto* body = layout.outlet<kit::Label>(QStringLiteral("bodyLabel"));
    ASSERT_TRUE(title && body);

    // Pointsize 13 arrives as pixelSize 13 already when awakeFromNib runs, and the size survives
    // the restyle.
    EXPECT_EQ(title->sizeWhenAwoken, 13);
    EXPECT_EQ(title->font().pixelSize(), 13);
    EXPECT_TRUE(title->font().bold());
    EXPECT_EQ(title->textColor(), QColor(Qt::darkBlue));
    EXPECT_EQ(body->font().pixelSize(), 17);
    EXPECT_EQ(body->numberOfLines(), 0);
}

TEST_F(LayoutLoaderTest, ConstraintsAdaptToTheDeviceProfile) {
    struct Case {
        const char* profile;
        int buttonHeight;
        int spacerHeight;
        int spacing;
        int sideMargin;
    };
    // Traced through the constraint classes: 320x480 is a short phone under 568, giving 35, 20, 12
    // and 16; 320x568 is short but not under 568, giving 55, 20, 12 and 16; 375x667 gives 55, 40,
    // 24 and 32; a tablet keeps 40 and 24 and takes the default margin 16.
    const Case cases[] = {
        {"320x480", 35, 20, 12, 16}, {"320x568", 55, 20, 12, 16}, {"375x667", 55, 40, 24, 32},
        {"414x736", 55, 40, 24, 48}, {"tablet", 55, 40, 24, 16},
    };
    for (const Case& c : cases) {
        // Each profile loads a new layout, so halving starts again from the layout's constants and
        // never compounds.
        kit::LoadedLayout layout = loadSignIn(QString::fromLatin1(c.profile));
        ASSERT_TRUE(layout.isValid()) << c.profile << ": " << layout.errorString().toStdString();
        auto* button = layout.outlet<kit::Button>(QStringLiteral("signInButton"));
        QLayout* main = layout.view()->layout();
        // A height constraint fixes both the minimum and the maximum height.
        EXPECT_EQ(button->minimumHeight(), c.buttonHeight) << c.profile;
        EXPECT_EQ(button->maximumHeight(), c.buttonHeight) << c.profile;
        EXPECT_EQ(main->itemAt(1)->spacerItem()->sizeHint().height(), c.spacerHeight) << c.profile;
        EXPECT_EQ(main->spacing(), c.spacing) << c.profile;
        EXPECT_EQ(main->contentsMargins().left(), c.sideMargin) << c.profile;
        EXPECT_EQ(main->contentsMargins().right(), c.sideMargin) << c.profile;
        EXPECT_EQ(layout.constraints().size(), 4);
    }
}

// Both routes to a subclass, the constraintClass property and the element class itself, create the
// registered type.
TEST_F(LayoutLoaderTest, ConstraintClassesComeFromTheRegistry) {
    kit::LoadedLayout layout = loadSignIn();
    EXPECT_NE(dynamic_cast<TestButtonHeightConstraint*>(
                  layout.outlet<kit::LayoutConstraint>(QStringLiteral("buttonHeight"))),
              nullptr);
    EXPECT_NE(dynamic_cast<TestHalvingConstraint*>(
                  layout.outlet<kit::LayoutConstraint>(QStringLiteral("rowSpacing"))),
              nullptr);
}

TEST_F(LayoutLoaderTest, ChangingAConstantAppliesItAtOnce) {
    kit::LoadedLayout layout = loadSignIn();
    auto* height = layout.outlet<kit::LayoutConstraint>(QStringLiteral("buttonHeight"));
    auto* topSpace = layout.outlet<kit::LayoutConstraint>(QStringLiteral("topSpace"));
    auto* button = layout.outlet<kit::Button>(QStringLiteral("signInButton"));
    QWidget* view = layout.view();

    height->setConstant(70);
    // Assigning a constant after loading takes effect at the next layout activation, with no
    // reload.
    topSpace->setConstant(0.5);
    view->layout()->activate();
    EXPECT_EQ(button->height(), 70);
    EXPECT_EQ(view->layout()->itemAt(1)->spacerItem()->geometry().height(), 1)
        << "a hairline keeps one point";
}

TEST_F(LayoutLoaderTest, ProblemsInTheResourceAreReported) {
    const QByteArray broken = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <widget class="kit::View" name="BrokenView">
  <widget class="NoSuchLabel" name="oddLabel"/>
  <widget class="kit::Label" name="plainLabel"/>
  <widget class="kit::LayoutConstraint" name="lostWidth">
   <property name="item" stdset="0"><string>nowhere</string></property>
   <property name="attribute" stdset="0"><string>width</string></property>
  </widget>
  <widget class="kit::LayoutConstraint" name="oddSpacing">
   <property name="item" stdset="0"><string>plainLabel</string></property>
   <property name="attribute" stdset="0"><string>spacing</string></property>
  </widget>
  <widget class="kit::LayoutConstraint" name="oddClass">
   <property name="item" stdset="0"><string>plainLabel</string></property>
   <property name="attribute" stdset="0"><string>width</string></property>
   <property name="constraintClass" stdset="0"><string>NoSuchConstraint</string></property>
  </widget>
 </widget>
</ui>
)";
    // Loading goes on past each problem, so all four are reported together and the layout is
    // invalid.
    kit::LoadedLayout layout = LayoutLoader::loadFromData(broken, QStringLiteral("BrokenView"));
    EXPECT_FALSE(layout.isValid());
    // The cases: an unregistered widget class, an unregistered constraint class, an item name that
    // does not exist, and an attribute the named widget does not have.
    EXPECT_EQ(layout.errors(),
              QStringList({
                  "BrokenView: unknown class \"NoSuchLabel\" for \"oddLabel\"",
                  "BrokenView: unknown constraint class \"NoSuchConstraint\" for \"oddClass\"",
                  "BrokenView: constraint \"lostWidth\" names no item \"nowhere\"",
                  "BrokenView: constraint \"oddSpacing\" cannot set \"spacing\" of \"plainLabel\"",
              }));
    EXPECT_EQ(reported, layout.errors());
}

TEST_F(LayoutLoaderTest, MissingOrUnreadableResourcesAreErrors) {
    const kit::Bundle bundle = bundleWith(QStringLiteral("Garbled"), "<ui><widget");
    // A layout absent from the bundle is an error, reported with the requested name as its prefix,
    // as the check on reported[0] expects.
    EXPECT_FALSE(LayoutLoader::load(QStringLiteral("Absent"), bundle).isValid());
    const kit::LoadedLayout garbled = LayoutLoader::load(QStringLiteral("Garbled"), bundle);
    EXPECT_FALSE(garbled.isValid());
    // Unparseable XML yields no view at all.
    EXPECT_EQ(garbled.view(), nullptr);
    EXPECT_FALSE(LayoutLoader::loadFromPath(QDir(testsupport::dataRoot()).filePath("none.ui")).isValid());
    // One report each: absent resource, garbled resource, missing file path.
    EXPECT_EQ(reported.size(), 3);
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("Absent: ")));
}

TEST_F(LayoutLoaderTest, LoadsNoDesignerPlugins) {
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    const QByteArray web = R"(<ui version="4.0"><widget class="QWebEngineView" name="page"/></ui>)";
    const kit::LoadedLayout layout = LayoutLoader::loadFromData(web, QStringLiteral("WebView"));
    EXPECT_TRUE(
        layout.errors().contains(QStringLiteral("WebView: unknown class \"QWebEngineView\" for \"page\"")));
    // An unregistered class is reported as unknown, and the application's library paths are left
    // as they were.
    EXPECT_EQ(QCoreApplication::libraryPaths(), libraryPaths);
}

#include "LayoutLoader_test.moc"
