#pragma once

#include "kit/ui/NavigationController.h"

/// The library's navigation controller: the main stack and every screen presented wrapped in
/// a stack of its own. After a language change it returns to its root screen when it next
/// appears.
class ORVNavigationViewController : public kit::NavigationController {
    Q_OBJECT
public:
    using kit::NavigationController::NavigationController;

    /// `screen` as the root of a new navigation controller whose delegate is the application
    /// delegate, ready to be presented.
    static std::shared_ptr<ORVNavigationViewController>
    wrapInNavigationController(const std::shared_ptr<kit::ViewController>& screen);
    /// Makes the application delegate this controller's delegate, when the application's delegate
    /// is the library's.
    void setApplicationDelegateAsDelegate();

    QString lastKnownLocale() const { return m_lastKnownLocale; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QString m_lastKnownLocale;
};
