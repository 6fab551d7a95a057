#pragma once

#include "kit/ui/AlertView.h"
#include "kit/ui/AlertViewDelegate.h"

#include <functional>
#include <memory>

class ORVErrorMessageHelper;

/// Lets the passenger repeat a request that failed for network reasons: one alert with "ok"
/// and "retry", reused for every failure of that request kind, and the retry block run once
/// for every "retry" touched. Make it with `handlerWithRetryBlock` and keep it as long as the
/// screen that offers the retry.
class ORVRetryRequestHandler : public kit::AlertViewDelegate,
                               public std::enable_shared_from_this<ORVRetryRequestHandler> {
public:
    using RetryBlock = std::function<void()>;

    /// A handler with its own alert, or with `alertView` when one is given.
    static std::shared_ptr<ORVRetryRequestHandler>
    handlerWithRetryBlock(RetryBlock retryBlock, std::shared_ptr<kit::AlertView> alertView = {});

    explicit ORVRetryRequestHandler(RetryBlock retryBlock);

    /// `alertView` becomes the handler's alert with the handler as its delegate; without one the
    /// handler makes its own: no title or message, "ok" to close and "retry".
    void setupAlertView(std::shared_ptr<kit::AlertView> alertView);

    /// True for a network failure.
    bool shouldHandleErrorMessage(const ORVErrorMessageHelper* errorMessageHelper) const;
    /// Shows the alert with the helper's texts, unless it is already on screen or waiting.
    void handleErrorMessageHelper(const ORVErrorMessageHelper& errorMessageHelper);

    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;
    void runRetryBlockIfNotNil();

    RetryBlock retryBlock() const { return m_retryBlock; }
    void setRetryBlock(RetryBlock retryBlock) { m_retryBlock = std::move(retryBlock); }
    std::shared_ptr<kit::AlertView> alertView() const { return m_alertView; }

private:
    RetryBlock m_retryBlock;
    std::shared_ptr<kit::AlertView> m_alertView;
};
