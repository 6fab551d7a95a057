/*
 * Fills a country picker row. The flag, name and code children are found by object name on each
 * call, and a child that is missing is simply skipped.
 */
#include "account/ORVCountryPickerTableViewCell.h"

#include "account/ORVCountry.h"

ORVCountryPickerTableViewCell::ORVCountryPickerTableViewCell(QWidget* parent) : kit::TableViewCell(parent) {}

kit::ImageView* ORVCountryPickerTableViewCell::flagImageView() const {
    return findChild<kit::ImageView*>(QStringLiteral("flagImageView"));
}

kit::Label* ORVCountryPickerTableViewCell::nameLabel() const {
    return findChild<kit::Label*>(QStringLiteral("nameLabel"));
}

kit::Label* ORVCountryPickerTableViewCell::codeLabel() const {
    return findChild<kit::Label*>(QStringLiteral("codeLabel"));
}

void ORVCountryPickerTableViewCell::updateWithCode(const ORVCountry& country) {
    if (kit::Label* name = nameLabel()) {
        name->setText(country.name());
    }
    if (kit::Label* code = codeLabel()) {
        // A "+" is added only when the code lacks one, so "46" shows "+46" and "+46" stays as it
        // is.
        code->setText(country.code().contains(QLatin1Char('+')) ? country.code()
                                                                : QString(QLatin1Char('+') + country.code()));
    }
    if (kit::ImageView* flag = flagImageView()) {
        flag->setImage(country.flagImage());
    }
}
