// The dialogs over a dimmed screen (the alert, the list picker and the text-and-action dialog)
// and a table of white cards with titled section bands and a loading row, at three device
// profiles. With ORV_SHOTS_DIR set it writes a PNG of each at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "booking/picker/ORVDateTimePickerViewController.h"
#include "core/ORVAppUtil.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibrary.h"
#include "kit/ui/AlertView.h"
#include "shell/ORVBaseLibraryImplementation.h"
#include "shell/ORVBrandingHelper.h"
#include "ui/ORVStyledControls.h"
#include "ui/base/ORVBackgroundViewController.h"
#include "ui/modal/ORVAlertViewController.h"
#include "ui/modal/ORVModalTableViewController.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"
#include "ui/modal/ORVTextAndActionButtonModalViewController.h"
#include "ui/table/ORVLoadingCell.h"
#include "ui/table/ORVTableView.h"
#include "ui/table/ORVTableViewStyler.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Label.h"

#include <QDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A fixed set of brand colours and two false flags, installed as the library delegate in SetUp;
// any member not overridden here falls back to ORVBaseLibraryImplementation.
class ShotBrand : public ORVBaseLibraryImplementation {
public:
    QColor readableAgainstBackgroundColor() const override { return Qt::white; }
    QColor titleBarTextColor() const override { return QColor(0x44, 0xC8, 0xF5); }
    QColor titleBarActionColor() const override { return Qt::white; }
    QColor titleBarColor() const override { return Qt::black; }
    QColor primaryButtonColor() const override { return QColor(0x44, 0xC8, 0xF5); }
    QColor primaryButtonColorHighlighted() const override { return QColor(0x39, 0xAA, 0xD0); }
    QColor primaryButtonTextColor() const override { return Qt::white; }
    QColor flapperColor() const override { return QColor(0x2D, 0x4C, 0x5B); }
    QColor primaryIconColor() const override { return QColor(0x44, 0xC8, 0xF5); }
    QColor primaryIconColorDark() const override { return QColor(0x39, 0xAA, 0xD0); }
    QColor primaryIconColorDarkHighlighted() const override { return QColor(0x4C, 0xB6, 0xDA); }
    QColor primaryButtonColorDark() const override { return QColor(0x2F, 0x8B, 0xAB); }
    QColor menuLoginTextColor() const override { return Qt::white; }
    QColor menuLoginBorderColor() const override { return Qt::white; }
    QColor menuLoggedInTextColor() const override { return Qt::white; }
    QColor menuLoggedInBackgroundColor() const override { return Qt::white; }
    bool useProduction() const override { return false; }
    bool isLightApp() const override { return false; }
};

