/*
 * A settings cell in the brand's dark text colour: the constructor sets fonts and colours once,
 * and updateCellWithRow fills the title, the accessory and the detail text from the row's
 * ORVSettingsCellData.
 */
#include "shell/forms/ORVSettingsTableViewCell.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVTexts.h"
#include "kit/ui/controls/Label.h"
#include "shell/forms/ORVSettingsCellData.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewRow.h"

ORVSettingsTableViewCell::ORVSettingsTableViewCell(Style style, const QString& reuseIdentifier,
                                                   ORVTableView* tableView)
    : ORVTableViewCell(style, reuseIdentifier, tableView) {
    const QColor dark = ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark);
    textLabel()->setTextColor(dark);
    textLabel()->setFont(ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 15));
    // detailTextLabel can be null for cell styles without a detail label, so it is checked here
    // and on every update.
    if (kit::Label* detail = detailTextLabel()) {
        detail->setTextColor(dark);
    }
}

void ORVSettingsTableViewCell::updateCellWithRow(ORVTableViewRow& row) {
    const auto data = row.data().value<std::shared_ptr<ORVSettingsCellData>>();
    // A row whose data is not settings data leaves the cell as it was.
    if (!data) {
        return;
    }
    textLabel()->setText(data->title);
    setAccessoryType(data->accessoryType);
    if (kit::Label* detail = detailTextLabel()) {
        detail->setText(data->subTitle);
        // The language row is recognised only by its title matching the translated "language"
        // text; it gets a 15 pt light detail, every other row 13 pt regular. The font is set on
        // every update, so a reused cell never keeps another row's font.
        const bool languageRow = data->title == ORVTexts::text(QStringLiteral("language"));
        detail->setFont(languageRow
                            ? ORVBrandFont::font(&OrvantaLibraryDelegate::standardLightFontWithSize, 15)
                            : ORVBrandFont::font(&OrvantaLibraryDelegate::standardFontWithSize, 13));
    }
}
