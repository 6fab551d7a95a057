#pragma once

#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"
#include "ui/base/ORVBaseViewController.h"

#include <QPointer>
#include <QVariantMap>
#include <vector>

namespace kit {
class TableView;
}

/// The list of the text tables' languages, each by its own name, the one in use in the black
/// weight. A pick applies the language, tells every screen ("languagechange") and returns to the
/// root of the navigation stack.
class ORVLanguageSettingsViewController : public ORVBaseViewController,
                                          public kit::TableViewDataSource,
                                          public kit::TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString LanguageKey = QStringLiteral("language");
    static inline const QString DisplayNameKey = QStringLiteral("displayName");
    static constexpr double kRowHeight = 60;

    ORVLanguageSettingsViewController();
    ~ORVLanguageSettingsViewController() override;

    kit::TableView* tableView() const { return m_tableView; }
    /// One entry per language, sorted by display name: "language" and "displayName".
    const std::vector<QVariantMap>& languages() const { return m_languages; }

    // table
    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void setupTableView();
    void buildLanguages();

    QPointer<kit::TableView> m_tableView;
    std::vector<QVariantMap> m_languages;
};