/// A screen over the brand background with a table of three card sections, as the form screens
/// build theirs from the table model.
class CardTableScreen : public ORVBackgroundViewController,
                        public kit::TableViewDataSource,
                        public kit::TableViewDelegate {
public:
    // Reports the base class's layout name rather than its own, so this subclass is looked up
    // under the name ORVBackgroundViewController.
    QString layoutName() const override { return QStringLiteral("ORVBackgroundViewController"); }

protected:
    // Builds the table, fills its three sections, appends a loading row to the second section, and
    // only then makes itself the data source and delegate, so the first query already finds the
    // full model.
    void viewDidLoad() override {
        ORVBackgroundViewController::viewDidLoad();
        setTitle(QStringLiteral("Settings"));
        m_table = new ORVTableView(view());
        auto* layout = new QVBoxLayout;
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_table);
        // Qt does not replace a layout a widget already has, so in that case the table is placed
        // by geometry and the unused layout is deleted rather than leaked.
        if (!view()->layout()) {
            view()->setLayout(layout);
        } else {
            m_table->setGeometry(view()->rect());
            delete layout;
        }
        // The transparent table lets the background show between the cards, and the built-in
        // separators are off because the styler adds its own line per cell.
        m_table->setBackgroundColor(Qt::transparent);
        m_table->setSeparatorStyle(kit::TableView::SeparatorStyle::None);
        auto& sections = m_table->sections();
        // The third section has a null title, which both header methods test with isNull to give a
        // plain gap instead of a titled band.
        sections.addSections({section("account", "Account", {"Name", "Phone", "E-mail"}),
                              section("payment", "Payment options", {"Pay in car", "Invoice"}),
                              section("about", QString(), {"Terms", "Contact us", "Version"})});
        // The loading cell is appended after "Pay in car" and "Invoice", so it is the third and
        // last row of "Payment options" and gets that card's bottom corners.
        auto* loading = new ORVLoadingCell;
        loading->resize(view()->width(), 44);
        loading->updateWithText(QStringLiteral("Loading trips"));
        sections.sectionAtIndex(1)->rows().addRow(ORVTableViewRow::rowWithKey("loading", loading, 44));
        // These aliasing pointers share the controller's ownership but point at its interface
        // bases; shared_from_this needs the screen to be owned by a shared_ptr already, as
        // kit::makeShared in SetUp does.
        auto self = std::static_pointer_cast<CardTableScreen>(shared_from_this());
        m_table->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
        m_table->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    }

    void viewWillAppear(bool animated) override {
        ORVBackgroundViewController::viewWillAppear(animated);
        // The layout-less branch of viewDidLoad depends on this to keep the table the size of the
        // view.
        m_table->setGeometry(view()->rect());
    }

    // Counts come from the same sections model built in viewDidLoad: three sections, each of three
    // rows, the second counting the loading row.
    int numberOfSectionsInTableView(kit::TableView&) override { return int(m_table->sections().count()); }
    int tableViewNumberOfRowsInSection(kit::TableView&, int section) override {
        return int(m_table->sections().sectionAtIndex(section)->rows().count());
    }
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& table,
                                                       const kit::IndexPath& path) override {
        // The cell comes from the model row and is resized to the table's width on each request.
        // Corners follow the row's place in its section: in "Payment options" row 0 gets the top
        // corners, row 2 (loading) gets the bottom ones, and row 1 gets none. The separator is
        // added only from row 1 on, so the first row of a card has none.
        kit::TableViewCell* cell =
            m_table->sections().rowAtIndexPath(path)->cellInstanceForRowWithTableView(*m_table);
        const int rows = tableViewNumberOfRowsInSection(table, path.section);
        cell->resize(table.width(), 44);
        ORVTableViewStyler::addRoundedCornersToCell(cell, table.width(), path.row == 0, path.row == rows - 1);
        if (path.row > 0) {
            ORVTableViewStyler::addSeparatorWithStandardInsetLeftAndRightToCell(cell);
        }
        return cell;
    }
    double tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& path) override {
        // Every row in this model was created 44 high.
        return m_table->sections().rowAtIndexPath(path)->height();
    }
    double tableViewHeightForHeaderInSection(kit::TableView&, int section) override {
        // Must agree with the header view below: an untitled section gets a 16-point empty gap, a
        // titled one the styler's header height.
        return m_table->sections().sectionAtIndex(section)->title().isNull()
                   ? 16
                   : ORVTableViewStyler::kHeaderHeight;
    }
    QWidget* tableViewViewForHeaderInSection(kit::TableView&, int section) override {
        const QString title = m_table->sections().sectionAtIndex(section)->title();
        return title.isNull() ? new QWidget : ORVTableViewStyler::newTableViewHeaderWithText(title);
    }

private:
    // Each text becomes a 44-high cell at screen width holding one label. The text is also the row
    // key, so two equal texts in one section would share a key.
    static std::shared_ptr<ORVTableViewSection> section(const QString& key, const QString& title,
                                                        const QStringList& texts) {
        std::vector<ORVTableViewSection::Row> rows;
        for (const QString& text : texts) {
            auto* cell = new kit::TableViewCell;
            cell->resize(static_cast<int>(ORVAppUtil::screenWidth()), 44);
            // Cells of card tables place their content inside the card.
            const int inset = ORVTableViewStyler::standardInset() + 16;
            auto* label = new kit::Label(cell->contentView());
            label->setText(text);
            label->setFont(OrvantaLibrary::delegate()->standardFontWithSize(15));
            label->setTextColor(OrvantaLibrary::delegate()->textColorDark());
            // The label keeps the inset on both sides: with a 320-wide cell and an inset of 30 it
            // would be 260 wide, starting at x 30.
            label->setGeometry(inset, 0, cell->width() - 2 * inset, 44);
            rows.push_back(ORVTableViewRow::rowWithKey(text, cell, 44));
        }
        return ORVTableViewSection::sectionWithKey(key, title, rows);
    }

    // A QPointer becomes null if the table widget, owned through its Qt parent, is deleted.
    QPointer<ORVTableView> m_table;
};

class NameCell : public kit::TableViewCell, public ORVModalTableViewCell {
public:
    using kit::TableViewCell::TableViewCell;
    // Fills the picker's rows: a model value such as "3 passengers" becomes the cell's text.
    void updateWithModel(const QVariant& object) override { textLabel()->setText(object.toString()); }
};

