/*
 * Styles table cells as parts of one inset white card and adds thin line widgets to cells and
 * views. Each cell background is an ORVCardBackgroundView built by newBackgroundViewWithFrame from
 * a path that rounds only the requested ends, so a section's top, middle and bottom cells join
 * into one card. The shorter overloads of addRoundedCornersToCell and addBackgroundWithInsetToCell
 * forward to the eight-argument one. Separator and middle lines are kit::ImageView children tagged
 * by object name, which replaceLine uses to delete an earlier line before adding the new one.
 * Colours come from the library delegate when one is set, otherwise from fixed fallbacks.
 */
#include "ui/table/ORVTableViewStyler.h"

#include "core/ORVAppUtil.h"
#include "core/OrvantaLibrary.h"
#include "ui/labels/ORVBoldLabel.h"
#include "ui/table/ORVCardBackgroundView.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QLayout>
#include <algorithm>

namespace {

// Object names that tag the lines this file adds, so a later call finds and replaces them instead
// of stacking another.
const char* const kSeparatorName = "ORVTableViewStylerSeparator";
const char* const kMiddleLineName = "ORVTableViewStylerMiddleLine";
// Inset of the whole-table card from each side; it is also the part that standardInset adds to the
// device card padding.
constexpr int kTableCardInset = 16;
constexpr int kHeaderTextX = 16;
constexpr int kHeaderTextY = 17;
constexpr int kHeaderTextHeight = 20;
constexpr int kHeaderFontSize = 13;

// Calls the given colour getter on the library delegate, or returns `fallback` when no delegate is
// set, so styling still works before a brand is configured.
QColor brandColor(QColor (OrvantaLibraryDelegate::*role)() const, const QColor& fallback) {
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    return brand ? (brand->*role)() : fallback;
}

QColor lineColor() {
    return brandColor(&OrvantaLibraryDelegate::lineColor, QColor(0xDD, 0xDD, 0xDD));
}

/// Replaces the children of `parent` named `name` with `line`.
void replaceLine(QWidget* parent, const char* name, QWidget* line) {
    // Only direct children are searched, so a same-named line inside a nested child view is left
    // alone; deleting the old lines first keeps a reused cell to one line of each name.
    for (QWidget* old :
         parent->findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly)) {
        delete old;
    }
    line->setObjectName(QString::fromLatin1(name));
    line->setParent(parent);
    // Raised so the line sits above content that was added to the parent earlier.
    line->raise();
    line->show();
}

kit::ImageView* newLine(const QRectF& frame) {
    auto* line = new kit::ImageView;
    line->setBackgroundColor(lineColor());
    line->setGeometry(frame.toAlignedRect());
    // The height is at least 1 so a sub-pixel line still gets a row; fixing it stops a layout from
    // stretching the line.
    line->setFixedHeight(qMax(1, qRound(frame.height())));
    // toAlignedRect widens a fractional frame outward, and resizing to the rounded width brings it
    // back: x 0.3 with width 10 aligns to width 11 but ends up 10.
    line->resize(qRound(frame.width()), qMax(1, qRound(frame.height())));
    // Clicks pass through the line to the cell beneath.
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

// Both ends rounded gives a rounded rectangle, one end rounded gives an open path whose other end
// is square, and neither gives a plain rectangle for a middle cell.
QPainterPath cardPath(const QRectF& r, double radius, bool top, bool bottom) {
    QPainterPath path;
    const double d = 2 * radius;
    if (top && bottom) {
        path.addRoundedRect(r, radius, radius);
    } else if (top) {
        // Starts at the bottom-left and stops at the bottom-right without closing: a fill still
        // closes the shape, but a stroke of it draws no bottom edge where the next cell continues
        // the card.
        path.moveTo(r.bottomLeft());
        path.lineTo(r.left(), r.top() + radius);
        // The corner arcs sit in boxes twice the radius wide, sweeping clockwise (negative span)
        // from 180 to 90 and then from 90 to 0 degrees.
        path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
        path.lineTo(r.right() - radius, r.top());
        path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
        path.lineTo(r.bottomRight());
    } else if (bottom) {
        path.moveTo(r.topLeft());
        path.lineTo(r.left(), r.bottom() - radius);
        // For the bottom end the arcs sweep counter-clockwise, 180 to 270 for the left corner and
        // 270 to 360 for the right.
        path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 180, 90);
        path.lineTo(r.right() - radius, r.bottom());
        path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 270, 90);
        path.lineTo(r.topRight());
    } else {
        path.addRect(r);
    }
    return path;
}

} // namespace

