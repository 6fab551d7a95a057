/*
 * Checks the bundled Lato fonts and the branding they feed. It confirms that the five faces load
 * and register, that each brand font role maps to its own face, and that a font missing from the
 * bundle is reported through a Qt warning. It also checks that setting up the branding fills the
 * shared appearance for bars, the back button, the search field and the status bar. A WarningLog
 * captures Qt warnings for as long as it lives, so a test can require none or exactly one. Faces
 * are registered only when a font of their weight is first made, and they must be stored
 * uncompressed.
 */
#include "LibraryImplementation.h"

#include "artwork/icons/ORVNavigationItemBack.h"
#include "core/OrvantaLibrary.h"
#include "shell/ORVBrandingHelper.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/Appearance.h"
#include "kit/ui/Application.h"
#include "kit/ui/Font.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"

#include <QFontInfo>
#include <QRawFont>
#include <QResource>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Brand = LibraryImplementation;

/// Collects the warnings written while it lives.
class WarningLog {
public:
    // The comma operator sets the static sink before the handler is installed, so any warning
    // reaching the handler finds the list in place. The handler in force before is kept so the
    // destructor can put it back.
    WarningLog() { s_lines = &m_lines, m_previous = qInstallMessageHandler(&WarningLog::handle); }
    ~WarningLog() {
        // The earlier handler goes back first, so handle is no longer called by the time the sink
        // is cleared.
        qInstallMessageHandler(m_previous);
        s_lines = nullptr;
    }
    const QStringList& lines() const { return m_lines; }

private:
    // Only warnings are kept. Other message types are dropped, and nothing is passed on to the
    // previous handler, so captured warnings stay off the console while a log lives.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && s_lines) {
            s_lines->append(message);
        }
    }

    // Static because a Qt message handler is a plain function with no context argument. A second
    // live log overwrites this pointer, and either log's destructor then clears it for both.
    static inline QStringList* s_lines = nullptr;
    QStringList m_lines;
    QtMessageHandler m_previous = nullptr;
};

// pixelSize() returns an int and is compared with the qreal. A font sized in points reports -1
// here, so only a font set in pixels can match, such as 17 px.
bool sameFont(const QFont& actual, const QString& family, qreal pixelSize, QFont::Weight weight) {
    return actual.family() == family && actual.pixelSize() == pixelSize && actual.weight() == weight;
}

} // namespace

// Each face is read as raw bytes from the bundle's fonts folder and parsed at 17 px. Family and
// style are thus checked from the file itself, independent of registration. Every face must then
// load twice, and the whole loop must write no warning.
TEST(ORVBrandingHelper, TheBundleCarriesTheFiveLatoFacesAndRegistersEach) {
    struct Case {
        const char* file;
        const char* style;
    };
    const Case cases[] = {
        {"Lato-Black", "Black"},     {"Lato-Bold", "Bold"},         {"Lato-Light", "Light"},
        {"Lato-Regular", "Regular"}, {"Lato-Semibold", "Semibold"},
    };
    WarningLog warnings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QByteArray data = OrvantaLibrary::libraryBundle()->dataForResource(
            c.file, QStringLiteral("ttf"), QStringLiteral("fonts"));
        const QRawFont face(data, 17);
        // An empty or non-font byte array gives an invalid raw font. ASSERT stops this case here
        // before the name checks.
        ASSERT_TRUE(face.isValid());
        EXPECT_EQ(face.familyName(), "Lato");
        EXPECT_EQ(face.styleName(), c.style);
        EXPECT_TRUE(ORVBrandingHelper::loadCustomFontWithName(c.file));
        EXPECT_TRUE(ORVBrandingHelper::loadCustomFontWithName(c.file)) << "a second time only confirms it";
    }
    EXPECT_TRUE(warnings.lines().isEmpty()) << warnings.lines().join('\n').toStdString();
}

