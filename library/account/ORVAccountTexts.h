#pragma once

#include "core/ORVTexts.h"

#include <QString>
#include <QStringList>

/// Texts of the account screens.
namespace ORVAccountTexts {

/// The text of `key` in the current language.
using ORVTexts::text;

/// A text of the application's own strings table ("CompanyName", "AppName", "OK"); the key
/// itself when the table lacks it.
QString applicationText(const char* key);

/// `format` with its placeholders ("%@", "%d", "%ld", "%1$@" ...) replaced by `values` in
/// order (a numbered one takes the value of its number) and "%%" as "%"; a placeholder without a
/// value is left as it stands. Texts are filled this way, never used as formats.
QString filled(const QString& format, const QStringList& values);

} // namespace ORVAccountTexts
