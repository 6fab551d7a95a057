#pragma once

#include "shell/ORVAppDelegate.h"

/// The brand's application delegate: on a phone it installs the brand object and hands the
/// launch to the library; on a tablet it starts web analytics and shows the web booking site
/// instead, and nothing of the library runs.
class AppDelegate : public ORVAppDelegate {
public:
    static constexpr double kTabletDispatchInterval = 5;

    AppDelegate();
    ~AppDelegate() override;

    bool applicationDidFinishLaunchingWithOptions(kit::Application& application,
                                                  const QVariantMap& options) override;

    /// The tablet's window; null on a phone.
    kit::Window* tabletWindow() const { return m_tabletWindow.get(); }

private:
    std::unique_ptr<kit::Window> m_tabletWindow;
};
