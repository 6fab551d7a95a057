/*
 * Sets up a settings table cell whose accessory is a switch tinted in the brand's button colour,
 * with labels in the dark text colour. updateCellWithRow refills the reused cell from the row's
 * settings data. A touch on the switch reaches toggledOnOff, which passes the cell to the delegate
 * if that delegate still exists.
 */
#include "shell/forms/ORVToggleSettingTableViewCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/Switch.h"
#include "shell/forms/ORVSettingsCellData.h"
#include "shell/forms/ORVToggleSettingTableViewCellDelegate.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewRow.h"

ORVToggleSettingTableViewCell::ORVToggleSettingTableViewCell(Style style, const QString& reuseIdentifier,
                                                             ORVTableView* tableView)
    : ORVTableViewCell(style, reuseIdentifier, tableView) {
    auto* toggle = new kit::Switch;
    toggle->setOnTintColor(ORVBrandColor::color(&OrvantaLibraryDelegate::primaryButtonColor));
    // The switch reports touch-up-inside, so only a touch by the user reaches the delegate; setOn
    // in updateCellWithRow does not.
    connect(toggle, &kit::Control::touchUpInside, this, [this] { toggledOnOff(); });
    setAccessoryView(toggle);
    m_onOff = toggle;
    // No selection highlight: the row is changed only through its switch.
    setSelectionStyle(SelectionStyle::None);
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    textLabel()->setTextColor(dark);
    textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    // The style may give the cell no detail label, so it is styled only when present.
    if (kit::Label* detail = detailTextLabel()) {
        detail->setTextColor(dark);
        detail->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, 13));
    }
}

void ORVToggleSettingTableViewCell::updateCellWithRow(ORVTableViewRow& row) {
    const auto data = row.data().value<std::shared_ptr<ORVSettingsCellData>>();
    if (data) {
        textLabel()->setText(data->title);
        if (kit::Label* detail = detailTextLabel()) {
            detail->setText(data->subTitle);
        }
        // Sets the switch without animation, because a reused cell must show the row's stored
        // value at once.
        m_onOff->setOn(data->switchValue, false);
        m_delegate = data->delegate;
    }
    // The key is taken from the row even when the row carries no settings data.
    m_key = row.key();
}

void ORVToggleSettingTableViewCell::toggledOnOff() {
    // The delegate is held weakly, so once its owner is gone a touch does nothing.
    if (const auto watcher = delegate()) {
        watcher->didToggleCell(*this);
    }
}
