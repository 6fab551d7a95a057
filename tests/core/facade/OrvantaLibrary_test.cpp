/*
 * Checks the OrvantaLibrary facade: one shared instance that holds and keeps the brand delegate,
 * and a library bundle that exists only while the library's Qt resources are registered. The
 * resources are unregistered and re-registered through Q_CLEANUP_RESOURCE and Q_INIT_RESOURCE. A
 * scope guard ties their absence to one block, so the rest of the process sees them again.
 */
#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"
#include "kit/foundation/Bundle.h"
#include "shell/ORVBaseLibraryImplementation.h"

#include <QtCore/qglobal.h>
#include <gtest/gtest.h>

// Outside any namespace, where the resource functions are declared.
static void removeLibraryResources() {
    // The bundle resource is removed before the fonts, and restored after them below, so the two
    // calls undo each other in reverse order.
    Q_CLEANUP_RESOURCE(OrvantaLibraryBundle);
    Q_CLEANUP_RESOURCE(OrvantaLibraryFonts);
}
static void restoreLibraryResources() {
    Q_INIT_RESOURCE(OrvantaLibraryFonts);
    Q_INIT_RESOURCE(OrvantaLibraryBundle);
}

namespace {

// A minimal concrete brand; its colours matter to no test here, only the object's identity and
// lifetime.
class PlainBrand : public ORVBaseLibraryImplementation {
public:
    QColor readableAgainstBackgroundColor() const override { return Qt::white; }
    QColor titleBarTextColor() const override { return Qt::white; }
    QColor titleBarActionColor() const override { return Qt::white; }
    QColor titleBarColor() const override { return Qt::black; }
    QColor primaryButtonColor() const override { return Qt::blue; }
    QColor primaryButtonColorHighlighted() const override { return Qt::darkBlue; }
    QColor primaryButtonTextColor() const override { return Qt::white; }
    QColor flapperColor() const override { return Qt::gray; }
    QColor primaryIconColor() const override { return Qt::blue; }
    QColor primaryIconColorDark() const override { return Qt::darkBlue; }
    QColor primaryIconColorDarkHighlighted() const override { return Qt::cyan; }
    QColor primaryButtonColorDark() const override { return Qt::darkCyan; }
    QColor menuLoginTextColor() const override { return Qt::white; }
    QColor menuLoginBorderColor() const override { return Qt::white; }
    QColor menuLoggedInTextColor() const override { return Qt::white; }
    QColor menuLoggedInBackgroundColor() const override { return Qt::white; }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return false; }
};

/// Takes the library's compiled-in resources away for one test, as in a build without them.
class WithoutLibraryResources {
public:
    // Removal happens on construction and restoration in the destructor, which also runs when an
    // ASSERT leaves the scope early.
    WithoutLibraryResources() { removeLibraryResources(); }
    ~WithoutLibraryResources() { restoreLibraryResources(); }
};

} // namespace

TEST(OrvantaLibrary, OneSharedInstanceHoldsTheBrandObject) {
    EXPECT_EQ(&OrvantaLibrary::library(), &OrvantaLibrary::library());
    // This holds only while no delegate has yet been set in this process, so the check depends on
    // running before any setLibraryDelegate call.
    EXPECT_EQ(OrvantaLibrary::delegate(), nullptr);

    auto brand = std::make_shared<PlainBrand>();
    OrvantaLibrary::library().setLibraryDelegate(brand);
    EXPECT_EQ(OrvantaLibrary::delegate(), brand.get());
    EXPECT_EQ(OrvantaLibrary::library().libraryDelegate(), brand.get());

    // The facade owns the brand object: it lives on when the caller lets go.
    std::weak_ptr<PlainBrand> watched = brand;
    // Dropping the test's own shared_ptr leaves the facade's copy as the only owner, so the
    // weak_ptr must still see a live object.
    brand.reset();
    EXPECT_FALSE(watched.expired());
}

TEST(OrvantaLibrary, LibraryBundleHoldsTheLibraryResources) {
    kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    ASSERT_NE(bundle, nullptr);
    // A non-empty path shows the compiled-in clientConfig.json is reachable through the bundle.
    EXPECT_FALSE(bundle->pathForResource("clientConfig", "json").isEmpty());
}

TEST(OrvantaLibrary, LibraryBundleIsNullWhileTheResourcesAreMissing) {
    {
        WithoutLibraryResources missing;
        EXPECT_EQ(OrvantaLibrary::libraryBundle(), nullptr);
        // The generic client configuration is read from the library bundle, so with the resources
        // gone it has no value at all rather than an empty dictionary.
        EXPECT_FALSE(ORVClientConfigManager::genericClientConfig().has_value());
    }
    // Outside the block the guard has re-registered the resources, so the bundle is found again.
    EXPECT_NE(OrvantaLibrary::libraryBundle(), nullptr);
}
