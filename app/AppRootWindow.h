#pragma once

#include "kit/ui/DeviceProfile.h"

#include <QImage>
#include <QWidget>
#include <memory>

/// The application's top-level window: phone-sized for the device profile, titled with the
/// bundle's display name, showing the empty root screen in the brand's background.
std::unique_ptr<QWidget> makeAppRootWindow(const kit::DeviceProfile& profile);

/// A picture of `widget` at the device scale of `profile`.
QImage grabAtDeviceScale(QWidget& widget, const kit::DeviceProfile& profile);
