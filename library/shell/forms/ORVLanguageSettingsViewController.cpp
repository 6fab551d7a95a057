/*
 * Lists the languages the localization reports as available, one row each, named in its own
 * language and sorted by that name, with the current language in the black font weight.
 * viewDidLoad binds the table outlet, fills m_languages, then makes this controller the table's
 * data source and delegate; every row callback reads that same vector. Picking a row switches the
 * language, posts the language change notification, pops to the navigation root and records an
 * analytics event.
 */
#include "shell/forms/ORVLanguageSettingsViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVLocalization.h"
#include "core/ORVTexts.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"
#include "shell/forms/ORVLanguageNames.h"
#include "ui/styling/ORVBrandFont.h"
#include "ui/table/ORVTableViewStyler.h"

#include <algorithm>

namespace {
const QString kCellIdentifier = QStringLiteral("Cell");
const QString kScreenName = QStringLiteral("Språk");
constexpr qreal kFontSize = 15;
// The line under the last row.
constexpr qreal kFooterHeight = 0.5;
} // namespace

ORVLanguageSettingsViewController::ORVLanguageSettingsViewController() = default;

// m_tableView is a QPointer, so a table that is already destroyed is skipped and only a live one
// has its references to this controller dropped.
ORVLanguageSettingsViewController::~ORVLanguageSettingsViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

void ORVLanguageSettingsViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(kScreenName);
    setTitle(ORVTexts::text(QStringLiteral("language")));
    // Without a loaded layout m_tableView stays null, and setupTableView then returns at once.
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("tableView"), m_tableView)});
    }
    // The list must be built before setupTableView, because its reloadData asks for the row count
    // from m_languages.
    buildLanguages();
    setupTableView();
}

void ORVLanguageSettingsViewController::setupTableView() {
    if (!m_tableView) {
        return;
    }
    const QColor line = ORVBrandColor::color(&OrvantaLibraryDelegate::lineColor);
    m_tableView->setSeparatorColor(line);
    // A screen-wide view one unit high, drawn as a 0.5 hairline in the separator colour, closes
    // the list under the last row.
    auto* footer = new kit::View;
    footer->resize(static_cast<int>(ORVAppUtil::screenWidth()), 1);
    footer->setFixedHeight(1);
    footer->setHairlineThickness(Qt::Vertical, kFooterHeight);
    footer->setBackgroundColor(line);
    m_tableView->setTableFooterView(footer);
    // shared_from_this needs the controller to be owned by a shared_ptr already; the aliasing
    // constructors share that ownership while pointing at the data source and delegate bases.
    auto self = std::static_pointer_cast<ORVLanguageSettingsViewController>(shared_from_this());
    m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
    m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    m_tableView->reloadData();
}

void ORVLanguageSettingsViewController::buildLanguages() {
    m_languages.clear();
    for (const QString& code : ORVLocalization::sharedLocalization().getAvailableLanguages()) {
        m_languages.push_back(
            {{LanguageKey, code}, {DisplayNameKey, ORVLanguageNames::nativeDisplayName(code)}});
    }
    // QString's operator< compares UTF-16 code units, not locale order, so "Íslenska" sorts after
    // every name that starts with a plain Latin letter; stable_sort keeps the localization's order
    // for equal names.
    std::stable_sort(m_languages.begin(), m_languages.end(), [](const QVariantMap& a, const QVariantMap& b) {
        return a.value(DisplayNameKey).toString() < b.value(DisplayNameKey).toString();
    });
}

// A single section is assumed, so the section index is ignored.
int ORVLanguageSettingsViewController::tableViewNumberOfRowsInSection(kit::TableView&, int) {
    return static_cast<int>(m_languages.size());
}

kit::TableViewCell*
ORVLanguageSettingsViewController::tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
    // A reused cell keeps its text colour, so the colour is set only on creation, while the
    // separator, text and font are reset for every row.
    kit::TableViewCell* cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) {
        cell = new kit::TableViewCell(kit::TableViewCell::Style::Default, kCellIdentifier);
        cell->textLabel()->setTextColor(ORVBrandColor::color(&OrvantaLibraryDelegate::textColorDark));
    }
    ORVTableViewStyler::removeSeparatorInsetFromCell(cell);
    // at() throws for a row outside the list, so rows must come from the current m_languages
    // count.
    const QVariantMap& entry = m_languages.at(static_cast<size_t>(indexPath.row));
    cell->textLabel()->setText(entry.value(DisplayNameKey).toString());
    // The current language is recognised by comparing its code with the localization's current
    // locale.
    const bool current =
        entry.value(LanguageKey).toString() == ORVLocalization::sharedLocalization().currentLocale();
    cell->textLabel()->setFont(ORVBrandFont::font(current ? &OrvantaLibraryDelegate::standardBlackFontWithSize
                                                          : &OrvantaLibraryDelegate::standardFontWithSize,
                                                  kFontSize));
    return cell;
}

double ORVLanguageSettingsViewController::tableViewHeightForRowAtIndexPath(kit::TableView&,
                                                                           const kit::IndexPath&) {
    return kRowHeight;
}

void ORVLanguageSettingsViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                         const kit::IndexPath& indexPath) {
    // Rejects negative or stale rows before the lookup, because at() would throw on them.
    if (indexPath.row < 0 || static_cast<size_t>(indexPath.row) >= m_languages.size()) {
        return;
    }
    const QString code = m_languages.at(static_cast<size_t>(indexPath.row)).value(LanguageKey).toString();
    // The language is set before the notification is posted, so observers already read the new
    // language; only then does the stack pop to its root.
    ORVLocalization::sharedLocalization().setLanguageToLocale(code);
    kit::NotificationCenter::defaultCenter().postNotification(ORVLocalization::LanguageChangeNotification);
    if (const auto navigation = navigationController()) {
        navigation->popToRootViewControllerAnimated(true);
    }
    // The event's label is the chosen code, e.g. "sv".
    ORVGoogleAnalyticsHelper::sendEventWithCategory(kScreenName, QStringLiteral("change"), code,
                                                    std::nullopt);
}
