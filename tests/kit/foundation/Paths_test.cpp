/*
 * Tests that kit::Paths takes its data root from ORVANTA_DATA_DIR when no root is set, and from
 * setDataRoot otherwise. It also tests that the root, any parents it creates and the Documents
 * folder are made and left readable only by their owner. Both tests change process-wide state: the
 * environment and the data root.
 */
#include "kit/foundation/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using kit::Paths;

TEST(Paths, TheEnvironmentChoosesTheDataRootUnlessOverridden) {
    const QString fromEnvironment = QDir(testsupport::dataRoot()).filePath("from-environment");
    const QString overridden = QDir(testsupport::dataRoot()).filePath("overridden");
    qputenv("ORVANTA_DATA_DIR", fromEnvironment.toUtf8());

    // An empty root clears any override, so dataRoot falls back to the variable set just above.
    Paths::setDataRoot({});
    EXPECT_EQ(Paths::dataRoot(), fromEnvironment);
    EXPECT_TRUE(QFileInfo(Paths::documentsDirectory()).isDir());
    // The name goes under "Documents" in the root, giving fromEnvironment +
    // "/Documents/strings.json".
    EXPECT_EQ(Paths::inDocuments("strings.json"), fromEnvironment + "/Documents/strings.json");

    Paths::setDataRoot(overridden);
    EXPECT_EQ(Paths::inDataRoot("defaults.json"), overridden + "/defaults.json");
    EXPECT_TRUE(QFileInfo(overridden).isDir());
    // Unset so that later tests get the root they set rather than this one.
    qunsetenv("ORVANTA_DATA_DIR");
}

TEST(Paths, TheDataRootAndDocumentsAreMadeOwnerOnlyAndWiderOnesNarrowed) {
    // Every group and other bit; a folder is owner-only when its permissions masked with this are
    // 0.
    constexpr auto kGroupAndOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                     QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                     QFileDevice::WriteOther | QFileDevice::ExeOther;
    const QString parent = QDir(testsupport::dataRoot()).filePath("new");
    const QString root = QDir(parent).filePath("root");
    Paths::setDataRoot(root);
    const QString documents = Paths::documentsDirectory();
    // "new" did not exist, so this also checks the parent that setDataRoot had to create.
    for (const QString& folder : {parent, root, documents}) {
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        EXPECT_EQ(QFile::permissions(folder) & kGroupAndOthers, 0) << folder.toStdString();
    }

    // Another run meets folders that were made wider in between.
    const QString wider = QDir(testsupport::dataRoot()).filePath("wider");
    ASSERT_TRUE(QDir().mkpath(QDir(wider).filePath("Documents")));
    for (const QString& folder : {wider, QDir(wider).filePath("Documents")}) {
        // Adds read and search for others, as a wider folder found on a later run would have.
        QFile::setPermissions(folder,
                              QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    }
    Paths::setDataRoot(wider);
    EXPECT_EQ(QFile::permissions(Paths::dataRoot()) & kGroupAndOthers, 0);
    EXPECT_EQ(QFile::permissions(Paths::documentsDirectory()) & kGroupAndOthers, 0);
}
