// The kit's scrolling screens: a grouped table with section headers and a selected row, a form
// whose focused field stays above the keyboard, and a list pulled down past its top, at two
// device profiles. With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "kit/scroll/Finger.h"
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "kit/ui/Appearance.h"
#include "kit/ui/Application.h"
#include "kit/ui/Font.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/scroll/ScrollView.h"
#include "kit/ui/table/KeyboardAvoidingTableView.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"
#include "kit/ui/text/Keyboard.h"
#include "kit/ui/text/TextField.h"
#include "kit/ui/text/TextView.h"

#include "GalleryStyle.h"
#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

using namespace gallery::navigation;
using testsupport::label;

/// A rounded square icon with a white glyph, drawn at the device scale.
kit::Image icon(const QColor& fill, const QString& glyph, qreal scale) {
    // The image is 29 by 29 points at the device scale, so scale 2 gives 58 by 58 pixels; setting
    // the device pixel ratio lets the painter below draw in the 29-point coordinates whatever the
    // scale.
    QImage image(QSize(29, 29) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // The corners outside the rounded square stay transparent only because the whole image is
    // cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, 29, 29), 7, 7);
    painter.fillPath(shape, fill);
    painter.setPen(Qt::white);
    painter.setFont(kit::Font::boldSystemFontOfSize(14));
    painter.drawText(QRectF(0, 0, 29, 29), Qt::AlignCenter, glyph);
    // Painting is ended before the image is handed to kit::Image, so the painter no longer holds
    // the image when it is passed on.
    painter.end();
    return kit::Image(image, scale);
}

// ---- a grouped table: the payment and account settings ----

class PaymentScreen : public kit::ViewController,
                      public kit::TableViewDataSource,
                      public kit::TableViewDelegate {
public:
    // The scale is kept so each row's icon is drawn at the pixel density of the profile under
    // test.
    explicit PaymentScreen(qreal scale) : m_scale(scale) {}

    // Public so the test can select a row; it stays null until loadView has run.
    kit::TableView* table = nullptr;

protected:
    // Each identifier registered here must match the one passed to dequeueReusableCell in
    // tableViewCellForRowAtIndexPath, and each factory builds cells of the style that section's
    // rows fill in.
    void loadView() override {
        table = new kit::TableView(kit::TableView::Style::Grouped);
        table->registerCell("Payment", [](const QString& identifier) -> kit::TableViewCell* {
            return new kit::TableViewCell(kit::TableViewCell::Style::Subtitle, identifier);
        });
        table->registerCell("Account", [](const QString& identifier) -> kit::TableViewCell* {
            return new kit::TableViewCell(kit::TableViewCell::Style::Value1, identifier);
        });
        // This inset is for the whole table; the account rows set their own inset of 15 when they
        // are configured.
        table->setSeparatorInset(QMarginsF(59, 0, 0, 0));
        setView(table);
    }

    void viewDidLoad() override {
        kit::ViewController::viewDidLoad();
        // The screen passes itself as data source and delegate through shared_from_this, so it
        // must be owned by a shared_ptr, as makeShared does in the tests. That call cannot work in
        // a constructor, and the table only exists once loadView has run, which is why this
        // happens here.
        const auto self = std::dynamic_pointer_cast<PaymentScreen>(shared_from_this());
        table->setDataSource(self);
        table->setDelegate(self);
    }

    int numberOfSectionsInTableView(kit::TableView&) override { return 2; }
    // These counts must match the three payment methods and the four account titles and values,
    // because rows index those arrays by path.row with no bounds check.
    int tableViewNumberOfRowsInSection(kit::TableView&, int section) override { return section == 0 ? 3 : 4; }

    QString tableViewTitleForHeaderInSection(kit::TableView&, int section) override {
        return section == 0 ? "Pay with" : "Account";
    }
    QString tableViewTitleForFooterInSection(kit::TableView&, int section) override {
        // Only the account section has footer text; the payment section returns an empty string.
        return section == 1 ? "Receipts go to the e-mail address of your account after every trip."
                            : QString();
    }
    double tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        // Payment rows are 60 tall to fit an icon with a title and a detail line; account rows are
        // 44.
        return path.section == 0 ? 60 : 44;
    }
    double tableViewHeightForFooterInSection(kit::TableView&, int section) override {
        // The account footer gets 56 for its sentence of text; the payment section gets 18.
        return section == 1 ? 56 : 18;
    }

    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& path) override {
        if (path.section == 0) {
            struct Method {
                const char* title;
                const char* detail;
                QColor colour;
                const char* glyph;
            };
            // Built once on the first call; the row number picks the entry, so row 0 is the card.
            static const Method methods[] = {
                {"Visa •••• 4242", "Expires 08/27", QColor(0x1a, 0x1f, 0x71), "V"},
                {"Invoice", "Monthly, to Brisvane Travel AB", QColor(0x4c, 0xd9, 0x64), "€"},
                {"Pay in the car", "Card or cash to the driver", QColor(0xff, 0x95, 0x00), "$"},
            };
            const Method& method = methods[path.row];
            // Every property is set on each call, so a cell is fully configured whether it is new
            // or dequeued for reuse.
            kit::TableViewCell* cell = tableView.dequeueReusableCell("Payment", path);
            cell->imageView()->setImage(icon(method.colour, method.glyph, m_scale));
            cell->textLabel()->setText(method.title);
            cell->textLabel()->setFont(kit::Font::systemFontOfSize(16));
            cell->textLabel()->setTextColor(kTextDark);
            cell->detailTextLabel()->setText(method.detail);
            cell->detailTextLabel()->setTextColor(kTextLight);
            cell->detailTextLabel()->setFont(kit::Font::systemFontOfSize(13));
            // Only row 0 gets the checkmark; the other rows set None explicitly, so a reused cell
            // does not keep a mark.
            cell->setAccessoryType(path.row == 0 ? kit::TableViewCell::AccessoryType::Checkmark
                                                 : kit::TableViewCell::AccessoryType::None);
            return cell;
        }
        static const char* const titles[] = {"Name", "Phone", "E-mail", "Receipts"};
        static const char* const values[] = {"Alex Morgan", "+46 70 123 45 67", "alex@example.com",
                                             "By e-mail"};
        kit::TableViewCell* cell = tableView.dequeueReusableCell("Account", path);
        cell->textLabel()->setText(titles[path.row]);
        cell->textLabel()->setFont(kit::Font::systemFontOfSize(16));
        cell->textLabel()->setTextColor(kTextDark);
        cell->detailTextLabel()->setText(values[path.row]);
        cell->detailTextLabel()->setFont(kit::Font::systemFontOfSize(16));
        cell->setAccessoryType(kit::TableViewCell::AccessoryType::DisclosureIndicator);
        // This overrides the table's inset of 59 because account rows have no icon.
        cell->setSeparatorInset(QMarginsF(15, 0, 0, 0));
        return cell;
    }

