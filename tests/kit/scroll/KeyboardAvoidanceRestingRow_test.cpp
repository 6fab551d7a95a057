// A table's rows glide to new places when a form changes its shape as editing begins: the field
// being edited is revealed above the keyboard where its row comes to rest.
#include "support/TestSupport.h"

#include "kit/ui/Window.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/KeyboardAvoidingTableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

/// A form of field rows kept as cell instances, under a tall row of other things (say, buttons
/// to sign in elsewhere) that goes away once a field is edited.
class Form : public kit::TableViewDataSource, public kit::TableViewDelegate {
public:
    static constexpr int kBannerHeight = 500;
    static constexpr int kRowHeight = 64;

    explicit Form(QWidget* parent) : banner(new kit::TableViewCell(parent)) {
        for (int row = 0; row < 12; ++row) {
            auto* cell = new kit::TableViewCell(parent);
            auto* field = new kit::TextField(cell->contentView());
            field->setGeometry(16, 10, 343, 44);
            cells.push_back(cell);
            fields.push_back(field);
        }
    }

    int tableViewNumberOfRowsInSection(kit::TableView&, int) override {
        return int(cells.size()) + (showsBanner ? 1 : 0);
    }
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        return showsBanner && path.row == 0 ? banner : cells.at(path.row - (showsBanner ? 1 : 0));
    }
    double tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        return showsBanner && path.row == 0 ? kBannerHeight : kRowHeight;
    }

    bool showsBanner = true;
    kit::TableViewCell* banner;
    std::vector<kit::TableViewCell*> cells;
    std::vector<kit::TextField*> fields;
};

TEST(KeyboardAvoidanceOfATable, TheFieldIsRevealedWhereItsRowComesToRestAsTheFormChanges) {
    kit::Window window;
    auto* table = new kit::KeyboardAvoidingTableView;
    window.addToLayer(table, kit::Window::Layer::Root);
    const auto form = std::make_shared<Form>(table);
    table->setDataSource(form);
    table->setDelegate(form);
    window.show();
    table->reloadData();
    testsupport::processEvents();
    const int keyboardTop = table->height() - kit::Keyboard::kHeight;
    kit::TextField& field = *form->fields.front();
    ASSERT_GT(field.mapTo(table, QPoint(0, field.height())).y(), keyboardTop)
        << "the keyboard would cover it";

    // Editing begins: the tall row goes (its rows glide up) as the keyboard comes up.
    QObject::connect(&field, &kit::TextField::editingDidBegin, table, [&] {
        form->showsBanner = false;
        table->deleteRows({kit::IndexPath::forRow(0, 0)}, kit::TableRowAnimation::Top);
    });
    ASSERT_TRUE(field.becomeFirstResponder());
    testsupport::advance(1);
    const QRect shown(field.mapTo(table, QPoint(0, 0)), field.size());
    EXPECT_GE(shown.top(), 0) << "not scrolled past, above the table";
    EXPECT_LE(shown.bottom(), keyboardTop);
}

} // namespace