// Runs once per device profile name. SetUp makes the profile current first, so the window and
// everything built after it see that profile, then installs ShotBrand before branding and layout
// classes are set up.
class DialogShots : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        profile = kit::DeviceProfile::named(GetParam());
        kit::DeviceProfile::setCurrent(profile);
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<ShotBrand>());
        ORVBrandingHelper::setupBrandingForApplication();
        ORVStyledControls::registerLayoutClasses();
        window = std::make_unique<kit::Window>(profile);
        screen = kit::makeShared<CardTableScreen>();
        navigation = kit::makeShared<kit::NavigationController>(screen);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // The first shot is taken only after the window has been shown and the clock advanced.
        testsupport::advance(1);
    }

    void shoot(const QString& name) {
        // Pending events are processed first so the saved image shows the latest state; each file
        // name is prefixed with "dialogs-".
        testsupport::processEvents();
        testsupport::saveShot(*window, QStringLiteral("dialogs-") + name);
    }

    void presentAndShoot(const std::shared_ptr<kit::ViewController>& dialog, const QString& name) {
        // The dialog is presented animated and the clock advanced 0.1 past the transition, so the
        // shot shows it settled. ASSERT_EQ returns from this helper only, so if the dialog was not
        // presented it is neither shot nor dismissed. Dismissing without animation and advancing
        // 0.1 leaves the card table uncovered for the next dialog.
        navigation->presentViewController(dialog, true);
        testsupport::advance(ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.1);
        ASSERT_EQ(navigation->presentedViewController(), dialog);
        shoot(name);
        dialog->dismissViewController(false);
        testsupport::advance(0.1);
    }

    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<CardTableScreen> screen;
    std::shared_ptr<kit::NavigationController> navigation;
};

} // namespace

TEST_P(DialogShots, CardTableAndTheDialogsOverIt) {
    // The card table is shot alone first, then each dialog is shot over it in turn.
    shoot(QStringLiteral("card-table"));

    // The alert gets two button titles; its remaining arguments are left empty or null.
    presentAndShoot(kit::makeShared<ORVAlertViewController>(
                        QStringLiteral("Sign-in failed"),
                        QStringLiteral("The e-mail address or the password is wrong."),
                        QStringLiteral("Retry"), QStringLiteral("Forgotten password"), QString(), nullptr,
                        nullptr, nullptr),
                    QStringLiteral("alert"));

    // The list picker shows five values in rows of the NameCell class, 44 high.
    auto picker = kit::makeShared<ORVModalTableViewController>(
        "ok", "cancel", nullptr, nullptr, nullptr, "menu_booking", ORVModalTableViewCellClass{"NameCell", 44},
        QVariantList{"1 passenger", "2 passengers", "3 passengers", "4 passengers", "5 passengers"}, 3.5);
    // The view is loaded so that tableView() exists, and the NameCell factory is registered before
    // presenting, so the picker's cells can be made under that identifier.
    picker->loadViewIfNeeded();
    picker->tableView()->registerCell("NameCell", [](const QString& identifier) -> kit::TableViewCell* {
        return new NameCell(kit::TableViewCell::Style::Default, identifier);
    });
    presentAndShoot(picker, QStringLiteral("list-picker"));

    // The order number is set in bold at size 15 between two runs with default attributes.
    kit::AttributedString description(QStringLiteral("Do you want to call customer service about order "));
    kit::TextAttributes bold;
    bold.font = OrvantaLibrary::delegate()->standardBoldFontWithSize(15);
    description.append(QStringLiteral("4711"), bold);
    description.append(QStringLiteral("?"));
    presentAndShoot(
        ORVTextAndActionButtonModalViewController::newTextAndActionButtonModalViewControllerWithDelegate(
            {}, QStringLiteral("Customer service"), QStringLiteral("Call"), description),
        QStringLiteral("text-and-action"));

    // kit::AlertView is shown on its own rather than presented on the navigation controller, so it
    // is shot and dismissed here instead of through presentAndShoot.
    auto alert = kit::makeShared<kit::AlertView>(
        QStringLiteral("Connection problem"), QStringLiteral("The booking service cannot be reached."),
        std::weak_ptr<kit::AlertViewDelegate>(), QStringLiteral("OK"), QStringList{QStringLiteral("Retry")});
    alert->show();
    shoot(QStringLiteral("kit-alert"));
    alert->dismissWithClickedButtonIndex(0, false);
}

TEST_P(DialogShots, TimePickerOnBothPages) {
    // Both pickers get an empty delegate. The one shot as departure has no date and false; the one
    // shot as arrival has now plus 5400 seconds (90 minutes) in a default QTimeZone, and true.
    auto departure = ORVDateTimePickerViewController::newDateTimePickerModalViewControllerWithDelegate(
        {}, std::nullopt, false);
    presentAndShoot(departure, QStringLiteral("time-picker-departure"));
    auto arrival = ORVDateTimePickerViewController::newDateTimePickerModalViewControllerWithDelegate(
        {}, ORVDateAndTimeZone(kit::Clock::now().addSecs(5400), QTimeZone()), true);
    presentAndShoot(arrival, QStringLiteral("time-picker-arrival"));
}

// Each profile gets its own test name, with 'x' replaced: "320x568" becomes "320_568".
INSTANTIATE_TEST_SUITE_P(Profiles, DialogShots, testing::Values("375x667", "320x480", "320x568"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             return QString::fromLatin1(info.param).replace('x', '_').toStdString();
                         });