// QFontInfo reports the face the font database actually chose. A role whose face was never loaded
// would fall back to another family and fail the family or style check.
TEST(ORVBrandingHelper, EachFontRoleResolvesToItsLatoFace) {
    ORVBrandingHelper::loadCustomFont();
    const Brand brand;
    struct Case {
        const char* role;
        std::function<QFont(qreal)> font;
        const char* style;
    };
    const Case cases[] = {
        {"standard", [&](qreal size) { return brand.standardFontWithSize(size); }, "Regular"},
        {"bold", [&](qreal size) { return brand.standardBoldFontWithSize(size); }, "Bold"},
        {"semibold", [&](qreal size) { return brand.standardSemiBoldFontWithSize(size); }, "Semibold"},
        {"light", [&](qreal size) { return brand.standardLightFontWithSize(size); }, "Light"},
        {"black", [&](qreal size) { return brand.standardBlackFontWithSize(size); }, "Black"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        const QFontInfo resolved(c.font(17));
        EXPECT_EQ(resolved.family(), "Lato");
        EXPECT_EQ(resolved.styleName(), c.style);
        EXPECT_EQ(resolved.pixelSize(), 17);
    }
}

// "Lato-Hairline" has no file in the bundle. The load returns false and writes exactly one warning
// naming the file with its .ttf extension, and a bundled face still loads afterwards.
TEST(ORVBrandingHelper, AFontThatCannotBeLoadedIsReportedAndTheOthersStillLoad) {
    WarningLog warnings;
    EXPECT_FALSE(ORVBrandingHelper::loadCustomFontWithName("Lato-Hairline"));
    ASSERT_EQ(warnings.lines().size(), 1);
    EXPECT_TRUE(warnings.lines().front().startsWith("Failed to load font: Lato-Hairline.ttf"))
        << warnings.lines().front().toStdString();
    EXPECT_TRUE(ORVBrandingHelper::loadCustomFontWithName("Lato-Bold"));
}

TEST(ORVBrandingHelper, TheBrandStylesTheBarsTheBackButtonTheSearchFieldAndTheStatusBar) {
    // The brand is installed as the library delegate before setup so the helper reads its colours
    // and fonts from it. Expected values come from a second instance of the same type.
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<Brand>());
    const Brand brand;
    ORVBrandingHelper::setupBrandingForApplication();

    const kit::Appearance& appearance = kit::Appearance::sharedAppearance();
    EXPECT_EQ(appearance.navigationBar.barTintColor, brand.titleBarColor());
    EXPECT_EQ(appearance.navigationBar.tintColor, brand.titleBarActionColor());
    EXPECT_TRUE(appearance.navigationBar.backgroundImage.isNull());
    // The shadow image must be set, holding a null image; an unset optional fails this assertion.
    ASSERT_TRUE(appearance.navigationBar.shadowImage.has_value());
    EXPECT_TRUE(appearance.navigationBar.shadowImage->isNull()) << "no line under the bars";
    EXPECT_EQ(appearance.navigationBar.titleColor, brand.titleBarTextColor());
    // The title takes the semibold weight (DemiBold) at 17 px. Bar buttons take regular at 17 px
    // and the search field regular at 15 px.
    EXPECT_TRUE(sameFont(appearance.navigationBar.titleFont, "Lato", 17, QFont::DemiBold));
    EXPECT_TRUE(sameFont(appearance.barButtonItem.titleFont, "Lato", 17, QFont::Normal));
    EXPECT_EQ(appearance.barButtonItem.backButtonBackgroundImage,
              ORVNavigationItemBack::imageWithInsetAndColor(brand.titleBarActionColor()));
    // Only the left edge has a cap inset, 26 wide; the other edges are zero.
    EXPECT_EQ(appearance.barButtonItem.backButtonBackgroundCapInsets, QMargins(26, 0, 0, 0));
    EXPECT_TRUE(sameFont(appearance.searchField.font, "Lato", 15, QFont::Normal));
    EXPECT_EQ(kit::Application::sharedApplication().statusBarStyle(), kit::StatusBar::Style::LightContent);

    // Built after setup, so this bar shows that the shared appearance reaches bars created later,
    // not only the values stored.
    kit::NavigationBar bar;
    EXPECT_EQ(bar.barTintColor(), brand.titleBarColor()) << "every bar made afterwards takes the brand";
    EXPECT_EQ(bar.titleColor(), brand.titleBarTextColor());
}

TEST(ORVBrandingHelper, EachFaceIsRegisteredWhenAFontOfItsWeightIsFirstMade) {
    // Clearing the provided faces at the start and again at the end keeps other tests' font use
    // from deciding what counts as registered here.
    kit::Font::resetProvidedFaces();
    ORVBrandingHelper::loadCustomFont();
    EXPECT_FALSE(kit::Font::isFaceRegistered("Lato", QFont::Black)) << "providing registers nothing yet";
    const Brand brand;
    // Making a black font registers only the black face. Light stays unregistered until a light
    // font is made.
    brand.standardBlackFontWithSize(17);
    EXPECT_TRUE(kit::Font::isFaceRegistered("Lato", QFont::Black));
    EXPECT_FALSE(kit::Font::isFaceRegistered("Lato", QFont::Light));
    kit::Font::resetProvidedFaces();
}

// Each font is opened as a QResource and must report NoCompression. For a compressed resource,
// QResource::data() returns packed bytes, which would have to be unpacked into a copy before the
// font could be registered.
TEST(ORVBrandingHelper, TheFontsAreStoredUncompressedSoTheyAreRegisteredWhereTheyLie) {
    for (const char* name : {"Lato-Black", "Lato-Bold", "Lato-Light", "Lato-Regular", "Lato-Semibold"}) {
        SCOPED_TRACE(name);
        const QResource font(OrvantaLibrary::libraryBundle()->pathForResource(name, QStringLiteral("ttf"),
                                                                              QStringLiteral("fonts")));
        ASSERT_TRUE(font.isValid());
        EXPECT_EQ(font.compressionAlgorithm(), QResource::NoCompression);
    }
}
