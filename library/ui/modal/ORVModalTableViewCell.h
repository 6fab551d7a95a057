#pragma once

#include <QString>
#include <QVariant>

/// What a list-picker dialog needs of its cells: each fills itself from one object of the list.
class ORVModalTableViewCell {
public:
    virtual ~ORVModalTableViewCell() = default;
    virtual void updateWithModel(const QVariant& object) = 0;
};

/// A cell class of a list-picker dialog: its reuse identifier, which also names its layout
/// resource, and its row height.
struct ORVModalTableViewCellClass {
    QString cellIdentifier;
    double cellHeight = 0;

    template <class Cell> static ORVModalTableViewCellClass of() {
        return {Cell::cellIdentifier(), Cell::cellHeight()};
    }
};
