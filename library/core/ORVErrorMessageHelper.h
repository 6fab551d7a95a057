#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"

#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <optional>

/// What the passenger is told about a failed booking-service request: an alert title and
/// message in the current language, or no alert at all when the stored credentials no longer
/// work (the forced sign-out then takes over).
///
/// The decision, in order: a network failure gives the connection texts; the service's own
/// "Message" is shown as it is; a 401 with warning "invalidusername" or "invalidcredentials"
/// shows nothing and posts "should_display_login_button"; any other warning gives its texts
/// ("error_<warning>_title" and "..._message"; the no-car warnings compose theirs); a 503 gives
/// the connection texts; anything else "error_other_message".
class ORVErrorMessageHelper {
public:
    /// Posted, with the helper as object, when the credentials are found invalid.
    static inline const QString ShouldDisplayLoginButtonNotification =
        QStringLiteral("should_display_login_button");

    ORVErrorMessageHelper() = default;
    /// Reads the reply (status 0 for none) and the error value (none for an empty failure body).
    ORVErrorMessageHelper(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error);

    static ORVErrorMessageHelper errorMessageHelperForResponse(const kit::HTTPURLResponse& response,
                                                               const std::optional<kit::Error>& error);

    /// The alert title; absent for server messages, "error_other_message" and the no-car family.
    QString title() const { return m_title; }
    QString message() const { return m_message; }
    /// The reply's "Warning" header in lower case; absent without one.
    QString warningKey() const { return m_warningKey; }
    bool shouldShowAlert() const { return m_shouldShowAlert; }
    bool errorIsNetworkRelated() const { return m_errorIsNetworkRelated; }

    /// Status 401 with warning "invalidusername" or "invalidcredentials".
    static bool errorIsDueToUserCredentialsBeingIncorrect(const QString& warningKey, int statusCode);
    /// The error is the pipeline's network failure ("ORVNetworkError" 666).
    static bool errorIsNetworkRelated(const std::optional<kit::Error>& error);
    /// The reply's "Warning" header in lower case; absent without one.
    static QString warningStringFromResponse(const kit::HTTPURLResponse& response);
    /// The "Message" text of the failure body; absent when there is none.
    static QString customServerMessageFromError(const std::optional<kit::Error>& error);

    /// The texts of warning `warningKey`, with the failure body's "NextPickupTime" for the no-car
    /// family; "error_other_message" when that leaves no message.
    void setErrorTitleAndMessageForWarningKey(const QString& warningKey, const QVariantMap& errorUserInfo);
    static QString getTitleForWarningKey(const QString& warningKey);
    static QString getMessageForWarningKey(const QString& warningKey);
    /// The text of "error_<key>_<type>"; absent for an empty key.
    static QString getStringWithKey(const QString& key, const QString& type);

private:
    void setupTitleAndMessageForResponse(const kit::HTTPURLResponse& response,
                                         const std::optional<kit::Error>& error);

    QString m_title;
    QString m_message;
    QString m_warningKey;
    bool m_shouldShowAlert = true;
    bool m_errorIsNetworkRelated = false;
};

Q_DECLARE_METATYPE(ORVErrorMessageHelper)
