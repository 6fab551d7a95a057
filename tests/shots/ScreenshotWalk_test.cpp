// Builds each screen the passenger sees and, when ORV_SHOTS_DIR is set, writes a PNG of it at
// the device scale, so a person can look at what the application shows.
#include "AppRootWindow.h"

#include "kit/ui/DeviceProfile.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

void writeShot(QWidget& widget, const kit::DeviceProfile& profile, const QString& name) {
    const QImage image = grabAtDeviceScale(widget, profile);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), profile.size() * profile.scale);
    const QString folder = qEnvironmentVariable("ORV_SHOTS_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, profile.name));
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

} // namespace

TEST(ScreenshotWalk, RootWindow) {
    for (const kit::DeviceProfile& profile : kit::DeviceProfile::all()) {
        std::unique_ptr<QWidget> window = makeAppRootWindow(profile);
        window->show();
        EXPECT_EQ(window->size(), profile.size());
        writeShot(*window, profile, QStringLiteral("01-root"));
    }
}
