/*
 * Builds the picker's nearby row as a subtitle cell. The constructor styles the inherited title
 * and detail labels and adds two views of its own: an icon inside the content view and a hairline
 * separator on the cell itself. It keeps both in members. Every layoutSubviews call first lets the
 * base place its views, then sets the icon and separator frames again and raises them above the
 * base views. The separator spans the full cell width. The icon is centred vertically in the
 * content view.
 */
#include "addresses/ORVAddressSelectionTableViewCell.h"

#include "artwork/icons/ORVAddressIcons.h"
#include "artwork/icons/ORVBrandColor.h"
#include "core/OrvantaLibraryDelegate.h"
#include "ui/extensions/UIImage_OrvantaLibrary.h"
#include "ui/styling/ORVBrandFont.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

namespace {
// Left offset of the icon inside the content view, in points.
constexpr int kIconLeading = 15;
// Thickness requested for the bottom separator; its frame is 1 point tall.
constexpr double kSeparatorHeight = 0.5;
} // namespace

// The Style argument is ignored and the base always gets Style::Subtitle, because the layout
// relies on the detail label existing.
ORVAddressSelectionTableViewCell::ORVAddressSelectionTableViewCell(Style, const QString& reuseIdentifier)
    : kit::TableViewCell(Style::Subtitle, reuseIdentifier) {
    // The title and detail labels share one dark text colour; only their font sizes (15 and 13)
    // and weights differ.
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    textLabel()->setTextColor(dark);
    detailTextLabel()->setTextColor(dark);
    textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    detailTextLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, 13));
    setSelectionStyle(SelectionStyle::Gray);
    setAccessoryType(AccessoryType::DisclosureIndicator);

    // The icon's pixel size is divided by its device pixel ratio to get its size in points. For
    // example, a 60×60 image at ratio 2 gives a 30×30 view.
    const QImage icon = ORVAddressIcons::nearbyImage();
    auto* iconView = new kit::ImageView(contentView());
    iconView->setImage(UIImage_OrvantaLibrary::imageOf(icon));
    // Set only after the icon view exists, so layoutSubviews skips positioning until both members
    // are non-null.
    iconView->resize((icon.size() / icon.devicePixelRatio()));
    m_iconView = iconView;

    // Parented to the cell rather than the content view, so the separator runs under the
    // disclosure indicator too.
    auto* separator = new kit::View(this);
    separator->setBackgroundColor(ORVBrandColor::color(&OrvantaLibraryDelegate::headerColor));
    separator->setHairlineThickness(Qt::Vertical, kSeparatorHeight);
    m_separator = separator;
}

void ORVAddressSelectionTableViewCell::layoutSubviews() {
    kit::TableViewCell::layoutSubviews();
    // Base layout can run from inside the constructor, before these members are assigned.
    if (!m_iconView || !m_separator) {
        return; // still being made
    }
    const QRect content = contentView()->rect();
    // Centred on the content view's height. For example, content 44 tall with a 30-tall icon gives
    // y = (44 − 30) / 2 = 7.
    m_iconView->move(kIconLeading, (content.height() - m_iconView->height()) / 2);
    // Raised after each base layout so that base-placed views never cover the icon or the line.
    m_iconView->raise();
    // Placed at the last point row of the cell's own height, so it spans the full cell width.
    m_separator->setGeometry(0, height() - 1, width(), 1);
    m_separator->raise();
}
