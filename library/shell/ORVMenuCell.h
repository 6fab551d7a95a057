#pragma once

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/NibAwakable.h"
#include "kit/ui/table/TableViewCell.h"

#include <QPointer>

/// A main entry of the side menu, built from the layout "ORVMenuCell": the entry's icon and
/// text, a line along its bottom and a round badge at its right end. The layout's icon and
/// text take the place of the table cell's own, which stay hidden.
class ORVMenuCell : public kit::TableViewCell, public kit::NibAwakable {
    Q_OBJECT
public:
    explicit ORVMenuCell(QWidget* parent = nullptr);

    static constexpr qreal kTextPointSize = 15;
    static constexpr qreal kRowPointSize = 17;
    static constexpr qreal kBadgePointSize = 13;
    static constexpr qreal kSeparatorHeight = 0.5;

    void awakeFromNib() override;

    kit::ImageView* imageView() const { return m_imageView; }
    kit::Label* textLabel() const { return m_textLabel; }
    kit::View* separator() const { return m_separator; }
    kit::LayoutConstraint* separatorHeight() const { return m_separatorHeight; }
    kit::Label* badgeLabel() const { return m_badgeLabel; }

    /// No badge for 0; otherwise the badge shows the count.
    void setBadgeLabelCount(int count);
    /// The entry's text in the regular font when selected, else in the light one.
    void setIsSelectedRow(bool selected);
    /// The badge's look: the brand's badge colour, white centred text, fully rounded ends.
    void setupBadgeLabel();

private:
    QPointer<kit::ImageView> m_imageView;
    QPointer<kit::Label> m_textLabel;
    QPointer<kit::View> m_separator;
    QPointer<kit::LayoutConstraint> m_separatorHeight;
    QPointer<kit::Label> m_badgeLabel;
};
