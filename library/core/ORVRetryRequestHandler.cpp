/*
 * Holds a retry block and one alert: a network failure fills the alert with the helper's title and
 * message and shows it, and dismissing it with the first other button runs the block.
 */
#include "core/ORVRetryRequestHandler.h"

#include "core/ORVErrorMessageHelper.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "kit/ui/SharedObject.h"

std::shared_ptr<ORVRetryRequestHandler>
ORVRetryRequestHandler::handlerWithRetryBlock(RetryBlock retryBlock,
                                              std::shared_ptr<kit::AlertView> alertView) {
    auto handler = std::make_shared<ORVRetryRequestHandler>(std::move(retryBlock));
    // setupAlertView needs the handler already owned by a shared_ptr; otherwise weak_from_this()
    // is empty and the alert gets no delegate.
    handler->setupAlertView(std::move(alertView));
    return handler;
}

ORVRetryRequestHandler::ORVRetryRequestHandler(RetryBlock retryBlock) : m_retryBlock(std::move(retryBlock)) {}

void ORVRetryRequestHandler::setupAlertView(std::shared_ptr<kit::AlertView> alertView) {
    if (!alertView) {
        alertView = kit::makeShared<kit::AlertView>(QString(), QString(), weak_from_this(),
                                                    ORVTexts::text(ORVTextKeys::Ok),
                                                    QStringList{ORVTexts::text(ORVTextKeys::Retry)});
    }
    alertView->setDelegate(weak_from_this());
    m_alertView = std::move(alertView);
}

bool ORVRetryRequestHandler::shouldHandleErrorMessage(const ORVErrorMessageHelper* errorMessageHelper) const {
    return errorMessageHelper != nullptr && errorMessageHelper->errorIsNetworkRelated();
}

void ORVRetryRequestHandler::handleErrorMessageHelper(const ORVErrorMessageHelper& errorMessageHelper) {
    // An alert already visible is left alone, so a burst of failures yields one alert and one
    // retry.
    if (!m_alertView || m_alertView->isVisible()) {
        return;
    }
    m_alertView->setTitle(errorMessageHelper.title());
    m_alertView->setMessage(errorMessageHelper.message());
    m_alertView->show();
}

void ORVRetryRequestHandler::alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) {
    // On the handler's own alert this is the "retry" title; any other button runs nothing.
    if (buttonIndex == alertView.firstOtherButtonIndex()) {
        runRetryBlockIfNotNil();
    }
}

void ORVRetryRequestHandler::runRetryBlockIfNotNil() {
    if (m_retryBlock) {
        m_retryBlock();
    }
}
