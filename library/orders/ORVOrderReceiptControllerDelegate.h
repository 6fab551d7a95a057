/*
 * Callbacks the receipt table makes into the screen that owns it: taps on the mail, rating and
 * book-again rows, a request to present a modal screen, and the table's scroll events.
 */
#pragma once

#include <memory>

namespace kit {
class ScrollView;
class ViewController;
} // namespace kit

/// What the receipt table asks of the order screen.
class ORVOrderReceiptControllerDelegate {
public:
    virtual ~ORVOrderReceiptControllerDelegate() = default;
    virtual void didSelectEmailRow() = 0;
    virtual void didSelectRatingRow() = 0;
    virtual void didSelectBookSameTripRow() = 0;
    virtual void didSelectBookHomeTripRow() = 0;
    virtual void presentModalViewController(const std::shared_ptr<kit::ViewController>& viewController) = 0;
    virtual void scrollViewDidScroll(kit::ScrollView& scrollView) = 0;
};
