/*
 * Builds the settings list from the current user, the client configuration and push availability:
 * a language row, trip toggles for the addons the configuration enables, and reminder toggles. The
 * table is rebuilt on each viewWillAppear, and the app becoming active calls viewDidAppear(false).
 * A toggle writes one user field to the server through ORVUserManager under a progress HUD;
 * success stores the switch's state in the row's data, failure alerts and flips the switch back.
 * Selecting the language row pushes the language list.
 */
#include "shell/forms/ORVSettingsViewController.h"

#include "artwork/icons/ORVBrandColor.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVPushManager.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "shell/forms/ORVLanguageSettingsViewController.h"
#include "shell/forms/ORVSettingsCellData.h"
#include "shell/forms/ORVSettingsTableViewCell.h"
#include "shell/forms/ORVToggleSettingTableViewCell.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"
#include "ui/table/ORVTableViewStyler.h"

#include <limits>

namespace {

const QString kScreenName = QStringLiteral("Inställningar");
const QString kEnvironmentalCar = QStringLiteral("environmentalCar");
const QString kStationWagon = QStringLiteral("stationWagon");
const QString kBookingStatusUnderway = QStringLiteral("bookingStatusUnderway");
const QString kCarAtDestination = QStringLiteral("carAtDestination");
const QString kFeedbackPush = QStringLiteral("FeedbackPush");
const QString kSmsPush = QStringLiteral("smsPush");
const QString kEnvironmentallyFriendlyCarAddon = QStringLiteral("EnvironmentallyFriendlyCar");
const QString kStationWagonAddon = QStringLiteral("StationWagon");

using ORVTexts::text;

// Only these three rows need push; the trip and SMS toggles are not gated by push availability.
bool isPushKey(const QString& key) {
    return key == kBookingStatusUnderway || key == kCarAtDestination || key == kFeedbackPush;
}

bool pushAvailable() {
    return ORVPushManager::isServiceEnabled();
}

} // namespace

ORVSettingsViewController::ORVSettingsViewController() = default;

ORVSettingsViewController::~ORVSettingsViewController() {
    // The observer's lambda captures this, so it is removed before the controller goes.
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

// Maps a row key to the user field the server stores, e.g. kSmsPush gives "SMSNotification"; an
// unknown key gives an empty string, which didToggleCell takes as nothing to write.
QString ORVSettingsViewController::serverFieldForRowKey(const QString& rowKey) {
    const std::pair<const QString&, const char*> fields[] = {
        {kEnvironmentalCar, "EnvironmentallyFriendlyCar"}, {kStationWagon, "StationWagon"},
        {kBookingStatusUnderway, "PushNotification1"},     {kCarAtDestination, "PushNotification2"},
        {kFeedbackPush, "PushNotificationFeedback"},       {kSmsPush, "SMSNotification"}};
    for (const auto& [key, field] : fields) {
        if (key == rowKey) {
            return QString::fromLatin1(field);
        }
    }
    return {};
}

void ORVSettingsViewController::viewDidLoad() {
    ORVBaseViewController::viewDidLoad();
    setScreenName(kScreenName);
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("tableView"), m_tableView)});
    }
    // The captured this stays valid only because the destructor removes this observer.
    kit::NotificationCenter::defaultCenter().addObserver(
        this, kit::Application::DidBecomeActiveNotification,
        [this](const kit::Notification&) { viewDidAppear(false); });
    localizeView();
    // Remembered so that viewWillAppear re-localises the title only after the language has
    // changed, e.g. on returning from the language list.
    m_lastKnownLocale = ORVLocalization::sharedLocalization().currentLocale();
    if (m_tableView) {
        m_tableView->setSeparatorColor(ORVBrandColor::color(&OrvantaLibraryDelegate::lineColor));
        m_tableView->setTableFooterView(new kit::View); // no separators under the last row
        auto self = std::static_pointer_cast<ORVSettingsViewController>(shared_from_this());
        m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
        m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
    }
}

void ORVSettingsViewController::localizeView() {
    setTitle(text(QStringLiteral("menu_settings")));
}

void ORVSettingsViewController::viewWillAppear(bool animated) {
    ORVBaseViewController::viewWillAppear(animated);
    // buildTable reloads the table itself, and it is reloaded once more at the end, after any
    // deselection.
    buildTable();
    if (m_tableView) {
        if (const auto selected = m_tableView->indexPathForSelectedRow()) {
            m_tableView->deselectRow(*selected, true);
        }
    }
    const QString locale = ORVLocalization::sharedLocalization().currentLocale();
    if (locale != m_lastKnownLocale) {
        localizeView();
        m_lastKnownLocale = locale;
    }
    if (m_tableView) {
        m_tableView->reloadData();
    }
}

