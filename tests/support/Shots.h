#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

class QWidget;
namespace kit {
class Label;
struct DeviceProfile;
} // namespace kit

namespace testsupport {

/// Writes `image` as `<fileName>.png` into the folder named by ORV_SHOTS_DIR (created when
/// missing), so a person can look at what a screen shows. Does nothing when the variable is not
/// set; a failed write fails the test.
void saveShot(const QImage& image, const QString& fileName);
/// Grabs `page` at the profile's device scale and saves it as `<name>-<profile name>`.
void saveShot(QWidget& page, const kit::DeviceProfile& profile, const QString& name);

/// Lato at a pixel size, for gallery pages built in code.
QFont lato(int pixels, QFont::Weight weight = QFont::Normal);
/// A label with its text, font and colour, for gallery pages built in code.
kit::Label* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent);

} // namespace testsupport
