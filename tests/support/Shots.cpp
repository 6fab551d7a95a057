#include "support/Shots.h"

#include <QDir>
#include <gtest/gtest.h>

namespace testsupport {

void saveShot(const QImage& image, const QString& fileName) {
    const QString folder = qEnvironmentVariable("ORV_SHOTS_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path)) << "cannot write " << path.toStdString();
}

} // namespace testsupport
