#pragma once

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

/// A row of the profile menu, built from the layout "ORVMyProfileCell": an icon, a title and a
/// one-line summary, which take the place of the table cell's own.
class ORVMyProfileTableViewCell : public kit::TableViewCell, public kit::NibAwakable {
    Q_OBJECT
public:
    static constexpr qreal kTitlePointSize = 15;
    static constexpr qreal kSummaryPointSize = 13;

    explicit ORVMyProfileTableViewCell(QWidget* parent = nullptr);

    void awakeFromNib() override;

    kit::ImageView* imageView() const { return m_imageView; }
    kit::Label* textLabel() const { return m_textLabel; }
    kit::Label* detailTextLabel() const { return m_detailTextLabel; }

private:
    QPointer<kit::ImageView> m_imageView;
    QPointer<kit::Label> m_textLabel;
    QPointer<kit::Label> m_detailTextLabel;
};
