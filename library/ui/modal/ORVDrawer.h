#pragma once

#include <memory>

namespace kit {
class ViewController;
}

/// A container that shows one content screen beside a drawer (the root drawer). Code that must
/// reach the screen the passenger sees asks it for its content screen.
class ORVDrawer {
public:
    virtual ~ORVDrawer() = default;

    virtual std::shared_ptr<kit::ViewController> contentViewController() const = 0;
};