private:
    qreal m_scale;
};

// ---- a form: fields in table cells ----

/// A form row: a title on the left and a text field taking the rest.
class FieldCell : public kit::TableViewCell {
public:
    // The input is reparented into the cell's content view and placed in layoutSubviews; the title
    // label keeps titleWidth points on the left. Selection is turned off so tapping a form row
    // does not highlight it.
    FieldCell(const QString& title, QWidget* input, int titleWidth)
        : kit::TableViewCell(Style::Default, QString()), m_input(input), m_titleWidth(titleWidth) {
        textLabel()->setText(title);
        textLabel()->setFont(kit::Font::systemFontOfSize(16));
        textLabel()->setTextColor(kTextDark);
        input->setParent(contentView());
        setSelectionStyle(SelectionStyle::None);
    }

    void layoutSubviews() override {
        kit::TableViewCell::layoutSubviews();
        // m_input is a QPointer, so it is null once the input widget is destroyed, and layout then
        // skips the placement.
        if (!m_input) {
            return;
        }
        // A single-line field takes the full row height for its title. A TextView keeps its title
        // in a 44-point strip at the top, level with its first line.
        textLabel()->setGeometry(15, 0, m_titleWidth, qobject_cast<kit::TextView*>(m_input) ? 44 : height());
        const int x = 15 + m_titleWidth;
        const int top = qobject_cast<kit::TextView*>(m_input) ? 12 : 0;
        // For the 96-tall Driver row with titleWidth 86, the text view sits at x 101 and y 12, is
        // 96 − 12 − 8 = 76 tall, and spans the content width less 111. A text field fills the row
        // from top to bottom.
        m_input->setGeometry(x, top, contentView()->width() - x - 10, height() - top - (top ? 8 : 0));
    }

private:
    QPointer<QWidget> m_input;
    int m_titleWidth;
};

