/*
 * Answers phone-number questions by delegating to a plugin loaded from the application directory
 * when first needed. module() loads it once. phoneNumbers() is the gate that queries pass: it
 * records that the module was asked for and returns null while any ModuleAbsence lives. Parsing
 * and digit checks happen here, while calling codes, E.164 formatting and mobile-length checks
 * come from the plugin. Without the plugin, those queries fall back to 0, false or an empty
 * string.
 */
#include "kit/services/phone/PhoneNumberUtil.h"

#include "kit/services/phone/PhoneNumberModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>
#include <set>

namespace kit {

namespace {

/// The module, opened at the first question and kept for the life of the process; null when it
/// cannot be opened (the failure is not retried).
const PhoneNumberModule* module() {
    // The lambda runs once, during static initialisation; a failed load leaves null for the rest
    // of the process.
    static const PhoneNumberModule* const opened = []() -> const PhoneNumberModule* {
        QPluginLoader loader(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(ORV_PHONE_MODULE_FILE)));
        return qobject_cast<PhoneNumberModule*>(loader.instance());
    }();
    return opened;
}

bool& moduleAskedFor() {
    static bool asked = false;
    return asked;
}

/// How many `ModuleAbsence`s live.
int& absences() {
    static int count = 0;
    return count;
}

const PhoneNumberModule* phoneNumbers() {
    moduleAskedFor() = true;
    // While a ModuleAbsence lives, queries see no module, even if it is already loaded.
    return absences() > 0 ? nullptr : module();
}

const std::set<int>& knownCodes() {
    // The code set is gathered once, on first use, straight from module(), so it ignores
    // ModuleAbsence; isKnownCountryCode reaches it only after phoneNumbers() returned non-null.
    static const std::set<int> codes = [] {
        std::set<int> found;
        if (const PhoneNumberModule* library = module()) {
            for (const int code : library->supportedCallingCodes()) {
                found.insert(code);
            }
        }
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
    // Only text of the form "+" followed by digits, spaces, dashes and parentheses is parsed.
    if (!trimmed.startsWith(QLatin1Char('+')) || !isWrittenAsNumber(QStringView(trimmed).mid(1))) {
        return 0;
    }
    const QString digits = digitsOf(QStringView(trimmed).mid(1));
    // The shortest known prefix wins. For "+44 20 7946", if 4 is not a known code but 44 is, the
    // result is 44 with "207946" as the national number.
    for (int length = 1; length <= 3 && length <= digits.size(); ++length) {
        // digits.at(0) never changes, so this ends the search on the first pass when the digits
        // begin with 0.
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
    // phoneNumbers() is checked first so that a ModuleAbsence answers false before knownCodes can
    // load the module; the call also records the request.
    return countryCode > 0 && phoneNumbers() != nullptr && knownCodes().count(countryCode) > 0;
}

bool PhoneNumberUtil::isWrittenAsNumber(QStringView text) {
    for (const QChar character : text) {
        const bool digit = character >= QLatin1Char('0') && character <= QLatin1Char('9');
        const bool parting = character.isSpace() || character == QLatin1Char('-') ||
                             character == QLatin1Char('(') || character == QLatin1Char(')');
        if (!digit && !parting) {
            return false;
        }
    }
    return true;
}

bool PhoneNumberUtil::isWholeMobileNumber(int countryCode, const QString& nationalNumber) const {
    const QString digits = digitsOf(nationalNumber);
    // Calling codes have one to three digits, hence 999. The national number may contain spacing
    // characters but nothing else.
    if (countryCode <= 0 || countryCode > 999 || digits.isEmpty() || digits.size() > kMaxNationalDigits ||
        !isWrittenAsNumber(nationalNumber)) {
        return false;
    }
    bool fits = false;
    // toULongLong reports overflow through fits, which stays false in that case.
    const quint64 national = digits.toULongLong(&fits);
    const PhoneNumberModule* library = phoneNumbers();
    return fits && library && library->isPossibleMobileNumber(countryCode, national);
}

QString PhoneNumberUtil::formatE164(int countryCode, const QString& nationalNumber) const {
    const QString digits = digitsOf(nationalNumber);
    // Unlike isWholeMobileNumber, this drops any non-digit characters instead of refusing them.
    if (countryCode <= 0 || countryCode > 999 || digits.isEmpty() || digits.size() > kMaxNationalDigits) {
        return {};
    }
    bool fits = false;
    const quint64 national = digits.toULongLong(&fits);
    if (!fits) {
        return {};
    }
    return formatNumber(countryCode, national);
}

QString PhoneNumberUtil::formatNumber(qint32 countryCode, quint64 nationalNumber) const {
    const PhoneNumberModule* library = phoneNumbers();
    return library ? library->formatE164(countryCode, nationalNumber) : QString();
}

bool PhoneNumberUtil::isModuleLoaded() {
    // Short-circuiting means module() is reached only after some query went through
    // phoneNumbers(), so this check alone never triggers a load.
    return moduleAskedFor() && module() != nullptr;
}

PhoneNumberUtil::ModuleAbsence::ModuleAbsence() {
    // Absences are counted, so they nest, and the module comes back only when the last one is
    // destroyed.
    ++absences();
}

PhoneNumberUtil::ModuleAbsence::~ModuleAbsence() {
    --absences();
}

} // namespace kit
