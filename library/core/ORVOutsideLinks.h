#pragma once

#include <QString>
#include <QUrl>
#include <optional>

/// The one place where the library makes the links it hands to the platform to open outside the
/// application (a call, a mail, a web page). Texts from the service, the configuration or the
/// bundle only ever fill a link's number, address or path here; anything that would give a link
/// another shape yields none, and the caller opens nothing.
namespace ORVOutsideLinks {

/// A telephone number as it is dialled: a leading "+" (when the text starts with one) and the
/// digits 0-9, nothing else; a trunk zero written in brackets after the country code
/// ("+46 (0)8-123 45 67", "0046 (0)8 ...") is left out, and so is an extension after the
/// number: everything from the first letter, ",", ";", "#" or "/" after its first digit
/// ("08-123 45 67 ankn. 12" and "08-123 45 67,12" are "081234567"). Empty when there is no
/// digit.
QString dialableNumber(const QString& number);
/// "tel:" and the dialable number; none when there is no digit.
std::optional<QUrl> telephoneURL(const QString& number);
/// "telprompt:" (the call that is confirmed first) and the dialable number; none when there is no
/// digit.
std::optional<QUrl> telephonePromptURL(const QString& number);

/// The link when it is a well-formed https address with a host; none otherwise.
std::optional<QUrl> httpsURL(const QString& link);

/// True for a plain e-mail address: letters, digits, ".", "_", "+" and "-" before the "@" (dots
/// only between other characters), a domain of at least two labels after it. Characters that
/// mean something in a link ("?", "&", "=", "%", "#", "/", ...) are refused.
bool isPlainEmailAddress(const QString& address);
/// "mailto:" with a plain address as its path and nothing else; none for any other text.
std::optional<QUrl> mailURL(const QString& address);

} // namespace ORVOutsideLinks
