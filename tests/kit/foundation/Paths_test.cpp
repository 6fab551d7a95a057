#include "kit/foundation/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using kit::Paths;

TEST(Paths, TheEnvironmentChoosesTheDataRootUnlessOverridden) {
    const QString fromEnvironment = QDir(testsupport::dataRoot()).filePath("from-environment");
    const QString overridden = QDir(testsupport::dataRoot()).filePath("overridden");
    qputenv("ORVANTA_DATA_DIR", fromEnvironment.toUtf8());

    Paths::setDataRoot({});
    EXPECT_EQ(Paths::dataRoot(), fromEnvironment);
    EXPECT_TRUE(QFileInfo(Paths::documentsDirectory()).isDir());
    EXPECT_EQ(Paths::inDocuments("strings.json"), fromEnvironment + "/Documents/strings.json");

    Paths::setDataRoot(overridden);
    EXPECT_EQ(Paths::inDataRoot("defaults.json"), overridden + "/defaults.json");
    EXPECT_TRUE(QFileInfo(overridden).isDir());
    qunsetenv("ORVANTA_DATA_DIR");
}
