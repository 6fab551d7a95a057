#pragma once

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"
#include "kit/ui/controls/Switch.h"
#include "shell/forms/ORVToggleSettingTableViewCellDelegate.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"

#include <QPointer>
#include <optional>

/// The passenger's language and the preferences kept on the account: trip options when the
/// configuration offers them, reminders (the push ones only switchable while push is
/// available). Each switch is written to the account as it is flipped and restored when the
/// write fails.
class ORVSettingsViewController : public ORVBaseViewController,
                                  public ORVKeyedTableDataSource,
                                  public kit::TableViewDelegate,
                                  public ORVToggleSettingTableViewCellDelegate {
    Q_OBJECT
public:
    static inline const QString LanguageOptionsKey = QStringLiteral("languageOptions");
    static constexpr double kRowHeight = 60;
    static constexpr double kHeaderHeight = 42;

    ORVSettingsViewController();
    ~ORVSettingsViewController() override;

    static std::shared_ptr<ORVSettingsViewController> viewController() {
        return ORVBaseViewController::viewController<ORVSettingsViewController>();
    }

    ORVTableView* tableView() const { return m_tableView; }
    QString lastKnownLocale() const { return m_lastKnownLocale; }
    /// The account field a row's switch writes, or empty for other rows.
    static QString serverFieldForRowKey(const QString& rowKey);

    void localizeView() override;
    void didToggleCell(ORVToggleSettingTableViewCell& cell) override;

    // table
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    double tableViewHeightForHeaderInSection(kit::TableView& tableView, int section) override;
    double tableViewHeightForFooterInSection(kit::TableView& tableView, int section) override;
    QWidget* tableViewViewForHeaderInSection(kit::TableView& tableView, int section) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void buildTable();
    void showPushDisabledAlert();
    void didWrite(const QString& rowKey, bool on);
    void didFailToWrite(const QString& rowKey, kit::Switch* toggle, const kit::HTTPURLResponse& response,
                        const std::optional<kit::Error>& error);

    QPointer<ORVTableView> m_tableView;
    QString m_lastKnownLocale;
};
