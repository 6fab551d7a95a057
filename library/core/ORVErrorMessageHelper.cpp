/*
 * Turns a failed booking-service reply into an alert title and message. The constructor runs
 * setupTitleAndMessageForResponse once; it tests the cases in a fixed order, stops at the first
 * match and fills the texts and the two flags. The warning comes from the reply's Warning header.
 * Extra data ("Message", "NextPickupTime") comes from the parsed failure body that the request
 * pipeline stores in the error's userInfo. Texts are looked up in ORVTexts by key, so every
 * warning needs matching "error_<warning>_title" and "error_<warning>_message" entries.
 */
#include "core/ORVErrorMessageHelper.h"

#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVHTTPRequestOperationManager.h"
#include "core/ORVShownText.h"
#include "core/ORVTextKeys.h"
#include "core/ORVTexts.h"
#include "kit/foundation/NotificationCenter.h"

#include <QJsonObject>

namespace {

using ORVTexts::text;

/// The failure body, when the service sent a JSON object.
QJsonObject serverResponse(const QVariantMap& userInfo) {
    // The pipeline stores the body as a JSON object or array, and a variant map is accepted too.
    // Anything else, an array included, reads as an empty object, so later lookups yield undefined
    // values.
    const QVariant response = userInfo.value(ORVHTTPRequestOperationManager::ServerResponseKey);
    if (response.typeId() == QMetaType::QJsonObject) {
        return response.toJsonObject();
    }
    if (response.typeId() == QMetaType::QVariantMap) {
        return QJsonObject::fromVariantMap(response.toMap());
    }
    return {};
}

// Of the no-car family, only this warning needs a next pickup time to get the composed message.
// Without one it falls back to "error_other_message".
const QString kNoCarWarning = QStringLiteral("nocar");

bool isNoCarWarning(const QString& warningKey) {
    // These three warnings share the composed "no_available_cars" message instead of their own
    // error_ texts, and they never set a title.
    return warningKey == u"timerestriction" || warningKey == u"noquota" || warningKey == kNoCarWarning;
}

} // namespace

ORVErrorMessageHelper::ORVErrorMessageHelper(const kit::HTTPURLResponse& response,
                                             const std::optional<kit::Error>& error) {
    setupTitleAndMessageForResponse(response, error);
}

ORVErrorMessageHelper
ORVErrorMessageHelper::errorMessageHelperForResponse(const kit::HTTPURLResponse& response,
                                                     const std::optional<kit::Error>& error) {
    return ORVErrorMessageHelper(response, error);
}

void ORVErrorMessageHelper::setupTitleAndMessageForResponse(const kit::HTTPURLResponse& response,
                                                            const std::optional<kit::Error>& error) {
    // Read before the network check, so warningKey() holds the header even when the connection
    // texts win.
    m_warningKey = warningStringFromResponse(response);
    // Every branch below keeps the alert except the invalid-credentials one, which clears this
    // flag.
    m_shouldShowAlert = true;
    m_errorIsNetworkRelated = errorIsNetworkRelated(error);
    const int statusCode = response.statusCode();
    // With no error value (an empty failure body) the map is empty, so every body lookup finds
    // nothing.
    const QVariantMap userInfo = error ? error->userInfo : QVariantMap();

    if (m_errorIsNetworkRelated) {
        m_title = text(ORVTextKeys::ConnectionProblemHeader);
        m_message = text(ORVTextKeys::ErrorApiNoConnection);
        return;
    }
    // Checked before the credentials case, so a service "Message" is shown even for a 401 carrying
    // an invalid-credentials warning.
    const QString serverMessage = customServerMessageFromError(error);
    if (!serverMessage.isNull()) {
        m_message = serverMessage;
        return;
    }
    if (errorIsDueToUserCredentialsBeingIncorrect(m_warningKey, statusCode)) {
        // The texts are still filled although no alert is shown, so the helper posted as the
        // notification object carries them.
        m_shouldShowAlert = false;
        setErrorTitleAndMessageForWarningKey(m_warningKey, userInfo);
        kit::NotificationCenter::defaultCenter().postNotification(ShouldDisplayLoginButtonNotification,
                                                                  QVariant::fromValue(*this));
        return;
    }
    // A present but empty Warning header also lands here. It ends in "error_other_message" and
    // skips the 503 check below.
    if (!m_warningKey.isNull()) {
        setErrorTitleAndMessageForWarningKey(m_warningKey, userInfo);
        return;
    }
    if (statusCode == 503) {
        m_title = text(ORVTextKeys::ConnectionProblemHeader);
        m_message = text(ORVTextKeys::ErrorApiNoConnection);
        return;
    }
    m_message = text(ORVTextKeys::ErrorOtherMessage);
}

