/*
 * Turns a successful reply of the booking service into what the passenger sees. An "APIMessage"
 * object in the body becomes an analytics event and an alert, and an "Orvanta-Alert" header
 * becomes a second alert whose text is looked up by that key. The body is read first, then the
 * header through the request operation, so one reply can show both alerts. resourceAction names
 * the request for analytics from its HTTP method and the first part of its path.
 */
#include "core/ORVAPIMessageManager.h"

#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVShownText.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/SharedObject.h"

#include <QJsonObject>

namespace {

/// "<method>-<resource>" ("POST-tripcalculation", "GET-booking"): the first part of the request's
/// path below the service's base address; absent when the request does not tell.
QString resourceAction(const kit::HTTPRequestOperation* operation) {
    if (operation == nullptr) {
        return {};
    }
    const kit::URLRequest& request = operation->request();
    QString path = request.url().path();
    const QString basePath = OrvantaAPIClient::sharedClient().baseURL().path();
    // The base path is removed only when it is longer than "/": with base "/api/v2", the path
    // "/api/v2/booking/12" becomes "/booking/12", which gives "GET-booking".
    if (basePath.size() > 1 && path.startsWith(basePath)) {
        path = u'/' + path.mid(basePath.size());
    }
    const QStringList parts = path.split(u'/');
    // Splitting "/booking" gives ["", "booking"], so index 1 is the first part of the path; an
    // empty path gives a single part and no name.
    if (parts.size() < 2 || request.HTTPMethod().isEmpty()) {
        return {};
    }
    return request.HTTPMethod() + u'-' + parts.at(1);
}

} // namespace

std::optional<ORVAPIMessageManager::Message>
ORVAPIMessageManager::messageFromResponse(const QJsonValue& responseObject) {
    const QJsonObject message = responseObject.toObject().value(QStringLiteral("APIMessage")).toObject();
    const QJsonValue title = message.value(QStringLiteral("Title"));
    const QJsonValue text = message.value(QStringLiteral("Message"));
    const QJsonValue cancelButtonTitle = message.value(QStringLiteral("CancelButtonTitle"));
    if (!title.isString() || !text.isString() || !cancelButtonTitle.isString()) {
        return std::nullopt;
    }
    return Message{ORVShownText::line(title.toString()), ORVShownText::message(text.toString()),
                   ORVShownText::line(cancelButtonTitle.toString())};
}

void ORVAPIMessageManager::handleAPIMessageFromResponse(const QJsonValue& responseObject,
                                                        const kit::HTTPRequestOperation* requestOperation) {
    if (const std::optional<Message> message = messageFromResponse(responseObject)) {
        const QString action = resourceAction(requestOperation);
        ORVGoogleAnalyticsHelper::sendEventWithCategory(QStringLiteral("API-Meddelande"),
                                                        action.isNull() ? message->title : action,
                                                        message->text, std::nullopt);
        kit::makeShared<kit::AlertView>(message->title, message->text,
                                        std::weak_ptr<kit::AlertViewDelegate>(), message->cancelButtonTitle)
            ->show();
    }
    // The header check needs the operation's response, so with no operation only the body's
    // message can be shown.
    if (requestOperation == nullptr) {
        return;
    }
    const QString alertKey =
        requestOperation->response().valueForHTTPHeaderField(QStringLiteral("Orvanta-Alert")).toLower();
    if (!alertKey.isEmpty()) {
        UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(ORVTexts::text(alertKey),
                                                               ORVTexts::text(ORVTextKeys::Ok));
    }
}
