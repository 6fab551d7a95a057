#pragma once

#include <memory>

namespace kit {
class ViewController;
}

/// Helpers on screens.
namespace UIViewController_OrvantaLibrary {

/// The screen at the end of the chain of presented screens that starts at `viewController`:
/// `viewController` itself when it presents nothing.
std::shared_ptr<kit::ViewController>
topMostViewController(const std::shared_ptr<kit::ViewController>& viewController);

} // namespace UIViewController_OrvantaLibrary
