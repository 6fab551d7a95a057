/*
 * Builds the calling-code picker's country list from a fixed table of name key, code and flag
 * resource. Names are translated through ORVTexts and flags loaded from the library bundle at the
 * time of each call.
 */
#include "account/ORVCountry.h"

#include "core/ORVTexts.h"

#include "kit/foundation/Bundle.h"

namespace {

struct CountryRow {
    const char* nameKey;
    const char* code;
    const char* flag;
};

// These codes and resources match kFlags in ORVCountryCodeImageView. A country added only here
// gets a picker row but no flag beside the phone field.
constexpr CountryRow kCountries[] = {
    {"sweden", "46", "flag_sv"},   {"norway", "47", "flag_nb"},      {"denmark", "45", "flag_dk"},
    {"finland", "358", "flag_fi"}, {"netherlands", "31", "flag_nl"},
};

} // namespace

ORVCountry::ORVCountry(QString name, QString code, kit::Image flagImage)
    : m_name(std::move(name)), m_code(std::move(code)), m_flagImage(std::move(flagImage)) {}

ORVCountry ORVCountry::countryWithName(const QString& name, const QString& code,
                                       const kit::Image& flagImage) {
    return ORVCountry(name, code, flagImage);
}

QList<ORVCountry> ORVCountry::avaiableCountries() {
    QList<ORVCountry> countries;
    for (const CountryRow& row : kCountries) {
        countries.append(countryWithName(ORVTexts::text(QString::fromLatin1(row.nameKey)),
                                         QString::fromLatin1(row.code),
                                         flagImageWithName(QString::fromLatin1(row.flag))));
    }
    return countries;
}

kit::Image ORVCountry::flagImageWithName(const QString& name) {
    return kit::Image::named(name, kit::Bundle::libraryBundle());
}
