#pragma once

#include <QString>

/// What a request needs of the passenger it is made for: the user name and either the login
/// token of a social sign-in or the password. Empty texts count as absent.
struct ORVRequestCredentials {
    QString username;
    QString password;
    QString loginToken;

    friend bool operator==(const ORVRequestCredentials&, const ORVRequestCredentials&) = default;
};
