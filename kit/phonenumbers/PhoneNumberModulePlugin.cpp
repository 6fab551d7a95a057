#include "kit/phonenumbers/PhoneNumberModulePlugin.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <set>
#include <string>

namespace kit {

namespace {

using LibraryUtil = i18n::phonenumbers::PhoneNumberUtil;

const LibraryUtil& library() {
    return *LibraryUtil::GetInstance();
}

} // namespace

QList<int> PhoneNumberModulePlugin::supportedCallingCodes() const {
    std::set<int> found;
    library().GetSupportedCallingCodes(&found);
    return QList<int>(found.begin(), found.end());
}

QString PhoneNumberModulePlugin::formatE164(qint32 countryCode, quint64 nationalNumber) const {
    i18n::phonenumbers::PhoneNumber number;
    number.set_country_code(countryCode);
    number.set_national_number(nationalNumber);
    std::string formatted;
    library().Format(number, LibraryUtil::E164, &formatted);
    return QString::fromStdString(formatted);
}

// Only the length is asked about, not the number's first digits: a number in a range newer than
// the library's tables is still whole.
bool PhoneNumberModulePlugin::isPossibleMobileNumber(qint32 countryCode, quint64 nationalNumber) const {
    i18n::phonenumbers::PhoneNumber number;
    number.set_country_code(countryCode);
    number.set_national_number(nationalNumber);
    return library().IsPossibleNumberForTypeWithReason(number, LibraryUtil::MOBILE) ==
           LibraryUtil::IS_POSSIBLE;
}

} // namespace kit
