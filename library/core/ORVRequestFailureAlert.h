#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"

#include <functional>
#include <optional>

/// The user requests' way to the shared connection alert of a failed request, until the alert
/// helpers take its place: whoever shows the alerts installs the presenter; without one nothing
/// is shown.
class ORVRequestFailureAlert {
public:
    using Presenter =
        std::function<void(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error)>;

    ORVRequestFailureAlert() = delete;

    static void setPresenter(Presenter presenter);
    /// Shows the connection alert for the failed request's reply and error.
    static void showConnectionAlertWithResponse(const kit::HTTPURLResponse& response,
                                                const std::optional<kit::Error>& error);
};
