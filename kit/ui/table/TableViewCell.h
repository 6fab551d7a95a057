#pragma once

#include "kit/ui/controls/View.h"

#include <QMarginsF>
#include <QPointer>
#include <QString>

namespace kit {

class ImageView;
class Label;
class TableView;
class TableViewCellAccessory;
class TableViewCellSeparator;

/// One row's view. It has a content view for what the row shows (subclasses add their views
/// there), a text label, a detail label (in the value and subtitle styles) and an image view
/// laid out after its style, an accessory at its right end (a drawn one or a view of the
/// caller's), background and selected-background views, and the highlighted state while a
/// finger is down on it and the selected state of a chosen row.
///
/// A table reuses cells by their reuse identifier: one that scrolls away waits in the table's
/// queue and `prepareForReuse` runs before it shows another row; the table then lays it out
/// for that row (`layoutSubviews`), also when its size stays the same.
class TableViewCell : public View {
    Q_OBJECT
public:
    /// The numbers are fixed: rows store them and reuse identifiers carry them.
    enum class Style { Default = 0, Value1 = 1, Value2 = 2, Subtitle = 3 };
    Q_ENUM(Style)
    enum class AccessoryType { None, DisclosureIndicator, DetailDisclosureButton, Checkmark };
    enum class SelectionStyle { None, Blue, Gray, Default };

    static constexpr double kDefaultMargin = 15;

    /// A default cell without reuse identifier (as layouts make them).
    explicit TableViewCell(QWidget* parent = nullptr);
    TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~TableViewCell() override;

    Style style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }

    View* contentView() const { return m_contentView; }
    Label* textLabel() const { return m_textLabel; }
    /// The detail label, or null in the default style.
    Label* detailTextLabel() const { return m_detailTextLabel; }
    ImageView* imageView() const { return m_imageView; }

    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);
    /// A view of the caller's in place of the drawn accessory; the cell takes it.
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    /// Behind everything; the cell takes it (and deletes the one it replaces).
    QWidget* backgroundView() const { return m_backgroundView; }
    void setBackgroundView(QWidget* view);
    /// Shown over the background while highlighted or selected (a light grey view by default).
    QWidget* selectedBackgroundView() const { return m_selectedBackgroundView; }
    void setSelectedBackgroundView(QWidget* view);

    bool isHighlighted() const { return m_highlighted; }
    /// Virtual so that a cell can recolour its own views with the state.
    virtual void setHighlighted(bool highlighted, bool animated = false);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);

    /// The separator line's distance from the left and right edges. Unless set here, the
    /// table's own inset applies.
    QMarginsF separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(const QMarginsF& inset);

    /// Runs before the table shows the cell for another row: resets the states.
    virtual void prepareForReuse();
    /// Places the content view, labels, image and accessory for the cell's size and what it
    /// shows; subclasses that place their own views do it here, calling the base first. It runs
    /// when the cell is resized and each time the table shows the cell for a row, once the data
    /// source has filled it and the delegate has heard it is about to show.
    virtual void layoutSubviews();
    /// The height the cell needs at `width`: its content view's layout when it has one, else
    /// its labels, and never less than 44.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TableView;

    void build();
    void updateSelectionLook(bool animated);
    void placeSeparator();
    double accessoryRoom() const;
    QWidget* accessoryWidget() const;

    // Set by the table that shows the cell.
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }
    void setTableView(TableView* tableView);
    void setSeparatorLook(bool visible, const QColor& color, const QMarginsF& tableInset);

    Style m_style = Style::Default;
    QString m_reuseIdentifier;
    QPointer<TableView> m_tableView;
    View* m_contentView = nullptr;
    Label* m_textLabel = nullptr;
    Label* m_detailTextLabel = nullptr;
    ImageView* m_imageView = nullptr;
    TableViewCellSeparator* m_separator = nullptr;
    AccessoryType m_accessoryType = AccessoryType::None;
    TableViewCellAccessory* m_accessory = nullptr;
    QPointer<QWidget> m_accessoryView;
    QPointer<QWidget> m_backgroundView;
    QPointer<QWidget> m_selectedBackgroundView;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    bool m_highlighted = false;
    bool m_selected = false;
    bool m_tracking = false;
    QMarginsF m_separatorInset{kDefaultMargin, 0, 0, 0};
    QMarginsF m_tableSeparatorInset{kDefaultMargin, 0, 0, 0};
    bool m_separatorInsetSet = false;
};

} // namespace kit
