#pragma once

#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"

#include <QWidget>
#include <memory>

/// The view that an account screen's overlays and pickers cover: its navigation controller's
/// view, so the bar is covered too, or the screen's own view when it stands alone.
inline QWidget* ORVAccountScreenHostView(kit::ViewController& screen) {
    const auto navigation = screen.navigationController();
    return navigation ? navigation->view() : screen.view();
}

/// What the account screens share as screens: handing themselves out in the roles they play,
/// and the view their overlays and pickers cover. `Screen` is the screen class that derives
/// from it.
template <class Screen> class ORVAccountScreen {
protected:
    /// The screen in one of its roles (delegate, data source), sharing the screen's ownership.
    template <class Role> std::shared_ptr<Role> self() {
        Screen& screen = static_cast<Screen&>(*this);
        return std::shared_ptr<Role>(screen.shared_from_this(), static_cast<Role*>(&screen));
    }

    QWidget* hostView() { return ORVAccountScreenHostView(static_cast<Screen&>(*this)); }
};
