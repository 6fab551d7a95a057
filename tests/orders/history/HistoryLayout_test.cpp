// The trips list's geometry on the small phone and the usual one, with trips of every kind of
// row: each row's texts and status lie whole inside the row's margins and across the screen,
// none covers another, and an address that fades is not shortened as well.
#include "HistoryFixture.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/table/TableView.h"

#include <QLayout>

using namespace historytest;

namespace {

class HistoryLayout : public HistoryTest, public testing::WithParamInterface<const char*> {};

/// Where `view` lies in `window`'s coordinates.
QRect inWindow(const QWidget& view, const kit::Window& window) {
    return QRect(view.mapTo(&window, QPoint(0, 0)), view.size());
}

std::string describe(const QWidget& view, const QRect& rect) {
    return view.objectName().toStdString() + " at " + std::to_string(rect.x()) + "," +
           std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

} // namespace

TEST_P(HistoryLayout, EveryRowHoldsItsTextsAndStatusWithoutOverlaps) {
    signInEva();
    keepTripsOfEveryKind();
    open(true, GetParam());
    const QRect screenRect = window->rect();
    kit::TableView& table = *screen->tableView();
    const std::vector<kit::TableViewCell*> cells = table.visibleCells();
    ASSERT_GE(cells.size(), 4u) << "the small phone shows at least the active trips and a finished one";
    for (kit::TableViewCell* visible : cells) {
        auto* cell = qobject_cast<ORVBookingHistoryCell*>(visible);
        ASSERT_NE(cell, nullptr);
        const std::optional<kit::IndexPath> path = table.indexPathForCell(cell);
        ASSERT_TRUE(path.has_value());
        const QRect rowInContent = table.rectForRow(*path);
        const QRect row(table.contentView()->mapTo(window.get(), rowInContent.topLeft()),
                        rowInContent.size());
        SCOPED_TRACE(describe(*cell, row) + ", from " + cell->fromLabel()->text().toStdString());
        EXPECT_EQ(row.left(), screenRect.left());
        EXPECT_EQ(row.right(), screenRect.right());
        // The cell fills its row and no more: a taller one would lie over the next row.
        EXPECT_EQ(inWindow(*cell, *window), row);
        // The row's own room: all of it less its margins, in whose bottom one the separator lies.
        const QRect room = row - cell->layout()->contentsMargins();
        EXPECT_LT(room.bottom(), row.bottom()) << "the separator covers no text";

        // The texts on the left, the price, status picture and caption on the right, each column
        // with its spacing between lines; a text left empty takes no room.
        const auto* texts = cell->findChild<QGridLayout*>(QStringLiteral("textGrid"));
        const auto* status = cell->findChild<QBoxLayout*>(QStringLiteral("statusColumn"));
        ASSERT_TRUE(texts && status);
        const struct {
            std::vector<QWidget*> views;
            int spacing;
        } columns[] = {
            {{cell->dateLabel(), cell->fromTitleLabel(), cell->fromLabel(), cell->toTitleLabel(),
              cell->toLabel()},
             texts->verticalSpacing()},
            {{cell->priceLabel(), cell->iconImageView(), cell->iconLabel()}, status->spacing()},
        };
        std::vector<std::pair<QWidget*, QRect>> shown;
        for (const auto& column : columns) {
            std::vector<std::pair<QWidget*, QRect>> above;
            for (QWidget* view : column.views) {
                const auto* label = qobject_cast<kit::Label*>(view);
                if (label && label->text().isEmpty()) {
                    continue;
                }
                const QRect rect = inWindow(*view, *window);
                EXPECT_TRUE(room.contains(rect)) << describe(*view, rect) << " outside its row";
                EXPECT_GE(rect.height(), view->sizeHint().height()) << describe(*view, rect) << " cut";
                // The list scrolls up and down, never sideways.
                EXPECT_TRUE(rect.left() >= screenRect.left() && rect.right() <= screenRect.right())
                    << describe(*view, rect) << " beside the screen";
                for (const auto& [other, otherRect] : shown) {
                    EXPECT_FALSE(rect.intersects(otherRect))
                        << describe(*view, rect) << " covers " << describe(*other, otherRect);
                }
                for (const auto& [other, otherRect] : above) {
                    if (rect.left() <= otherRect.right() && otherRect.left() <= rect.right()) {
                        EXPECT_GE(rect.top() - otherRect.bottom() - 1, column.spacing)
                            << describe(*view, rect) << " pressed against " << describe(*other, otherRect);
                    }
                }
                above.emplace_back(view, rect);
                shown.emplace_back(view, rect);
            }
        }
        // Addresses that fade are cut by the fade alone, never shortened as well.
        for (kit::Label* address : {cell->fromLabel(), cell->toLabel()}) {
            if (ORVBookingHistoryCell::hasFadeMask(address)) {
                EXPECT_FALSE(address->text().contains(QStringLiteral("...")))
                    << address->text().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, HistoryLayout, testing::Values("320x480", "375x667"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
