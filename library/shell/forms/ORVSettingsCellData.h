/*
 * A plain value type for one settings row, made through the initWithTitle factories and carried by
 * table rows inside a QVariant.
 */
#pragma once

#include "kit/ui/table/TableViewCell.h"

#include <QMetaType>
#include <QString>
#include <memory>

class ORVToggleSettingTableViewCellDelegate;

/// The data of one settings row: texts, the accessory, the state a toggle row shows and who
/// hears its toggles (held weakly).
class ORVSettingsCellData {
public:
    ORVSettingsCellData() = default;
    static std::shared_ptr<ORVSettingsCellData> initWithTitle(const QString& title);
    static std::shared_ptr<ORVSettingsCellData> initWithTitle(const QString& title, const QString& subTitle);
    static std::shared_ptr<ORVSettingsCellData>
    initWithTitle(const QString& title, const QString& subTitle,
                  kit::TableViewCell::AccessoryType accessoryType);
    static std::shared_ptr<ORVSettingsCellData>
    initWithTitle(const QString& title, const QString& subTitle, bool switchValue,
                  const std::weak_ptr<ORVToggleSettingTableViewCellDelegate>& cellDelegate);

    QString title;
    QString subTitle;
    kit::TableViewCell::AccessoryType accessoryType = kit::TableViewCell::AccessoryType::None;
    // The on state a toggle row shows; the settings controller overwrites it with the stored value
    // after each server write.
    bool switchValue = false;
    std::weak_ptr<ORVToggleSettingTableViewCellDelegate> delegate;
};

// Registers the shared pointer type with QVariant: rows store it with QVariant::fromValue and
// cells read it back with value<>(), which gives a null pointer for any other content.
Q_DECLARE_METATYPE(std::shared_ptr<ORVSettingsCellData>)
