#pragma once

#include <QString>

namespace kit {

/// Calling codes and E.164 numbers over libphonenumber's tables. The library lives in the module
/// `orvanta-phonenumbers` beside the executable, opened the first time a number is asked about;
/// without it no calling code is known and no number is written.
///
/// A calling code is read from text in international form: "+" (blanks before it are allowed),
/// then the digits of the code and of the national number, which blanks, dashes and brackets may
/// part; text with any other character after the "+" (a letter) holds no calling code. The code
/// is the first one, two or three digits that form a calling code the library knows, tried in
/// that order, so "+1" already gives 1 and "+4" gives nothing.
class PhoneNumberUtil {
public:
    /// The longest national number an E.164 number can carry in 64 bits.
    static constexpr int kMaxNationalDigits = 19;

    /// The calling code at the start of `text`, or 0 when there is none. When one is found and
    /// `nationalNumber` is given, it receives the digits that follow the code (possibly none).
    int extractCountryCode(const QString& text, QString* nationalNumber = nullptr) const;

    /// True when the library knows `countryCode` as a calling code.
    bool isKnownCountryCode(int countryCode) const;

    /// True when `text` is written only with digits, blanks, dashes and brackets, as a number
    /// may be; a letter (an "O" for a zero) is never taken for a digit or left out.
    static bool isWrittenAsNumber(QStringView text);
    /// True when `nationalNumber`, typed as a passenger writes it (its leading zeros drop out),
    /// is a whole mobile number of `countryCode`: written as a number, and with as many digits
    /// as the library's tables give that country's mobile numbers. False without the library.
    bool isWholeMobileNumber(int countryCode, const QString& nationalNumber) const;

    /// "+", the code and the national number's digits, as E.164 writes them; empty when the code
    /// is not positive or the national number has no digits or more than 19 of them.
    QString formatE164(int countryCode, const QString& nationalNumber) const;
    /// `nationalNumber` of `countryCode` as the library writes it in E.164, unchecked; empty
    /// when the library cannot be had.
    QString formatNumber(qint32 countryCode, quint64 nationalNumber) const;

    /// Whether the module holding the library has been opened (it is, at the first question).
    static bool isModuleLoaded();

    /// While one lives, the module counts as missing, as on a machine without its file: tests
    /// show what the screens do then.
    class ModuleAbsence {
    public:
        ModuleAbsence();
        ~ModuleAbsence();
        ModuleAbsence(const ModuleAbsence&) = delete;
        ModuleAbsence& operator=(const ModuleAbsence&) = delete;
    };
};

} // namespace kit
