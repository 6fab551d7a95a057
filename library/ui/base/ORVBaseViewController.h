#pragma once

#include "kit/ui/SharedObject.h"
#include "kit/ui/ViewController.h"

#include <QImage>
#include <QString>
#include <memory>
#include <type_traits>

namespace kit {
struct Notification;
}

/// The base of the library's screens. Its view is built from the layout resource named after
/// the screen's concrete class (`layoutName()`) in the library's bundle. Once the view has
/// loaded, the screen re-applies its texts on every "languagechange" (`localizeView`) and
/// dismisses, without animation, what it presents (or itself) on "dismissAllViewControllers",
/// for as long as it lives; screens pushed on top of it show a back arrow without a title.
class ORVBaseViewController : public kit::ViewController {
    Q_OBJECT
public:
    /// Posted before the application routes to an order: every presented screen closes.
    static inline const QString DismissAllViewControllersNotification =
        QStringLiteral("dismissAllViewControllers");

    ORVBaseViewController();
    ~ORVBaseViewController() override;

    /// A new screen of class `Screen`, made with no arguments. Each base class names itself as
    /// the default; a concrete screen is made with `viewController<TheScreen>()` or its own
    /// factory.
    template <class Screen = ORVBaseViewController> static std::shared_ptr<Screen> viewController() {
        static_assert(std::is_base_of_v<ORVBaseViewController, Screen>, "a screen of the library");
        return kit::makeShared<Screen>();
    }

    /// A title that dialogs keep and show; this class never reads it.
    QString titleString() const { return m_titleString; }
    void setTitleString(const QString& titleString) { m_titleString = titleString; }

    /// The name web analytics records this screen's views under, once each time it comes on
    /// screen. Each concrete screen sets its own; empty (the default) records nothing.
    QString screenName() const { return m_screenName; }
    void setScreenName(const QString& screenName) { m_screenName = screenName; }

    /// Applies every visible text of the screen. Screens override it; it runs again on every
    /// language change.
    virtual void localizeView() {}

    /// The drawn back arrow, close cross or down arrow, in the brand's bar action colour, as
    /// the left bar button; a touch runs `closeButtonTouched`.
    void setLeftNavigationItemToBack();
    void setLeftNavigationItemToDismiss();
    void setLeftNavigationItemToDownArrow();
    /// A left bar button showing `image` whose touch runs `closeButtonTouched`.
    void setLeftNavigationButtonItemToImage(const QImage& image);

    /// Dismisses the screen, animated. Screens that close in their own way override it;
    /// `sender` is the touched bar button item.
    virtual void closeButtonTouched(QObject* sender);
    /// Dismisses what the screen presents (or the screen itself) without animation.
    void dismissViewControllerNotAnimated(const kit::Notification& notification);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

private:
    QString m_titleString;
    QString m_screenName;
};
