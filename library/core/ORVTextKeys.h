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
inline const QString SignUp = QStringLiteral("sign_up");
/// The corporate customer entry of the side menu and its screen: "brisvane" and other brands.
inline const QString MenuContract = QStringLiteral("menu_contract");
inline const QString MenuCampaign = QStringLiteral("menu_campaign");

} // namespace ORVTextKeys
