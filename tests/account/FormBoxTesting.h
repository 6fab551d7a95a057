#pragma once

#include "kit/ui/controls/ImageView.h"

#include <QList>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <initializer_list>

namespace formboxtest {

/// The fields of a form's white box stand one under the other without gaps or overlaps, the box
/// ends with the last one, and a thin line runs under every field but the last.
inline void expectFieldsEdgeToEdgeWithLines(const QWidget& box,
                                            std::initializer_list<const QWidget*> fields) {
    QList<int> fieldBottoms;
    int top = 0;
    for (const QWidget* field : fields) {
        const int fieldTop = field->mapTo(&box, QPoint(0, 0)).y();
        EXPECT_EQ(fieldTop, top) << field->objectName().toStdString();
        top = fieldTop + field->height();
        fieldBottoms << top;
    }
    EXPECT_EQ(box.height(), top) << "the box ends with the last field";
    fieldBottoms.removeLast();
    QList<int> lines;
    for (const kit::ImageView* line :
         box.findChildren<kit::ImageView*>(QString(), Qt::FindDirectChildrenOnly)) {
        lines << line->y();
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, fieldBottoms);
}

} // namespace formboxtest
