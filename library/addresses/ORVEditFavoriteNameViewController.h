#pragma once

#include "addresses/ORVFavoriteNameSuggestion.h"
#include "ui/modal/ORVModalTableViewController.h"
#include "ui/text/ORVSimpleTextField.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

/// The slide-up dialog that names a favourite: the suggestions (home, work) as rows, and a
/// field for any other name under them. A row closes the dialog and then runs the select
/// block; save with a name closes it and then hands the name to the save block.
class ORVEditFavoriteNameViewController : public ORVModalTableViewController {
    Q_OBJECT
public:
    static constexpr double kFooterHeight = 120;
    static constexpr int kVisibleRows = 2;

    using NameAction = std::function<void(const QString& name)>;
    using SuggestionAction =
        std::function<void(const std::shared_ptr<ORVFavoriteNameSuggestion>& suggestion)>;

    ORVEditFavoriteNameViewController(const QString& addressDisplayName,
                                      const QList<std::shared_ptr<ORVFavoriteNameSuggestion>>& suggestions,
                                      NameAction saveButtonAction, SuggestionAction didSelectRowAction);
    ~ORVEditFavoriteNameViewController() override;

    ORVSimpleTextField* nameTextField() const { return m_nameTextField; }
    /// The name the field starts with.
    void setInitialName(const QString& name) { m_initialName = name; }

    void didTouchSaveButton(QObject* sender) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    double tableViewHeightForFooterInSection(kit::TableView& tableView, int section) override;
    QWidget* tableViewViewForFooterInSection(kit::TableView& tableView, int section) override;

protected:
    void viewDidLoad() override;

private:
    QList<std::shared_ptr<ORVFavoriteNameSuggestion>> m_suggestions;
    NameAction m_nameAction;
    QString m_initialName;
    QPointer<ORVSimpleTextField> m_nameTextField;
    QPointer<QWidget> m_footer;
};