class DetailsScreen : public kit::ViewController,
                      public kit::TableViewDataSource,
                      public kit::TableViewDelegate {
public:
    // Public so the test can reach the fields; fields[i] is the input in row i of the first
    // section.
    kit::KeyboardAvoidingTableView* table = nullptr;
    std::vector<kit::TextField*> fields;

protected:
    // Cells are built once here and kept in m_cells. cellForRow hands back the same cell and input
    // for a row every time instead of dequeuing new ones.
    void loadView() override {
        table = new kit::KeyboardAvoidingTableView(kit::TableView::Style::Grouped);
        const int titleWidth = 86;
        const struct {
            const char* title;
            const char* text;
            const char* placeholder;
            kit::TextInputTraits::KeyboardType keyboard;
        } inputs[] = {
            {"Name", "Alex Morgan", "Full name", kit::TextInputTraits::KeyboardType::Default},
            {"Phone", "+46 70 123 45 67", "Mobile number", kit::TextInputTraits::KeyboardType::PhonePad},
            {"E-mail", "alex@exam", "name@example.com", kit::TextInputTraits::KeyboardType::EmailAddress},
            {"Flight", "", "e.g. SK 1415", kit::TextInputTraits::KeyboardType::ASCIICapable},
        };
        // Each entry pushes its field and its cell in the same order, which keeps fields and
        // m_cells[0..3] aligned with the rows.
        for (const auto& input : inputs) {
            auto* field = new kit::TextField;
            field->setText(input.text);
            field->setPlaceholder(input.placeholder);
            field->setFont(kit::Font::systemFontOfSize(16));
            field->setTextColor(kTextDark);
            field->setKeyboardType(input.keyboard);
            field->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
            field->setClearButtonMode(kit::TextField::ClearButtonMode::WhileEditing);
            fields.push_back(field);
            m_cells.push_back(new FieldCell(input.title, field, titleWidth));
        }
        auto* note = new kit::TextView;
        note->setText("Gate B, by the taxi rank. I have two large suitcases.");
        note->setFont(kit::Font::systemFontOfSize(16));
        note->setTextColor(kTextDark);
        // The note cell is pushed last, at index 4, which is the cell the second section returns.
        m_cells.push_back(new FieldCell("Driver", note, titleWidth));
        setView(table);
    }

    void viewDidLoad() override {
        kit::ViewController::viewDidLoad();
        const auto self = std::dynamic_pointer_cast<DetailsScreen>(shared_from_this());
        table->setDataSource(self);
        table->setDelegate(self);
    }

    int numberOfSectionsInTableView(kit::TableView&) override { return 2; }
    // Four rows here match the four entries in inputs; m_cells[4] belongs to the one row in
    // section 1.
    int tableViewNumberOfRowsInSection(kit::TableView&, int section) override { return section == 0 ? 4 : 1; }
    QString tableViewTitleForHeaderInSection(kit::TableView&, int section) override {
        return section == 0 ? "Traveller" : "Message to the driver";
    }
    double tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        // The message row is 96 tall so the multi-line text view has room.
        return path.section == 1 ? 96 : 44;
    }
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        // Rows 0 to 3 of section 0 map straight to m_cells; any row in section 1 maps to index 4.
        return m_cells[path.section == 0 ? path.row : 4];
    }

private:
    std::vector<kit::TableViewCell*> m_cells;
};

// ---- a list pulled past its top ----

