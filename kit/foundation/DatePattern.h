#pragma once

#include <QString>

namespace kit {

/// Date patterns in the platform's syntax (runs of field letters such as "yyyy", "MMM", "EEE",
/// "HH"; text in single quotes; "''" for a quote) as Qt's date-format syntax, so that patterns
/// kept in texts and in code read the same as on the platform.
///
/// Fields Qt cannot write are left out (era, day of year, week numbers, quarters); every
/// time-zone field becomes Qt's zone abbreviation. Every other character is kept literally.
class DatePattern {
public:
    DatePattern() = delete;

    /// The Qt format that writes and reads what `pattern` does.
    static QString qtFormat(const QString& pattern);
};

} // namespace kit
