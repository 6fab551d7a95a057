/*
 * Tests that a bundle reads its display name, version, raw settings and strings from JSON files in
 * its folder. It also checks that a localization folder's strings override the base table for some
 * language names and are ignored for others, that one environment variable replaces only the
 * service URL in the settings, and that resource lookups stay inside the bundle folder. A fixture
 * builds a fresh sample bundle under the test data root before each test, and the main bundle's
 * root can be pointed at it.
 */
#include "kit/foundation/Bundle.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using kit::Bundle;

namespace {

/// Sets an environment variable for the length of a test.
struct EnvironmentVariable {
    const char* name;
    // Sets the variable at once. The struct keeps only the name pointer, so the name must outlive
    // the object, as the string literals passed here do.
    EnvironmentVariable(const char* variable, const QByteArray& value) : name(variable) {
        qputenv(name, value);
    }
    // Removes the variable rather than restoring any earlier value, so a test using this ends with
    // the variable unset.
    ~EnvironmentVariable() { qunsetenv(name); }
};

/// A bundle folder with settings, a strings table and a picture in a subfolder.
class BundleTest : public testing::Test {
protected:
    void SetUp() override {
        root = QDir(testsupport::dataRoot()).filePath("Sample.bundle");
        // mkpath makes the bundle folder and its images subfolder in one call, so write() only has
        // to create files.
        QDir().mkpath(root + "/images");
        write("Info.json", R"({"CFBundleDisplayName": "Sample Taxi", "CFBundleShortVersionString": "4.2.0",
                               "OrvantaAPI": {"API-URL": "https://service.invalid/", "API-KEY": "k"}})");
        write("Localizable.json", R"({"AppPrefix": "SMP"})");
        write("images/logo.png", "png");
        // Written one level above the bundle, beside it in the data root, so the refused
        // ../outside lookups have a real file they must not reach.
        write("../outside.json", "{}");
    }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(root).filePath(name));
        // An ASSERT inside a void helper returns only from the helper; the calling test goes on
        // with the failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString root;
};

} // namespace

TEST_F(BundleTest, ReadsItsSettingsAndStrings) {
    const Bundle bundle(root);
    EXPECT_EQ(bundle.displayName(), "Sample Taxi");
    EXPECT_EQ(bundle.shortVersionString(), "4.2.0");
    EXPECT_EQ(bundle.infoDictionary().value("OrvantaAPI").toObject().value("API-URL").toString(),
              "https://service.invalid/");
    EXPECT_EQ(bundle.localizedString("AppPrefix"), "SMP");
    // An unknown key yields an empty string, not the key itself.
    EXPECT_TRUE(bundle.localizedString("missing").isEmpty());
}

TEST_F(BundleTest, StringsComeFromThePreferredLocalizationFirst) {
    // Overwrites the base table so that Cancel has a base value that can be told apart from the
    // localized ones.
    write("Localizable.json", R"({"AppPrefix": "SMP", "Cancel": "Avbryt"})");
    QDir(root).mkpath("en.lproj");
    write("en.lproj/Localizable.json", R"({"Cancel": "Cancel"})");
    QDir(root).mkpath("x.lproj");
    write("x.lproj/Localizable.json", R"({"Cancel": "Outside"})");
    const Bundle bundle(root);
    // Empty and sv have no folder and fall back to the base table. x has a folder yet is expected
    // to be ignored, and ../en must not reach en.lproj through a relative path. AppPrefix exists
    // only in the base table, so it must be found whatever the language.
    const struct {
        const char* language;
        const char* cancel;
    } cases[] = {{"", "Avbryt"}, {"en", "Cancel"}, {"sv", "Avbryt"}, {"x", "Avbryt"}, {"../en", "Avbryt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // The preferred localization is static and changes per case on one bundle object, so
        // lookups are expected to follow the current setting rather than one read at construction.
        Bundle::setPreferredLocalization(QString::fromLatin1(c.language));
        EXPECT_EQ(bundle.localizedString("Cancel"), c.cancel);
        EXPECT_EQ(bundle.localizedString("AppPrefix"), "SMP");
    }
}

TEST_F(BundleTest, TheEnvironmentOverridesOnlyTheServiceAddress) {
    const EnvironmentVariable url("ORVANTA_API_URL", "http://127.0.0.1:4321/");
    // The bundle is built while the variable is set, inside its lifetime.
    const QJsonObject api = Bundle(root).infoDictionary().value("OrvantaAPI").toObject();
    // The environment value replaces API-URL, while the key from Info.json survives.
    EXPECT_EQ(api.value("API-URL").toString(), "http://127.0.0.1:4321/");
    EXPECT_EQ(api.value("API-KEY").toString(), "k");
}

TEST_F(BundleTest, ResourcesAreFoundByNameOnlyInsideTheBundle) {
    const Bundle bundle(root);
    EXPECT_EQ(bundle.dataForResource("logo", "png", "images"), "png");
    struct Refused {
        QString name, type, subdirectory;
    };
    // Each of these is expected to be refused: a missing file, a slash in the name, .. in the name
    // or the subdirectory, a bare .., and an empty name with only a type.
    const std::vector<Refused> refused = {
        {"missing", "png", "images"},
        {"images/logo", "png", ""},
        {"../outside", "json", ""},
        {"..", "", ""},
        {"", "json", ""},
        {"outside", "json", ".."},
    };
    for (const Refused& item : refused) {
        // Joins subdirectory and name with a bar, so failing cases can be told apart.
        SCOPED_TRACE(QString(item.subdirectory + "|" + item.name).toStdString());
        EXPECT_TRUE(bundle.pathForResource(item.name, item.type, item.subdirectory).isEmpty());
    }
}

TEST_F(BundleTest, TheMainBundleCanBePointedElsewhere) {
    // Redirects the process-wide main bundle to the fixture folder.
    Bundle::setMainBundleRoot(root);
    EXPECT_EQ(Bundle::mainBundle().displayName(), "Sample Taxi");
}