/// The band above a list's first row that a pull reveals: an arrow and what a release does.
class RefreshHeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The header is placed 400 points tall just above the content, so only its bottom 60-point
    // band is what a pull first reveals, and drawing stays inside that band.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF band(0, height() - 60, width(), 60);
        painter.setPen(QPen(kTextLight, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tip is 40 points in and 9 above the band's middle. An 18-point shaft runs down from
        // it, and two 6-point strokes form an upward head.
        const QPointF tip(band.left() + 40, band.center().y() - 9);
        painter.drawLine(tip, tip + QPointF(0, 18));
        painter.drawLine(tip, tip + QPointF(-6, 6));
        painter.drawLine(tip, tip + QPointF(6, 6));
        painter.setPen(kTextDark);
        painter.setFont(kit::Font::semiboldSystemFontOfSize(14));
        // Inside the band, the title takes rows 10 to 30 and the timestamp takes rows 30 to 50,
        // both starting 64 points in, to the right of the arrow.
        painter.drawText(band.adjusted(64, 10, -16, -30), Qt::AlignLeft | Qt::AlignVCenter,
                         "Release to refresh");
        painter.setPen(kTextLight);
        painter.setFont(kit::Font::systemFontOfSize(12));
        painter.drawText(band.adjusted(64, 30, -16, -10), Qt::AlignLeft | Qt::AlignVCenter,
                         "Last updated today at 08:41");
    }
};

class TripsScreen : public kit::ViewController {
public:
    kit::ScrollView* scrollView = nullptr;

protected:
    void loadView() override {
        scrollView = new kit::ScrollView;
        scrollView->setBackgroundColor(kPage);
        scrollView->setAlwaysBounceVertical(true);
        const struct {
            const char* day;
            const char* from;
            const char* to;
            const char* price;
        } trips[] = {
            {"Today, 08:15", "Central Station", "Harbour Street 12", "245 kr"},
            {"Yesterday, 17:40", "Airport, Terminal 5", "Central Station", "520 kr"},
            {"Mon 3 June, 22:05", "Opera House", "Park Lane 4", "180 kr"},
            {"Fri 31 May, 07:30", "Park Lane 4", "Airport, Terminal 5", "535 kr"},
            {"Tue 28 May, 12:10", "City Hall", "Museum of Art", "120 kr"},
            {"Sat 25 May, 23:55", "Old Town Square", "Park Lane 4", "210 kr"},
        };
        // The width comes from the current profile, which SetUp sets before any screen is built,
        // so the cards fit each profile.
        const int width = kit::DeviceProfile::current().width;
        // y starts with a 12-point margin and grows by a 96-point card plus a 12-point gap each
        // time. Six trips end at 12 + 6 × 108 = 660, the content height.
        int y = 12;
        for (const auto& trip : trips) {
            auto* card = new kit::View(scrollView->contentView());
            card->setBackgroundColor(Qt::white);
            card->setCornerRadius(8);
            // Cards keep 12 points on each side, so 375 gives cards 351 wide. The price label ends
            // 16 points from the card's right edge.
            card->setGeometry(12, y, width - 24, 96);
            label(trip.day, kit::Font::semiboldSystemFontOfSize(13), kTextLight, card)
                ->setGeometry(16, 12, 200, 18);
            auto* price = label(trip.price, kit::Font::boldSystemFontOfSize(17), kTextDark, card);
            price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            price->setGeometry(card->width() - 116, 10, 100, 22);
            label(trip.from, kit::Font::systemFontOfSize(16), kTextDark, card)
                ->setGeometry(34, 40, card->width() - 50, 20);
            label(trip.to, kit::Font::systemFontOfSize(16), kTextDark, card)
                ->setGeometry(34, 64, card->width() - 50, 20);
            // The dots are centred on their labels: the origin dot spans 46 to 54 against its
            // label's 40 to 60. A corner radius of half its 8-point size makes it round, while the
            // destination dot stays square.
            auto* from = new kit::View(card);
            from->setBackgroundColor(kAccent);
            from->setCornerRadius(4);
            from->setGeometry(16, 46, 8, 8);
            auto* to = new kit::View(card);
            to->setBackgroundColor(kBarColour);
            to->setGeometry(16, 70, 8, 8);
            y += 96 + 12;
        }
        scrollView->setContentSize(QSizeF(width, y));
        // At y −400 the header lies above the content origin, so it only shows while the content
        // offset is negative.
        scrollView->addSubview(new RefreshHeader, QRectF(0, -400, width, 400));
        setView(scrollView);
    }
};

