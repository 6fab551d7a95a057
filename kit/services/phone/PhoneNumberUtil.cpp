#include "kit/services/phone/PhoneNumberUtil.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <set>
#include <string>

namespace kit {

namespace {

using i18n::phonenumbers::PhoneNumber;
using LibraryUtil = i18n::phonenumbers::PhoneNumberUtil;

const LibraryUtil& library() {
    return *LibraryUtil::GetInstance();
}

const std::set<int>& knownCodes() {
    static const std::set<int> codes = [] {
        std::set<int> found;
        library().GetSupportedCallingCodes(&found);
        return found;
    }();
    return codes;
}

QString digitsOf(QStringView text) {
    QString digits;
    for (const QChar character : text) {
        if (character >= QLatin1Char('0') && character <= QLatin1Char('9')) {
            digits += character;
        }
    }
    return digits;
}

} // namespace

int PhoneNumberUtil::extractCountryCode(const QString& text, QString* nationalNumber) const {
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('+'))) {
        return 0;
    }
    const QString digits = digitsOf(QStringView(trimmed).mid(1));
    for (int length = 1; length <= 3 && length <= digits.size(); ++length) {
        if (digits.at(0) == QLatin1Char('0')) {
            break; // no calling code begins with 0
        }
        const int candidate = digits.left(length).toInt();
        if (isKnownCountryCode(candidate)) {
            if (nationalNumber) {
                *nationalNumber = digits.mid(length);
            }
            return candidate;
        }
    }
    return 0;
}

bool PhoneNumberUtil::isKnownCountryCode(int countryCode) const {
    return countryCode > 0 && knownCodes().count(countryCode) > 0;
}

QString PhoneNumberUtil::formatE164(int countryCode, const QString& nationalNumber) const {
    const QString digits = digitsOf(nationalNumber);
    if (countryCode <= 0 || countryCode > 999 || digits.isEmpty() || digits.size() > kMaxNationalDigits) {
        return {};
    }
    bool fits = false;
    const quint64 national = digits.toULongLong(&fits);
    if (!fits) {
        return {};
    }
    PhoneNumber number;
    number.set_country_code(countryCode);
    number.set_national_number(national);
    std::string formatted;
    library().Format(number, LibraryUtil::E164, &formatted);
    return QString::fromStdString(formatted);
}

} // namespace kit
