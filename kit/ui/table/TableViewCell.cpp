/*
 * Builds a table row's views and keeps them laid out: a content view with an image, a title and,
 * in every style but Default, a detail label, plus an optional accessory, background, grey
 * selected background and bottom hairline. The style is fixed at construction because `build`
 * creates the labels from it. `layoutSubviews` runs on every resize and accessory change and
 * places the separator last so it stays on top. The highlighted and selected flags share one look,
 * computed by `updateSelectionLook`. A press sets `m_tracking` and the matching release turns it
 * into a tap on the linked table; without a table, presses are tracked but nothing is highlighted
 * or reported.
 */
#include "kit/ui/table/TableViewCell.h"

#include "kit/ui/Font.h"
#include "kit/ui/animation/AnimatedChange.h"
#include "kit/ui/animation/AnimationOptions.h"
#include "kit/ui/animation/Animator.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCellAccessory.h"
#include "kit/ui/table/TableViewDelegate.h"
#include "kit/ui/table/TableViewHighlightDelegate.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace kit {

/// The hairline along a cell's bottom edge, half a point thick.
class TableViewCellSeparator : public QWidget {
public:
    explicit TableViewCellSeparator(QWidget* parent) : QWidget(parent) {
        // Presses pass through the hairline to the cell beneath, so `mousePressEvent` still sees
        // them.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    QColor color{200, 199, 204};

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // `placeSeparator` makes this widget 1 pixel tall, so the half-point line fills the lower
        // half of it.
        painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), color);
    }
};

namespace {

// Both the initial size in `build` and the floor in `heightForWidth`.
constexpr double kMinimumHeight = 44;
constexpr double kLabelGap = 10;
// The width of the Value2 title column; the detail starts 6 beyond it.
constexpr double kValue2TitleWidth = 67;
const QColor kDetailGrey(142, 142, 147);
const QColor kSelectedGrey(217, 217, 217);
constexpr double kDeselectDuration = 0.3;

} // namespace

TableViewCell::TableViewCell(QWidget* parent) : TableViewCell(Style::Default, QString(), parent) {}

