#pragma once

#include "ui/base/ORVBaseViewController.h"

#include <memory>

class ORVModalViewControllerTransitioningDelegate;

/// The base of every dialog: it slides up from the bottom edge over the screen it covers, which
/// stays on screen dimmed with translucent black, and slides back down when it is dismissed.
/// Present it with the ordinary animated presentation; nothing else is needed.
class ORVModalViewController : public ORVBaseViewController {
    Q_OBJECT
public:
    /// Installs the bottom-up transition for this dialog.
    ORVModalViewController();
    ~ORVModalViewController() override;

    /// Owned here: the screen holds its transitioning delegate only weakly.
    std::shared_ptr<ORVModalViewControllerTransitioningDelegate> customTransitionDelegate() const {
        return m_customTransitionDelegate;
    }
    /// Keeps `delegate` and installs it as this screen's transitioning delegate.
    void
    setCustomTransitionDelegate(const std::shared_ptr<ORVModalViewControllerTransitioningDelegate>& delegate);

protected:
    /// The layout's view, or a clear painted view when the dialog has no layout resource: the
    /// dimming becomes the root view's background.
    void loadView() override;
    /// Told `true` while the keyboard leaves the dialog's box less room below the status bar than
    /// it needs, `false` once the keyboard has gone: the buttons of the layout's "buttonColumn"
    /// stand side by side meanwhile.
    virtual void layoutForShortRoom(bool shortRoom);

private:
    std::shared_ptr<ORVModalViewControllerTransitioningDelegate> m_customTransitionDelegate;
};