class KitScrollShots : public testing::TestWithParam<const char*> {
protected:
    // The profile must be current before the window or any screen is built, because TripsScreen
    // reads DeviceProfile::current when it loads.
    void SetUp() override {
        profile = kit::DeviceProfile::named(GetParam());
        kit::DeviceProfile::setCurrent(profile);
        useDarkBars();
        window = std::make_unique<kit::Window>(profile);
    }

    void showInNavigation(const std::shared_ptr<kit::ViewController>& screen, const QString& title) {
        screen->setTitle(title);
        window->setRootViewController(kit::makeShared<kit::NavigationController>(screen));
        window->makeKeyAndVisible();
        // Half a second of test time passes so the window has shown the screen before the test
        // acts on it.
        testsupport::advance(0.5);
    }

    void shoot(const QString& name) { testsupport::saveShot(*window, QStringLiteral("kit-") + name); }

    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
};

TEST_P(KitScrollShots, GroupedTableWithASelectedRow) {
    auto screen = kit::makeShared<PaymentScreen>(profile.scale);
    showInNavigation(screen, "Payment");
    // This selects row 1 of section 1, the Phone row, with no animation and no scroll. The ASSERT
    // stops the test before the next line dereferences a null cell.
    screen->table->selectRow({1, 1}, false, kit::TableView::ScrollPosition::None);
    ASSERT_TRUE(screen->table->cellForRow({1, 1}));
    EXPECT_TRUE(screen->table->cellForRow({1, 1})->isSelected());
    shoot("10-grouped-table");
}

TEST_P(KitScrollShots, FormWithTheKeyboardUp) {
    auto screen = kit::makeShared<DetailsScreen>();
    showInNavigation(screen, "Your details");
    // Index 2 is the E-mail field, which holds the partly typed "alex@exam".
    kit::TextField* email = screen->fields[2];
    ASSERT_TRUE(email->becomeFirstResponder());
    // Start 9 with length 0 places the caret after the last of the nine characters, with nothing
    // selected.
    email->setSelectedRange({int(email->text().size()), 0});
    testsupport::advance(1);
    ASSERT_TRUE(kit::Keyboard::sharedKeyboard().isVisible());
    // This is the keyboard's top edge in window coordinates. The bottom of the e-mail field,
    // mapped into the window, must be at or above it.
    const int keyboardTop = profile.height - kit::Keyboard::kHeight;
    EXPECT_LE(email->mapTo(window.get(), QPoint(0, email->height())).y(), keyboardTop);
    shoot("11-form-keyboard");
}

TEST_P(KitScrollShots, ListPulledDownPastItsTop) {
    auto screen = kit::makeShared<TripsScreen>();
    showInNavigation(screen, "Trips");
    const QPoint start(profile.width / 2, kit::NavigationBar::kHeight + 80);
    // The finger is lifted only after the shot, so the picture catches the list while it is still
    // pulled. An offset below −60 means the header's whole 60-point band is in view.
    finger::drag(*window, start, start + QPoint(0, 200), 0.6, 12, false);
    EXPECT_LT(screen->scrollView->contentOffset().y(), -60);
    shoot("12-pulled-down");
    finger::release(*window, start + QPoint(0, 200));
    testsupport::advance(2);
    // Two seconds after release, the offset must be back at exactly 0, the top of the list.
    EXPECT_DOUBLE_EQ(screen->scrollView->contentOffset().y(), 0);
}

INSTANTIATE_TEST_SUITE_P(Profiles, KitScrollShots, testing::Values("375x667", "320x480"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The parameter becomes the test-name suffix with 'x' replaced, so
                             // "375x667" gives "375_667".
                             return QString::fromLatin1(info.param).replace('x', '_').toStdString();
                         });

} // namespace
