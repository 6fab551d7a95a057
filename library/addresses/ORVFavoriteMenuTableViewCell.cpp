/*
 * Styles a row of the favourite-name dialog whose subviews come from a loaded layout. The
 * accessors look each subview up by object name on every call, so they return null when the layout
 * has no child of that name. awakeFromNib gives the title its font and colour and adds a
 * disclosure indicator.
 */
#include "addresses/ORVFavoriteMenuTableViewCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"

ORVFavoriteMenuTableViewCell::ORVFavoriteMenuTableViewCell(QWidget* parent) : kit::TableViewCell(parent) {}

kit::ImageView* ORVFavoriteMenuTableViewCell::iconImageView() const {
    return findChild<kit::ImageView*>(QStringLiteral("iconImageView"));
}

kit::Label* ORVFavoriteMenuTableViewCell::titleLabel() const {
    return findChild<kit::Label*>(QStringLiteral("titleLabel"));
}

kit::ImageView* ORVFavoriteMenuTableViewCell::actionImageView() const {
    return findChild<kit::ImageView*>(QStringLiteral("actionImageView"));
}

void ORVFavoriteMenuTableViewCell::updateWithModel(const QVariant&) {}

void ORVFavoriteMenuTableViewCell::awakeFromNib() {
    // Skipped when no titleLabel child exists.
    if (kit::Label* title = titleLabel()) {
        title->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardSemiBoldFontWithSize, 15));
        title->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    }
    setAccessoryType(AccessoryType::DisclosureIndicator);
}
