#pragma once

#include "core/ORVRequestCredentials.h"
#include "kit/net/JSONRequestSerializer.h"

#include <optional>

class ORVHTTPRequestOperationManager;

/// Builds the booking service's requests: the client's default header fields, the timeout and
/// the credentials query (the service key and the user's credentials) of every request.
class ORVRequestSerializer : public kit::JSONRequestSerializer {
public:
    /// A serializer for `manager`, whose service key and current user it signs with.
    explicit ORVRequestSerializer(const ORVHTTPRequestOperationManager& manager);

    /// Sets the default header fields.
    void setup();

    /// A request signed with the current user's credentials (none when there is no current user).
    kit::URLRequest requestWithMethod(const QString& method, const QString& URLString,
                                      const QJsonValue& parameters) const override;
    /// A request signed with `user`'s credentials; no credentials for no user.
    kit::URLRequest requestWithMethod(const QString& method, const QString& URLString,
                                      const std::optional<ORVRequestCredentials>& user,
                                      const QJsonValue& parameters) const;

    /// `request` with the timeout and the credentials query for `user`.
    kit::URLRequest addUrlCredentialsToRequest(kit::URLRequest request,
                                               const std::optional<ORVRequestCredentials>& user) const;

    /// `URLString` with the credentials query appended, exactly as it goes to the service:
    /// "?" or "&", "format=json&apiKey=" and the key as it is, then "&u=", "&lt=" (or else
    /// "&pw=") with their values percent-encoded, then "&deviceos=ios".
    static QString URLStringByAddingCredentials(const QString& URLString, const QString& APIKey,
                                                const std::optional<ORVRequestCredentials>& user);
    /// Every byte of the text's UTF-8 form as "%XX", except the ASCII letters and digits.
    static QString percentEncodedCredential(const QString& text);

private:
    /// The credentials query alone, without the leading "?" or "&".
    static QString credentialsQuery(const QString& APIKey, const std::optional<ORVRequestCredentials>& user);

    const ORVHTTPRequestOperationManager& m_manager;
};
