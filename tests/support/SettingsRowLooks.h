#pragma once

#include "shell/forms/ORVSettingsCellData.h"
#include "shell/forms/ORVSettingsViewController.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewCell.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSections.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableViewCell.h"

#include <QRect>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testsupport {

/// A label of a cell as a passenger sees it: nothing, or its text and where it stands.
inline std::string lookOf(const kit::Label* label, const kit::TableViewCell& cell) {
    if (!label || !label->isVisibleTo(&cell) || label->text().isEmpty()) {
        return "nothing";
    }
    const QRect at(label->mapTo(&cell, QPoint(0, 0)), label->size());
    return QStringLiteral("\"%1\" at %2,%3 %4x%5")
        .arg(label->text())
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height())
        .toStdString();
}

/// Every settings row in view shows what a cell made for that row alone shows at the same size:
/// the explanation under the title where the row has one, the title alone where it has none.
inline void expectSettingsRowsDrawnAsTheirOwn(ORVTableView& table, const std::string& when) {
    const auto paths = table.indexPathsForVisibleRows();
    ASSERT_GE(paths.size(), 5u) << when;
    for (const kit::IndexPath& path : paths) {
        kit::TableViewCell* shown = table.cellForRow(path);
        ASSERT_NE(shown, nullptr);
        const auto row = table.sections().rowAtIndexPath(path);
        ASSERT_TRUE(row && row->cellClass());
        const auto data = row->data().value<std::shared_ptr<ORVSettingsCellData>>();
        ASSERT_NE(data, nullptr);

        std::unique_ptr<kit::TableViewCell> own(row->cellClass()->make(
            static_cast<kit::TableViewCell::Style>(row->style()), row->reuseIdentifier(), &table));
        qobject_cast<ORVTableViewCell*>(own.get())->updateCellWithRow(*row);
        own->resize(shown->size());
        own->layoutSubviews();

        const std::string name = when + ": " + data->title.toStdString();
        EXPECT_EQ(lookOf(shown->textLabel(), *shown), lookOf(own->textLabel(), *own)) << name;
        EXPECT_EQ(lookOf(shown->detailTextLabel(), *shown), lookOf(own->detailTextLabel(), *own)) << name;
        if (row->key() != ORVSettingsViewController::LanguageOptionsKey) {
            EXPECT_EQ(lookOf(shown->detailTextLabel(), *shown) == "nothing", data->subTitle.isEmpty())
                << name << " shows its explanation where it has one";
        }
    }
}

} // namespace testsupport
