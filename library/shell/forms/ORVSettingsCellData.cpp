/*
 * Factory overloads, each built on the shorter one: title, then subtitle, then either an accessory
 * type or a toggle's state and delegate. Fields that the chosen overload does not set keep the
 * defaults from the class.
 */
#include "shell/forms/ORVSettingsCellData.h"

std::shared_ptr<ORVSettingsCellData> ORVSettingsCellData::initWithTitle(const QString& title) {
    auto data = std::make_shared<ORVSettingsCellData>();
    data->title = title;
    return data;
}

std::shared_ptr<ORVSettingsCellData> ORVSettingsCellData::initWithTitle(const QString& title,
                                                                        const QString& subTitle) {
    auto data = initWithTitle(title);
    data->subTitle = subTitle;
    return data;
}

std::shared_ptr<ORVSettingsCellData>
ORVSettingsCellData::initWithTitle(const QString& title, const QString& subTitle,
                                   kit::TableViewCell::AccessoryType accessoryType) {
    // The accessory overload leaves switchValue false and the delegate empty.
    auto data = initWithTitle(title, subTitle);
    data->accessoryType = accessoryType;
    return data;
}

std::shared_ptr<ORVSettingsCellData>
ORVSettingsCellData::initWithTitle(const QString& title, const QString& subTitle, bool switchValue,
                                   const std::weak_ptr<ORVToggleSettingTableViewCellDelegate>& cellDelegate) {
    // The toggle overload leaves accessoryType at None.
    auto data = initWithTitle(title, subTitle);
    data->switchValue = switchValue;
    data->delegate = cellDelegate;
    return data;
}
