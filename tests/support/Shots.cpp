/*
 * Grabs phone screens, saves them as pictures and hands them to the shared layout check. The image
 * overload of saveShot writes files only when ORV_SHOTS_DIR is set. The widget overloads still
 * pass every shot to ShotLayouts either way. ProfileScope and ShotCamera each keep a copy of the
 * current device profile and put it back when they are destroyed.
 */
#include "support/Shots.h"

#include "AppRootWindow.h"
#include "support/ShotLayouts.h"
#include "support/TestSupport.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"

#include <QDir>
#include <gtest/gtest.h>

namespace testsupport {

void saveShot(const QImage& image, const QString& fileName) {
    // Returning here only skips the file. The widget overload still records the layout afterwards.
    const QString folder = qEnvironmentVariable("ORV_SHOTS_DIR");
    if (folder.isEmpty()) {
        return;
    }
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(fileName + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path)) << "cannot write " << path.toStdString();
}

void saveShot(QWidget& page, const kit::DeviceProfile& profile, const QString& screen) {
    auto* window = qobject_cast<kit::Window*>(&page);
    // A kit::Window grabs itself. Any other page goes through grabAtDeviceScale for the given
    // profile.
    const QImage image = window ? window->grab() : grabAtDeviceScale(page, profile);
    // ASSERT_EQ returns from this function when it fails, so a wrongly sized grab is neither saved
    // nor checked.
    ASSERT_EQ(image.size(), profile.pixelSize());
    saveShot(image, QStringLiteral("%1-%2").arg(screen, profile.name));
    ShotLayouts::shared().record(screen, profile.name, page);
}

void saveShot(kit::Window& window, const QString& screen) {
    saveShot(window, window.profile(), screen);
}

QFont lato(int pixels, QFont::Weight weight) {
    QFont font(QStringLiteral("Lato"));
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

kit::Label* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* result = new kit::Label(parent);
    result->setText(text);
    result->setFont(font);
    result->setTextColor(color);
    return result;
}

ProfileScope::ProfileScope(const char* name)
    : m_name(QString::fromLatin1(name)),
      m_saved(std::make_unique<kit::DeviceProfile>(kit::DeviceProfile::current())) {
    // The current profile is copied into m_saved before it is replaced, so the destructor can put
    // it back.
    kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(m_name));
}

ProfileScope::~ProfileScope() {
    kit::DeviceProfile::setCurrent(*m_saved);
}

ShotCamera::ShotCamera(QString prefix)
    : m_prefix(std::move(prefix)),
      m_saved(std::make_unique<kit::DeviceProfile>(kit::DeviceProfile::current())) {}

ShotCamera::~ShotCamera() {
    kit::DeviceProfile::setCurrent(*m_saved);
}

void ShotCamera::shoot(kit::Window& window, const QString& name, const QString& profile,
                       double settleSeconds) const {
    advance(settleSeconds);
    // Virtual time runs first, then posted events, so work scheduled by timers is drawn before the
    // grab.
    processEvents();
    ASSERT_EQ(window.profile().name, profile);
    ASSERT_EQ(window.profile().pixelSize(), kit::DeviceProfile::current().pixelSize());
    // saveShot adds the profile name, which gives the file <prefix>-<name>-<profile>.
    saveShot(window, QStringLiteral("%1-%2").arg(m_prefix, name));
}

} // namespace testsupport