void ORVSettingsViewController::buildTable() {
    if (!m_tableView) {
        return;
    }
    m_tableView->setBackgroundColor(Qt::white);
    ORVTableViewSections& sections = m_tableView->sections();
    // Every appearance starts from an empty table, so rebuilding never duplicates sections.
    sections.removeAllSections();

    const auto settingsCell = ORVTableViewCellClass::of<ORVSettingsTableViewCell>();
    const auto toggleCell = ORVTableViewCellClass::of<ORVToggleSettingTableViewCell>();
    // Row factories take the cell style as a number, so the enum values are cast here.
    constexpr qint64 kValue1 = static_cast<qint64>(kit::TableViewCell::Style::Value1);
    constexpr qint64 kSubtitle = static_cast<qint64>(kit::TableViewCell::Style::Subtitle);
    auto self = std::static_pointer_cast<ORVSettingsViewController>(shared_from_this());
    // One weak delegate for every toggle row, aliasing this controller's ownership.
    const std::weak_ptr<ORVToggleSettingTableViewCellDelegate> delegate =
        std::shared_ptr<ORVToggleSettingTableViewCellDelegate>(self, this);
    const auto toggleRow = [&](const QString& key, const QString& titleKey, const QString& subTitleKey,
                               bool on) {
        const auto data = ORVSettingsCellData::initWithTitle(
            text(titleKey), subTitleKey.isEmpty() ? QString() : text(subTitleKey), on, delegate);
        return ORVTableViewRow::rowWithCellClass(toggleCell, kSubtitle, key, QVariant::fromValue(data), true);
    };

    const QString locale = ORVLocalization::sharedLocalization().currentLocale();
    // The language row's detail is the text whose key is the current locale code.
    const auto language = ORVSettingsCellData::initWithTitle(text(QStringLiteral("language")), text(locale));
    sections.addSection(ORVTableViewSection::sectionWithKey(
        QStringLiteral("personalSection"),
        std::vector<ORVTableViewSection::Row>{ORVTableViewRow::rowWithCellClass(
            settingsCell, kValue1, LanguageOptionsKey, QVariant::fromValue(language), true)}));

    // currentUser may be null; then every toggle built below shows off.
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    const ORVClientConfigManager& config = ORVClientConfigManager::sharedManager();
    const QStringList addons = config.enabledOrderAddons();
    std::vector<ORVTableViewSection::Row> tripRows;
    if (addons.contains(kEnvironmentallyFriendlyCarAddon)) {
        tripRows.push_back(toggleRow(kEnvironmentalCar, QStringLiteral("settings_environmental_car"),
                                     QString(), user && user->wantEcoFriendlyCab()));
    }
    if (addons.contains(kStationWagonAddon)) {
        tripRows.push_back(toggleRow(kStationWagon, QStringLiteral("settings_station_wagon"), QString(),
                                     user && user->wantStationWagon()));
    }
    // The trip section exists only when at least one of the two addons is enabled.
    if (!tripRows.empty()) {
        sections.addSection(ORVTableViewSection::sectionWithKey(
            QStringLiteral("tripSection"), text(QStringLiteral("settings_travel_settings")), tripRows));
    }

    // Push toggles show off whenever push is unavailable, even if the user wants them, e.g.
    // wantPush1 true with push false gives off.
    const bool push = pushAvailable();
    std::vector<ORVTableViewSection::Row> messageRows{
        toggleRow(kBookingStatusUnderway, QStringLiteral("booking_status_underway"),
                  QStringLiteral("settings_push1_reminder_summary"), user && user->wantPush1() && push),
        toggleRow(kCarAtDestination, QStringLiteral("settings_push2_reminder"),
                  QStringLiteral("settings_push2_reminder_summary"), user && user->wantPush2() && push),
        toggleRow(kFeedbackPush, QStringLiteral("settings_push_feedback"),
                  QStringLiteral("settings_push_feedback_summary"),
                  user && user->wantFeedbackPush() && push)};
    // The SMS row appears only when the configuration enables it, and it ignores push
    // availability.
    if (config.smsNotificationsEnabled()) {
        messageRows.push_back(toggleRow(kSmsPush, QStringLiteral("settings_sms_reminder"),
                                        QStringLiteral("settings_sms_reminder_summary"),
                                        user && user->wantSMSNotification()));
    }
    sections.addSection(ORVTableViewSection::sectionWithKey(
        QStringLiteral("messageSction"), text(QStringLiteral("settings_reminder_settings")), messageRows));
    m_tableView->reloadData();
}

// ---- toggles ----