bool ORVErrorMessageHelper::errorIsDueToUserCredentialsBeingIncorrect(const QString& warningKey,
                                                                      int statusCode) {
    // Both conditions are needed: the same warnings with another status take the ordinary warning
    // path.
    return statusCode == 401 && (warningKey == u"invalidusername" || warningKey == u"invalidcredentials");
}

bool ORVErrorMessageHelper::errorIsNetworkRelated(const std::optional<kit::Error>& error) {
    // Only the pipeline's already mapped network error counts. Raw transport codes were turned
    // into it earlier, by ORVHTTPRequestOperationManager::mappedError.
    return error && error->domain == ORVHTTPRequestOperationManager::NetworkErrorDomain &&
           error->code == ORVHTTPRequestOperationManager::NetworkErrorCode;
}

QString ORVErrorMessageHelper::warningStringFromResponse(const kit::HTTPURLResponse& response) {
    const kit::HTTPHeaderFields fields = response.allHeaderFields();
    const auto warning = std::find_if(fields.begin(), fields.end(), [](const auto& field) {
        // The header name is matched regardless of case and the first match wins. The value is
        // lowercased, so a header value "NoCar" gives "nocar".
        return field.first.compare(QStringLiteral("Warning"), Qt::CaseInsensitive) == 0;
    });
    return warning == fields.end() ? QString() : warning->second.toLower();
}

QString ORVErrorMessageHelper::customServerMessageFromError(const std::optional<kit::Error>& error) {
    if (!error) {
        return {};
    }
    const QJsonValue message = serverResponse(error->userInfo).value(QStringLiteral("Message"));
    // A Message that is not a string, or a body that is not an object, counts as no server
    // message.
    return message.isString() ? ORVShownText::message(message.toString()) : QString();
}

void ORVErrorMessageHelper::setErrorTitleAndMessageForWarningKey(const QString& warningKey,
                                                                 const QVariantMap& errorUserInfo) {
    if (isNoCarWarning(warningKey)) {
        QString nextPickupTime;
        const QJsonValue next = serverResponse(errorUserInfo).value(QStringLiteral("NextPickupTime"));
        if (next.isString()) {
            const ORVDateAndTimeZone time =
                ORVDateAndTimeZone::dateAndTimeZoneFromIso8601String(next.toString());
            // An unreadable time leaves nextPickupTime null, the same as a missing field.
            if (time.date().isValid()) {
                nextPickupTime = time.localTime();
            }
        }
        // Trace: "noquota" with no usable time gives "no_available_cars", a space, then the
        // "change_time_and_try_again" text. "nocar" with no time composes nothing, so the message
        // stays empty and falls back below. Any no-car warning with a time gets the
        // "next_available_travel_time_is" text followed by the "yyyy-MM-dd HH:mm" time.
        if (warningKey != kNoCarWarning || !nextPickupTime.isEmpty()) {
            const QString continuation = nextPickupTime.isNull()
                                             ? text(QStringLiteral("change_time_and_try_again"))
                                             : text(QStringLiteral("next_available_travel_time_is"));
            m_message = text(QStringLiteral("no_available_cars")) + u' ' + continuation + nextPickupTime;
        }
    } else if (!warningKey.isEmpty()) {
        m_title = getTitleForWarningKey(warningKey);
        m_message = getMessageForWarningKey(warningKey);
    }
    // Catches every path above that leaves the message empty, an empty warning key included.
    if (m_message.isEmpty()) {
        m_message = text(ORVTextKeys::ErrorOtherMessage);
    }
}

QString ORVErrorMessageHelper::getTitleForWarningKey(const QString& warningKey) {
    return getStringWithKey(warningKey, QStringLiteral("title"));
}

QString ORVErrorMessageHelper::getMessageForWarningKey(const QString& warningKey) {
    return getStringWithKey(warningKey, QStringLiteral("message"));
}

QString ORVErrorMessageHelper::getStringWithKey(const QString& key, const QString& type) {
    // Without this guard an empty key would ask ORVTexts for "error__title". Example: key
    // "invalidusername" with type "message" looks up "error_invalidusername_message".
    if (key.isEmpty()) {
        return {};
    }
    return text(QStringLiteral("error_") + key + u'_' + type);
}
