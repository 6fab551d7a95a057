#pragma once

#include <QString>
#include <QTimeZone>
#include <QtGlobal>
#include <optional>

/// Brand tests and device facts, computed at the moment of each call. The running brand is the
/// client configuration's "Brand", compared as an exact, case-sensitive text.
class ORVAppUtil {
public:
    ORVAppUtil() = delete;

    /// The screen's size in points and its scale, truncated to whole numbers.
    static qint64 screenWidth();
    static qint64 screenHeight();
    static qint64 scale();

    static bool isOrvantaApp();
    static bool isDunstaveApp();
    static bool isVelmoraApp();
    static bool isBrisvaneApp();
    static bool isQuilletApp();
    static bool isTellanoApp();
    static bool isAmbrethApp();
    static bool isPellucyApp();
    static bool isMarrowindApp();
    static bool isGondrelApp();

    /// The application's short version string, as its bundle settings hold it.
    static QString currentAppVersion();
    /// "+358" for "pellucy"; otherwise the localized "local_phone_digits".
    static QString phoneNumberPrefix();
    /// `phoneNumberPrefix` without any "+".
    static QString defaultCountryCode();
    /// True only for a country code numerically equal to 46: its national numbers keep or get
    /// a leading zero.
    static bool shouldAddLeadingZeroToNumberWithCountryCode(std::optional<double> countryCode);

    /// Side margin of slide-up dialogs: 48 on 736-point phones, 32 on 667-point phones, else 16.
    static int modalPaddingForDevice();
    /// Side padding of card-style tables: 32 on 736- and 667-point phones, else 16.
    static int cardPaddingForDevice();

    /// The brand's time zone: the home region's for "pellucy", "Europe/Helsinki" for "tellano",
    /// else "Europe/Stockholm".
    static QTimeZone timeZoneForApp();
};
