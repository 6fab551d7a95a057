#pragma once

#include <QImage>
#include <QString>

namespace testsupport {

/// Writes `image` as `<fileName>.png` into the folder named by ORV_SHOTS_DIR (created when
/// missing), so a person can look at what a screen shows. Does nothing when the variable is not
/// set; a failed write fails the test.
void saveShot(const QImage& image, const QString& fileName);

} // namespace testsupport
