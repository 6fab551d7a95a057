#pragma once

#include <QString>

/// Keys of the localized texts that several parts of the library show.
namespace ORVTextKeys {

inline const QString Ok = QStringLiteral("ok");
inline const QString Retry = QStringLiteral("retry");
inline const QString ConnectionProblemHeader = QStringLiteral("connection_problem_header");
inline const QString ErrorApiNoConnection = QStringLiteral("error_api_no_connection");
inline const QString ErrorOtherMessage = QStringLiteral("error_other_message");
inline const QString SignIn = QStringLiteral("sign_in");
inline const QString SignOut = QStringLiteral("sign_out");

} // namespace ORVTextKeys