void ORVSettingsViewController::didToggleCell(ORVToggleSettingTableViewCell& cell) {
    kit::Switch* toggle = cell.onOff();
    if (!toggle) {
        return;
    }
    const QString key = cell.key();
    // With push unavailable a push toggle is turned back off without animation and nothing is
    // written.
    if (isPushKey(key) && !pushAvailable()) {
        showPushDisabledAlert();
        toggle->setOn(false, false);
        return;
    }
    const QString field = serverFieldForRowKey(key);
    if (field.isEmpty()) {
        return;
    }
    // The switch has already flipped, so isOn is the new value, sent as "true" or "false".
    const bool on = toggle->isOn();
    // The HUD is hidden in didWrite, which the failure path also runs.
    kit::ProgressHUD::showHUDAddedTo(view(), true);
    QPointer<ORVSettingsViewController> self = this;
    // The cell may be destroyed before the reply; the QPointer then reads as null.
    QPointer<kit::Switch> guardedToggle = toggle;
    ORVUserManager::sharedManager().updateObjectWithApiKeyForCurrentUser(
        field, on ? QStringLiteral("true") : QStringLiteral("false"),
        [self, key, guardedToggle](const std::shared_ptr<ORVUser>&) {
            if (self) {
                // Success stores the switch's state at reply time, or false if the switch is gone,
                // rather than the value that was sent.
                self->didWrite(key, guardedToggle ? guardedToggle->isOn() : false);
            }
        },
        [self, key, guardedToggle](kit::HTTPRequestOperation& operation,
                                   const std::optional<kit::Error>& error) {
            if (self) {
                self->didFailToWrite(key, guardedToggle, operation.response(), error);
            }
        });
}

void ORVSettingsViewController::didWrite(const QString& rowKey, bool on) {
    kit::ProgressHUD::hideHUDForView(view(), true);
    if (!m_tableView) {
        return;
    }
    if (const auto row = m_tableView->sections().rowWithKey(rowKey)) {
        if (const auto data = row->data().value<std::shared_ptr<ORVSettingsCellData>>()) {
            data->switchValue = on;
        }
    }
}

void ORVSettingsViewController::didFailToWrite(const QString& rowKey, kit::Switch* toggle,
                                               const kit::HTTPURLResponse& response,
                                               const std::optional<kit::Error>& error) {
    UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
    // restored is the inverse of the current state: a switch just turned on is set back off and
    // false is stored; without a switch false is stored.
    bool restored = false;
    if (toggle) {
        restored = !toggle->isOn();
        toggle->setOn(restored, false);
    }
    didWrite(rowKey, restored);
}

void ORVSettingsViewController::showPushDisabledAlert() {
    // The app's name from the main bundle fills the alert body's placeholder.
    const QString appName = kit::Bundle::mainBundle().localizedString(QStringLiteral("AppName"));
    UIAlertView_OrvantaLibrary::showSimpleAlertWithTitle(
        text(QStringLiteral("enable_push_alert_header")),
        NSString_OrvantaLibrary::stringByFillingPlaceholder(text(QStringLiteral("enable_push_alert_body")),
                                                            appName),
        text(QStringLiteral("close")));
}

// ---- table ----

double ORVSettingsViewController::tableViewHeightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
    return kRowHeight;
}

// Only sections with a title get a header; the language section has none, so it gets 0.
double ORVSettingsViewController::tableViewHeightForHeaderInSection(kit::TableView&, int section) {
    const auto found =
        m_tableView ? m_tableView->sections().sectionAtIndex(static_cast<quint64>(section)) : nullptr;
    return found && !found->title().isEmpty() ? kHeaderHeight : 0;
}

double ORVSettingsViewController::tableViewHeightForFooterInSection(kit::TableView&, int) {
    // The smallest positive double, which leaves practically no footer gap.
    return std::numeric_limits<double>::min();
}

QWidget* ORVSettingsViewController::tableViewViewForHeaderInSection(kit::TableView&, int section) {
    const auto found =
        m_tableView ? m_tableView->sections().sectionAtIndex(static_cast<quint64>(section)) : nullptr;
    // A new header view is built on each call.
    return found && !found->title().isEmpty() ? ORVTableViewStyler::newTableViewHeaderWithText(found->title())
                                              : nullptr;
}

void ORVSettingsViewController::tableViewWillDisplayCell(kit::TableView&, kit::TableViewCell& cell,
                                                         const kit::IndexPath&) {
    // Each cell has its separator inset removed just before it shows.
    ORVTableViewStyler::removeSeparatorInsetFromCell(&cell);
}

void ORVSettingsViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                 const kit::IndexPath& indexPath) {
    const auto row = m_tableView->sections().rowAtIndexPath(indexPath);
    // Only the language row reacts to selection; toggle rows act through their switch.
    if (!row || row->key() != LanguageOptionsKey) {
        return;
    }
    if (const auto navigation = navigationController()) {
        // A new language controller is pushed on each selection.
        navigation->pushViewController(
            ORVBaseViewController::viewController<ORVLanguageSettingsViewController>(), true);
    }
}
