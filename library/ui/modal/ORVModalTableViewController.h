#pragma once

#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/modal/ORVModalTableViewCell.h"
#include "ui/modal/ORVModalViewController.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewDataSource.h"
#include "kit/ui/table/TableViewDelegate.h"

#include <QPointer>
#include <QVariantList>
#include <functional>
#include <optional>

/// A slide-up dialog with a title, a short list of objects in cells of one class and up to two
/// buttons, save and cancel (a null key removes its button). The list shows `numberOfRowsVisible`
/// rows (one fewer on phones lower than 568 points, at least one when there are objects) and
/// scrolls beyond. Save, cancel and picking a row close the dialog and run their action after
/// the slide-down; without a pick action a row does nothing. Every list dialog shares this
/// class's layout resource.
class ORVModalTableViewController : public ORVModalViewController,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate {
    Q_OBJECT
public:
    using SaveAction = std::function<void(QVariantList& objects)>;
    using CancelAction = std::function<void()>;
    using SelectAction = std::function<void(const QVariant& object)>;

    ORVModalTableViewController(const QString& saveButtonTitleKey, const QString& cancelButtonTitleKey,
                                SaveAction saveButtonAction, CancelAction cancelButtonAction,
                                SelectAction didSelectRowAction, const QString& titleLabelKey,
                                const ORVModalTableViewCellClass& cellClass, const QVariantList& objects,
                                double numberOfRowsVisible);

    QString layoutName() const override;

    QVariantList& objects() { return m_objects; }
    const QVariantList& objects() const { return m_objects; }
    double numberOfRowsVisible() const { return m_numberOfRowsVisible; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::TableView* tableView() const { return m_tableView; }
    ORVTransparentActionButton* cancelButton() const { return m_cancelButton; }
    ORVActionButton* saveButton() const { return m_saveButton; }
    kit::View* containerView() const { return m_containerView; }

    void localizeView() override;
    void setup();
    void setupTableView();
    void setupButtons();
    /// Closes the dialog and then runs the save action; a subclass may refuse first.
    virtual void didTouchSaveButton(QObject* sender);
    void setSaveButtonAction(SaveAction action) { m_saveButtonAction = std::move(action); }
    void didTouchCancelButton(QObject* sender);

    /// The list's height for `rows` visible rows of `cellHeight` with `count` objects on the
    /// current device, before any header or footer.
    static int tableHeight(double numberOfRowsVisible, qsizetype count, double cellHeight);

    int tableViewNumberOfRowsInSection(kit::TableView& tableView, int section) override;
    kit::TableViewCell* tableViewCellForRowAtIndexPath(kit::TableView& tableView,
                                                       const kit::IndexPath& indexPath) override;
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(kit::TableView& tableView, kit::TableViewCell& cell,
                                  const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    /// The list also gives up rows while the room is short (at least one stays), so the box stands
    /// whole above the keyboard, and the input being edited in the list stays in sight; the rows
    /// come back with the room.
    void layoutForShortRoom(bool shortRoom) override;

private:
    void dismissThenRun(std::function<void()> action);
    int boxShortfall();
    /// Scrolls the list to the input being edited in it, if any.
    void revealEditingInput();

    QString m_saveButtonTitleKey;
    QString m_cancelButtonTitleKey;
    SaveAction m_saveButtonAction;
    CancelAction m_cancelButtonAction;
    SelectAction m_didSelectRowAction;
    QString m_titleLabelKey;
    ORVModalTableViewCellClass m_cellClass;
    QVariantList m_objects;
    double m_numberOfRowsVisible;
    bool m_closing = false;
    /// The list's height before a short room took rows from it.
    std::optional<int> m_fullTableHeight;

    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::TableView> m_tableView;
    QPointer<ORVTransparentActionButton> m_cancelButton;
    QPointer<ORVActionButton> m_saveButton;
    QPointer<kit::View> m_containerView;
};