TableViewCell::TableViewCell(Style style, const QString& reuseIdentifier, QWidget* parent)
    : View(parent), m_style(style), m_reuseIdentifier(reuseIdentifier) {
    // The labels are made here from the style, so changing the style later would not rebuild them.
    build();
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::build() {
    setBackgroundColor(Qt::white);
    m_contentView = new View(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_imageView = new ImageView(m_contentView);
    m_imageView->setContentMode(ImageView::ContentMode::Center);
    m_textLabel = new Label(m_contentView);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setFont(Font::systemFontOfSize(17));
    // In Default style `m_detailTextLabel` stays null, and later code checks for that.
    if (m_style != Style::Default) {
        m_detailTextLabel = new Label(m_contentView);
        m_detailTextLabel->setObjectName(QStringLiteral("detailTextLabel"));
        m_detailTextLabel->setTextColor(kDetailGrey);
        m_detailTextLabel->setFont(Font::systemFontOfSize(17));
    }
    if (m_style == Style::Subtitle) {
        m_detailTextLabel->setFont(Font::systemFontOfSize(12));
        m_detailTextLabel->setTextColor(Qt::black);
    } else if (m_style == Style::Value1) {
        m_detailTextLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (m_style == Style::Value2) {
        m_textLabel->setFont(Font::semiboldSystemFontOfSize(12));
        m_textLabel->setTextColor(QColor(0, 122, 255));
        m_textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailTextLabel->setFont(Font::systemFontOfSize(15));
        m_detailTextLabel->setTextColor(Qt::black);
    }
    // Hidden until the cell is highlighted or selected.
    auto* selected = new View(this);
    selected->setBackgroundColor(kSelectedGrey);
    selected->hide();
    m_selectedBackgroundView = selected;
    m_separator = new TableViewCellSeparator(this);
    m_separator->hide();
    // Gives the first layout a real rect before the table sizes the cell.
    resize(320, int(kMinimumHeight));
    layoutSubviews();
}

void TableViewCell::setTableView(TableView* tableView) {
    m_tableView = tableView;
}

// ---- accessories and backgrounds ----

void TableViewCell::setAccessoryType(AccessoryType type) {
    m_accessoryType = type;
    // The built-in accessory is rebuilt on every call, even for the same type.
    delete m_accessory;
    m_accessory = nullptr;
    if (type != AccessoryType::None) {
        // Any type other than Checkmark or DetailDisclosureButton becomes a disclosure indicator.
        const auto kind = type == AccessoryType::Checkmark ? TableViewCellAccessory::Kind::Checkmark
                          : type == AccessoryType::DetailDisclosureButton
                              ? TableViewCellAccessory::Kind::DetailDisclosureButton
                              : TableViewCellAccessory::Kind::DisclosureIndicator;
        m_accessory = new TableViewCellAccessory(kind, this);
        // A custom accessory view takes precedence, so the built-in one stays hidden while one is
        // set.
        m_accessory->setVisible(!m_accessoryView);
    }
    layoutSubviews();
}

void TableViewCell::setAccessoryView(QWidget* view) {
    if (m_accessoryView == view) {
        return;
    }
    // The replaced view is deleted, not handed back, so callers must not keep it; if it was
    // already destroyed, the QPointer gives null and nothing is deleted.
    delete m_accessoryView.data();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    if (m_accessory) {
        m_accessory->setVisible(!view);
    }
    layoutSubviews();
}

QWidget* TableViewCell::accessoryWidget() const {
    if (m_accessoryView) {
        return m_accessoryView;
    }
    return m_accessory;
}

// The room kept free on the right is the accessory's width plus `kDefaultMargin` plus 10
// (`kLabelGap` is also 10); a 24-wide accessory takes 24 + `kDefaultMargin` + 10.
double TableViewCell::accessoryRoom() const {
    const QWidget* accessory = accessoryWidget();
    if (!accessory) {
        return 0;
    }
    const QSize size = accessory->sizeHint().isValid() ? accessory->sizeHint() : accessory->size();
    return size.width() + kDefaultMargin + (m_accessoryView ? kLabelGap : 10);
}

void TableViewCell::setBackgroundView(QWidget* view) {
    if (m_backgroundView == view) {
        return;
    }
    delete m_backgroundView.data();
    m_backgroundView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
        // Lowered so the content and the selected background draw over it.
        view->lower();
        view->show();
    }
}

void TableViewCell::setSelectedBackgroundView(QWidget* view) {
    if (m_selectedBackgroundView == view) {
        return;
    }
    delete m_selectedBackgroundView.data();
    m_selectedBackgroundView = view;
    if (view) {
        view->setParent(this);
        view->setGeometry(rect());
    }
    // Shows or hides the new view to match the current highlight and selection at once.
    updateSelectionLook(false);
}

// ---- states ----

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    // The early return avoids restarting the look, and its fade, when nothing changed.
    if (m_highlighted == highlighted) {
        return;
    }
    m_highlighted = highlighted;
    updateSelectionLook(animated);
}

void TableViewCell::setSelected(bool selected, bool animated) {
    if (m_selected == selected) {
        return;
    }
    m_selected = selected;
    updateSelectionLook(animated);
}

void TableViewCell::updateSelectionLook(bool animated) {
    QWidget* selected = m_selectedBackgroundView;
    if (!selected) {
        return;
    }
    // With SelectionStyle::None the grey never shows, even on a selected row.
    const bool shown = (m_highlighted || m_selected) && m_selectionStyle != SelectionStyle::None;
    // Stops a fade under way from driving the alpha toward zero after this call.
    Animator::shared().cancelAll(selected);
    if (shown) {
        WidgetAlpha::setAlpha(selected, 1);
        selected->setGeometry(rect());
        selected->show();
        // Kept under the content view so the labels stay visible, with any background view lowered
        // beneath both.
        selected->stackUnder(m_contentView);
        if (m_backgroundView) {
            m_backgroundView->lower();
        }
        return;
    }
    // If the view is already hidden there is nothing to fade.
    if (!animated || !selected->isVisible()) {
        selected->hide();
        return;
    }
    AnimationOptions options;
    options.duration = kDeselectDuration;
    QPointer<QWidget> fading = selected;
    QPointer<TableViewCell> self(this);
    Animator::shared().animate(options, {AnimatedChange::alpha(selected, 0)}, [fading, self](bool finished) {
        // Hides the view and restores full alpha only if both widgets still exist, the fade ran to
        // its end and the cell was not highlighted or selected again meanwhile, so the next
        // showing starts opaque.
        if (fading && self && finished && !(self->m_highlighted || self->m_selected)) {
            fading->hide();
            WidgetAlpha::setAlpha(fading, 1);
        }
    });
}

void TableViewCell::prepareForReuse() {
    // Clearing tracking keeps a release that arrives after reuse from counting as a tap on the new
    // row.
    m_tracking = false;
    setHighlighted(false);
    setSelected(false);
}

// ---- separator ----

void TableViewCell::setSeparatorInset(const QMarginsF& inset) {
    m_separatorInset = inset;
    // Once set, the cell's own inset wins over the table inset passed to `setSeparatorLook`.
    m_separatorInsetSet = true;
    placeSeparator();
}

void TableViewCell::setSeparatorLook(bool visible, const QColor& color, const QMarginsF& tableInset) {
    // The table inset is kept only as the fallback for `placeSeparator`.
    m_tableSeparatorInset = tableInset;
    m_separator->color = color;
    m_separator->setVisible(visible);
    placeSeparator();
}

void TableViewCell::placeSeparator() {
    const QMarginsF inset = m_separatorInsetSet ? m_separatorInset : m_tableSeparatorInset;
    const int left = int(std::lround(inset.left()));
    const int right = int(std::lround(inset.right()));
    // A 1-pixel strip on the bottom edge; a 320-wide cell with inset 15 left and 0 right gets x 15
    // and width 305, and the width never goes below zero.
    m_separator->setGeometry(left, height() - 1, std::max(0, width() - left - right), 1);
    m_separator->raise();
    m_separator->update();
}

// ---- layout ----

void TableViewCell::resizeEvent(QResizeEvent* event) {
    View::resizeEvent(event);
    layoutSubviews();
}

void TableViewCell::layoutSubviews() {
    const int cellWidth = width();
    const int cellHeight = height();
    // The content view stops short of the accessory room: a 320-wide cell with 50 of room gets a
    // 270-wide content view.
    const int contentWidth = std::max(0, int(std::lround(cellWidth - accessoryRoom())));
    m_contentView->setGeometry(0, 0, contentWidth, cellHeight);
    if (m_backgroundView) {
        m_backgroundView->setGeometry(rect());
    }
    if (m_selectedBackgroundView) {
        m_selectedBackgroundView->setGeometry(rect());
    }
    if (QWidget* accessory = accessoryWidget()) {
        const QSize size = accessory->sizeHint().isValid() ? accessory->sizeHint() : accessory->size();
        // Right-aligned at the margin and centred vertically.
        accessory->setGeometry(cellWidth - int(kDefaultMargin) - size.width(),
                               (cellHeight - size.height()) / 2, size.width(), size.height());
        accessory->raise();
    }

    double textX = kDefaultMargin;
    const QSizeF image = m_imageView->image().size();
    // With no image the view is hidden and the text starts at the margin.
    m_imageView->setVisible(!m_imageView->image().isNull());
    if (!m_imageView->image().isNull()) {
        m_imageView->setGeometry(
            QRectF(kDefaultMargin, (cellHeight - image.height()) / 2, image.width(), image.height())
                .toAlignedRect());
        textX += image.width() + kDefaultMargin;
    }
    // With an accessory, the content view already ends before the accessory's gap, so no extra
    // margin is taken.
    const double right = contentWidth - (accessoryWidget() ? 0 : kDefaultMargin);
    const bool hasDetail = m_detailTextLabel && !m_detailTextLabel->text().isEmpty();
    const auto place = [](Label* label, double x, double y, double w, double h) {
        label->setGeometry(QRectF(x, y, std::max(0.0, w), h).toAlignedRect());
    };
    switch (m_style) {
    case Style::Value1:
        if (hasDetail) {
            // The detail keeps its natural width unless that would pass `textX`; the title gets
            // the rest minus the gap, and `place` clamps negative widths to zero.
            const double detailWidth = std::min<double>(m_detailTextLabel->sizeHint().width(), right - textX);
            place(m_detailTextLabel, right - detailWidth, 0, detailWidth, cellHeight);
            place(m_textLabel, textX, 0, right - detailWidth - kLabelGap - textX, cellHeight);
            break;
        }
        place(m_textLabel, textX, 0, right - textX, cellHeight);
        break;
    case Style::Value2:
        place(m_textLabel, kDefaultMargin, 0, kValue2TitleWidth, cellHeight);
        if (m_detailTextLabel) {
            const double detailX = kDefaultMargin + kValue2TitleWidth + 6;
            place(m_detailTextLabel, detailX, 0, right - detailX, cellHeight);
        }
        break;
    case Style::Subtitle:
        if (hasDetail) {
            const double titleHeight = m_textLabel->sizeHint().height();
            const double detailHeight = m_detailTextLabel->sizeHint().height();
            // Title, a 2-point gap and the detail are centred as one block: cell 44, title 20,
            // detail 15 gives top 3.5 and the detail at 25.5.
            const double top = (cellHeight - titleHeight - detailHeight - 2) / 2;
            place(m_textLabel, textX, top, right - textX, titleHeight);
            place(m_detailTextLabel, textX, top + titleHeight + 2, right - textX, detailHeight);
            break;
        }
        place(m_textLabel, textX, 0, right - textX, cellHeight);
        break;
    case Style::Default:
        place(m_textLabel, textX, 0, right - textX, cellHeight);
        break;
    }
    if (m_detailTextLabel) {
        // Value2 keeps its detail label visible even when empty.
        m_detailTextLabel->setVisible(hasDetail || m_style == Style::Value2);
    }
    placeSeparator();
}

int TableViewCell::heightForWidth(int width) const {
    double height = kMinimumHeight;
    // A layout set on the content view decides the height, at the width left after the accessory
    // room, but never below 44.
    if (QLayout* layout = m_contentView->layout()) {
        const double contentWidth = width - accessoryRoom();
        const int needed = layout->hasHeightForWidth() ? layout->totalHeightForWidth(int(contentWidth))
                                                       : layout->totalSizeHint().height();
        return std::max(int(kMinimumHeight), needed);
    }
    const double title = m_textLabel->text().isEmpty() ? 0 : m_textLabel->sizeHint().height();
    const double detail =
        m_style == Style::Subtitle && m_detailTextLabel && !m_detailTextLabel->text().isEmpty()
            ? m_detailTextLabel->sizeHint().height() + 2
            : 0;
    // Title, plus a subtitle and its 2-point gap, plus 11 above and below: title 20 and subtitle
    // 15 give 20 + 17 + 22 = 59.
    height = std::max(height, title + detail + 2 * 11);
    return int(std::ceil(height));
}

QSize TableViewCell::sizeHint() const {
    return {320, heightForWidth(320)};
}

// ---- touches ----

namespace {

/// Tells the table's delegate, when it listens, that a touch began or ended highlighting a row.
void tellHighlight(TableView* tableView, const TableViewCell& cell, bool highlighted) {
    if (!tableView) {
        return;
    }
    const std::shared_ptr<TableViewDelegate> delegate = tableView->delegate();
    // Only a delegate that also implements TableViewHighlightDelegate hears, and only for a cell
    // the table can map to a row.
    auto* listener = dynamic_cast<TableViewHighlightDelegate*>(delegate.get());
    const std::optional<IndexPath> indexPath = listener ? tableView->indexPathForCell(&cell) : std::nullopt;
    if (!indexPath) {
        return;
    }
    if (highlighted) {
        listener->tableViewDidHighlightRowAtIndexPath(*tableView, *indexPath);
    } else {
        listener->tableViewDidUnhighlightRowAtIndexPath(*tableView, *indexPath);
    }
}

} // namespace

void TableViewCell::mousePressEvent(QMouseEvent* event) {
    // The press is accepted and tracked even when selection is off, so the release comes back to
    // this cell.
    event->accept();
    m_tracking = true;
    if (m_tableView && m_tableView->allowsSelection()) {
        setHighlighted(true);
        tellHighlight(m_tableView, *this, true);
    }
}

void TableViewCell::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (!m_tracking) {
        return;
    }
    m_tracking = false;
    // A release outside the cell's rect ends the highlight without a tap.
    const bool inside = rect().contains(event->position().toPoint());
    const bool wasHighlighted = isHighlighted();
    setHighlighted(false);
    // The delegate call below may destroy the cell, so `self` is checked before its members are
    // read again.
    QPointer<TableViewCell> self = this;
    if (wasHighlighted) {
        tellHighlight(m_tableView, *this, false);
    }
    if (self && inside && m_tableView) {
        // `cellTapped` is private to TableView; this cell reaches it as a friend.
        m_tableView->cellTapped(*this);
    }
}

} // namespace kit
