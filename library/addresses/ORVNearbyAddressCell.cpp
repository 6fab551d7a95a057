/*
 * Fills one row of the nearby-address list: both constructors style the title and subtitle labels
 * in the brand's dark colour and fonts, and updateWithAddress then puts the street name over the
 * city and sets the disclosure indicator from whether the street has numbers to choose from.
 */
#include "addresses/ORVNearbyAddressCell.h"

#include "core/ORVAddress.h"
#include "core/OrvantaLibrary.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/ui/controls/Label.h"

ORVNearbyAddressCell::ORVNearbyAddressCell(QWidget* parent)
    : kit::TableViewCell(Style::Subtitle, {}, parent) {
    initView();
}

ORVNearbyAddressCell::ORVNearbyAddressCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : kit::TableViewCell(style, reuseIdentifier, parent) {
    initView();
}

void ORVNearbyAddressCell::initView() {
    // Without a brand delegate the labels keep the table cell's default look, but the gray
    // selection and the separator inset below are still applied.
    if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
        if (kit::Label* text = textLabel()) {
            text->setTextColor(brand->textColorDark());
            text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            text->setFont(brand->standardFontWithSize(kTextFontSize));
        }
        if (kit::Label* detail = detailTextLabel()) {
            detail->setTextColor(brand->textColorDark());
            detail->setFont(brand->standardLightFontWithSize(kDetailFontSize));
        }
    }
    setSelectionStyle(SelectionStyle::Gray);
    ORVTableViewStyler::removeSeparatorInsetFromCell(this);
}

void ORVNearbyAddressCell::updateWithAddress(const ORVAddress& address) {
    if (kit::Label* text = textLabel()) {
        text->setText(address.streetName());
    }
    if (kit::Label* detail = detailTextLabel()) {
        detail->setText(address.city());
    }
    // Both branches set the accessory, so a reused cell never keeps the indicator of the street it
    // showed before.
    setAccessoryType(address.hasStreetNumbers() ? AccessoryType::DisclosureIndicator : AccessoryType::None);
}
