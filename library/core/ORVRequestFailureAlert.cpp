/*
 * Keeps one presenter in a shared registry slot and hands each failed request's response and error
 * to it; setPresenter replaces any earlier one, and with none installed nothing happens.
 */
#include "core/ORVRequestFailureAlert.h"

#include "kit/foundation/SharedRegistry.h"

namespace {

struct InstalledPresenter {
    ORVRequestFailureAlert::Presenter presenter;
};

} // namespace

void ORVRequestFailureAlert::setPresenter(Presenter presenter) {
    kit::shared<InstalledPresenter>().presenter = std::move(presenter);
}

void ORVRequestFailureAlert::showConnectionAlertWithResponse(const kit::HTTPURLResponse& response,
                                                             const std::optional<kit::Error>& error) {
    if (const Presenter& presenter = kit::shared<InstalledPresenter>().presenter) {
        presenter(response, error);
    }
}
