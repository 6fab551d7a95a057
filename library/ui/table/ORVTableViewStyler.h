#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>
#include <QString>

class QWidget;
class ORVCardBackgroundView;
namespace kit {
class TableView;
class TableViewCell;
} // namespace kit

/// How the library's tables look over the brand background: the cells of a section form one
/// white card, inset from the screen edges (by default the card padding + 16), rounded at its
/// top and bottom, with thin lines between the cells; 42-point section header bands. Colours
/// and fonts come from the brand object, sizes from the device.
class ORVTableViewStyler {
public:
    ORVTableViewStyler() = delete;

    static constexpr double kSeparatorHeight = 0.5;
    static constexpr int kHeaderHeight = 42;

    /// The standard inset of a card from each side: the card padding + 16.
    static int standardInset();

    static void addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, bool top, bool bottom);
    static void addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, bool top, bool bottom,
                                        const QColor& color);
    static void addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, int edgeInset, bool top,
                                        bool bottom);
    static void addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, int edgeInset, bool top,
                                        bool bottom, const QColor& color);
    /// The card as the cell's background view (replacing the one before): `cellHeight` 0 takes
    /// the cell's own height.
    static void addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, double cellHeight,
                                        int edgeInset, bool top, bool bottom, const QColor& color,
                                        bool stroked);
    static void addBackgroundWithInsetToCell(kit::TableViewCell* cell, int tableViewWidth);
    static void addBackgroundWithInsetToCell(kit::TableViewCell* cell, int tableViewWidth, int edgeInset);

    /// A card view with frame (inset, frame's y, frame's width − 2 × inset, frame's height).
    static ORVCardBackgroundView* newBackgroundViewWithFrame(const QRect& frame, int edgeInset,
                                                             bool roundedTop, bool bottom, bool stroked,
                                                             const QColor& color);
    /// A clear table over one white card with rounded top corners, inset 16, as high as the screen.
    static void addCardBackgroundToTableView(kit::TableView* tableView);
    static void addLineWithBetweenPoint(const QPointF& a, const QPointF& b, ORVCardBackgroundView* layer,
                                        const QColor& color);

    /// A 0.5-point line along the cell's top edge in the brand's line colour, also shown while
    /// the cell is highlighted. It replaces the line the styler gave the cell before, so a
    /// reused cell never piles up lines.
    static void addSeparatorWithLeftInset(int leftInset, int rightInset, kit::TableViewCell* cell);
    static void addSeparatorWithLeftInset(int leftInset, kit::TableViewCell* cell);
    static void addSeparatorToCell(kit::TableViewCell* cell);
    static void addSeparatorWithStandardInsetLeftAndRightToCell(kit::TableViewCell* cell);
    /// A vertical line through the middle of the screen width, replacing the one before.
    static void addHorizontalSeparatorLineInMiddleOfCell(kit::TableViewCell* cell);
    static void addThinHoriztonalLineBetweenPoint(const QPointF& a, const QPointF& b, QWidget* view);

    /// The platform's separator of the cell runs from edge to edge.
    static void removeSeparatorInsetFromCell(kit::TableViewCell* cell);
    /// The height the cell's content needs, plus 1 point for a separator when asked.
    static double calculateHeightForCell(kit::TableViewCell* cell, bool addHeightForSeparator);
    /// A 42-point band in the header colour with `text` in capitals at x 16.
    static QWidget* newTableViewHeaderWithText(const QString& text);
};