// With a card padding of 8, a card sits 24 points in from each side.
int ORVTableViewStyler::standardInset() {
    return ORVAppUtil::cardPaddingForDevice() + kTableCardInset;
}

void ORVTableViewStyler::addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, bool top,
                                                 bool bottom) {
    addRoundedCornersToCell(cell, tableViewWidth, 0, standardInset(), top, bottom, Qt::white, true);
}

void ORVTableViewStyler::addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, bool top,
                                                 bool bottom, const QColor& color) {
    addRoundedCornersToCell(cell, tableViewWidth, 0, standardInset(), top, bottom, color, true);
}

void ORVTableViewStyler::addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, int edgeInset,
                                                 bool top, bool bottom) {
    addRoundedCornersToCell(cell, tableViewWidth, 0, edgeInset, top, bottom, Qt::white, true);
}

void ORVTableViewStyler::addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth, int edgeInset,
                                                 bool top, bool bottom, const QColor& color) {
    addRoundedCornersToCell(cell, tableViewWidth, 0, edgeInset, top, bottom, color, true);
}

void ORVTableViewStyler::addRoundedCornersToCell(kit::TableViewCell* cell, int tableViewWidth,
                                                 double cellHeight, int edgeInset, bool top, bool bottom,
                                                 const QColor& color, bool stroked) {
    if (!cell) {
        return;
    }
    // The old background view is dropped before the card is built, and the cell colour is cleared
    // so only the card shows and the inset margins stay clear.
    cell->setBackgroundView(nullptr);
    cell->setBackgroundColor(Qt::transparent);
    // A cellHeight of 0 takes the cell's current height; any other value is truncated, so 44.7
    // becomes 44.
    const int height = cellHeight == 0 ? cell->height() : static_cast<int>(cellHeight);
    ORVCardBackgroundView* card = newBackgroundViewWithFrame(QRect(0, 0, tableViewWidth, height), edgeInset,
                                                             top, bottom, stroked, color);
    cell->setBackgroundView(card);
}

void ORVTableViewStyler::addBackgroundWithInsetToCell(kit::TableViewCell* cell, int tableViewWidth) {
    addRoundedCornersToCell(cell, tableViewWidth, 0, standardInset(), false, false, Qt::white, true);
}

void ORVTableViewStyler::addBackgroundWithInsetToCell(kit::TableViewCell* cell, int tableViewWidth,
                                                      int edgeInset) {
    addRoundedCornersToCell(cell, tableViewWidth, 0, edgeInset, false, false, Qt::white, true);
}

// The shape is drawn at the card rectangle's place in the view's own coordinates; the view
// itself fills whatever it is the background of.
ORVCardBackgroundView* ORVTableViewStyler::newBackgroundViewWithFrame(const QRect& frame, int edgeInset,
                                                                      bool roundedTop, bool bottom,
                                                                      bool stroked, const QColor& color) {
    // The frame's x is ignored and the card is inset on both sides of its width: frame width 375
    // with inset 24 gives x 24 and width 327.
    const QRectF card(edgeInset, frame.y(), frame.width() - 2 * edgeInset, frame.height());
    const double radius = stroked ? 3 : 5;
    auto* view = new ORVCardBackgroundView;
    view->setGeometry(card.toRect());
    const QColor border = brandColor(&OrvantaLibraryDelegate::borderColor, QColor(0xCC, 0xCC, 0xCC));
    // A middle cell is a plain rectangle, and stroking it whole would draw lines across the card
    // at its top and bottom; so the outline gets an invalid colour and only the two side edges are
    // added as lines.
    const bool middle = !roundedTop && !bottom;
    view->setPath(cardPath(card, radius, roundedTop, bottom), color, stroked && !middle ? border : QColor());
    if (stroked && middle) {
        addLineWithBetweenPoint(card.topLeft(), card.bottomLeft(), view, border);
        addLineWithBetweenPoint(card.topRight(), card.bottomRight(), view, border);
    }
    return view;
}

void ORVTableViewStyler::addCardBackgroundToTableView(kit::TableView* tableView) {
    if (!tableView) {
        return;
    }
    tableView->setBackgroundColor(Qt::transparent);
    // The frame starts at the scroll offset at the time of the call and is one screen large, so
    // the card covers the area visible then.
    const QRect frame(0, tableView->contentOffset().y(), static_cast<int>(ORVAppUtil::screenWidth()),
                      static_cast<int>(ORVAppUtil::screenHeight()));
    tableView->setBackgroundView(
        newBackgroundViewWithFrame(frame, kTableCardInset, true, false, false, Qt::white));
}

