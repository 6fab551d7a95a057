#pragma once

#include "shell/ORVAppDelegate.h"

/// The brand's application delegate: installs the brand object and hands the launch to the
/// library.
class AppDelegate : public ORVAppDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(kit::Application& application,
                                                  const QVariantMap& options) override;
};
