#pragma once

#include <QString>

namespace kit {

/// The transport's own failures: the URL-loading codes the application's code expects.
namespace URLError {

/// The error domain of every transport failure.
inline const QString Domain = QStringLiteral("kit.URLErrorDomain");
/// The user-information key of the HTTP status of a rejected reply.
inline const QString StatusCodeKey = QStringLiteral("statusCode");

enum Code : int {
    Unknown = -1,
    Cancelled = -999,
    BadURL = -1000,
    TimedOut = -1001,
    UnsupportedURL = -1002,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    HTTPTooManyRedirects = -1007,
    BadServerResponse = -1011,
    CannotDecodeContentData = -1016,
    CannotParseResponse = -1017,
    InternationalRoamingOff = -1018,
    CallIsActive = -1019,
    DataNotAllowed = -1020,
    NotConnectedToInternet = -1009,
    SecureConnectionFailed = -1200,
    /// The reply's body passed the request's maximum (its Content-Length or what arrived).
    DataLengthExceedsMaximum = -1103,
};

} // namespace URLError
} // namespace kit