void ORVTableViewStyler::addLineWithBetweenPoint(const QPointF& a, const QPointF& b,
                                                 ORVCardBackgroundView* layer, const QColor& color) {
    if (layer) {
        layer->addLine(a, b, color);
    }
}

void ORVTableViewStyler::addSeparatorWithLeftInset(int leftInset, int rightInset, kit::TableViewCell* cell) {
    if (!cell) {
        return;
    }
    // The line spans the screen width minus both insets, not the cell width: insets 24 and 24 on a
    // 375-wide screen give a 327-wide line at x 24, y 0.
    const QRectF frame(leftInset, 0, ORVAppUtil::screenWidth() - leftInset - rightInset, kSeparatorHeight);
    // A second line goes into the selected background view, so the separator is still seen while
    // that view is shown.
    if (QWidget* selected = cell->selectedBackgroundView()) {
        replaceLine(selected, kSeparatorName, newLine(frame));
    }
    replaceLine(cell, kSeparatorName, newLine(frame));
}

void ORVTableViewStyler::addSeparatorWithLeftInset(int leftInset, kit::TableViewCell* cell) {
    addSeparatorWithLeftInset(leftInset, 0, cell);
}

void ORVTableViewStyler::addSeparatorToCell(kit::TableViewCell* cell) {
    addSeparatorWithLeftInset(0, 0, cell);
}

void ORVTableViewStyler::addSeparatorWithStandardInsetLeftAndRightToCell(kit::TableViewCell* cell) {
    addSeparatorWithLeftInset(standardInset(), standardInset(), cell);
}

void ORVTableViewStyler::addHorizontalSeparatorLineInMiddleOfCell(kit::TableViewCell* cell) {
    if (!cell) {
        return;
    }
    const double width = kit::DeviceProfile::current().scale >= 2 ? 0.5 : 1;
    // The line is as high as the cell and replaces the one added by an earlier call.
    replaceLine(
        cell, kMiddleLineName,
        newLine(QRectF(static_cast<double>(ORVAppUtil::screenWidth() / 2), 0, width, cell->height())));
}

void ORVTableViewStyler::addThinHoriztonalLineBetweenPoint(const QPointF& a, const QPointF& b,
                                                           QWidget* view) {
    if (!view) {
        return;
    }
    // Only the x distance is used: b's y is ignored and the line is 0.5 high at a's y. It is not
    // named, so each call adds another line.
    QWidget* line = newLine(QRectF(a.x(), a.y(), b.x() - a.x(), kSeparatorHeight));
    line->setParent(view);
    line->show();
}

void ORVTableViewStyler::removeSeparatorInsetFromCell(kit::TableViewCell* cell) {
    if (cell) {
        cell->setSeparatorInset(QMarginsF(0, 0, 0, 0));
    }
}

double ORVTableViewStyler::calculateHeightForCell(kit::TableViewCell* cell, bool addHeightForSeparator) {
    if (!cell) {
        return 0;
    }
    // Cells made in code lay out their content view; a cell from a layout resource lays out
    // itself.
    QLayout* layout = cell->contentView()->layout() ? cell->contentView()->layout() : cell->layout();
    double height = 0;
    if (layout) {
        // activate() makes the layout compute its sizes now, so minimumSize reflects the current
        // content.
        layout->activate();
        height = layout->minimumSize().height();
    } else {
        // Without a layout the content view's size hint is used, and an invalid hint of -1 becomes
        // 0.
        height = std::max(0, cell->contentView()->minimumSizeHint().height());
    }
    // A layout minimum of 43 with a separator gives 44.
    return height + (addHeightForSeparator ? 1 : 0);
}

QWidget* ORVTableViewStyler::newTableViewHeaderWithText(const QString& text) {
    const int width = static_cast<int>(ORVAppUtil::screenWidth());
    const QColor band = brandColor(&OrvantaLibraryDelegate::headerColor, QColor(0xF0, 0xF0, 0xF0));
    auto* header = new kit::View;
    header->setGeometry(0, 0, width, kHeaderHeight);
    header->setMinimumHeight(kHeaderHeight);
    header->setBackgroundColor(band);
    auto* label = new ORVBoldLabel(header);
    // The label starts 16 in from the left but is as wide as the whole header, so long text runs
    // past the right edge.
    label->setGeometry(kHeaderTextX, kHeaderTextY, width, kHeaderTextHeight);
    label->setBackgroundColor(band);
    label->setText(text.toUpper());
    // Without a delegate the label keeps ORVBoldLabel's own font.
    if (const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate()) {
        label->setFont(brand->standardSemiBoldFontWithSize(kHeaderFontSize));
    }
    return header;
}
