#pragma once

#include "ui/base/ORVBackgroundViewController.h"
#include "ui/table/ORVKeyedTableDataSource.h"
#include "ui/table/ORVTableView.h"
#include "ui/text/ORVTableViewCellWithTextField.h"
#include "ui/text/ORVTextField.h"
#include "ui/text/ORVTextFieldDelegate.h"

#include "kit/foundation/Error.h"
#include "kit/net/HTTPURLResponse.h"

#include <QPointer>
#include <optional>

namespace kit {
class BarButtonItem;
class ProgressHUD;
} // namespace kit

class ORVNavigationViewController;

/// The form that recommends a company to the taxi brand: six fields in one card, a send button
/// enabled once the company, the contact person and a phone number or an e-mail address are
/// given, and a check mark that thanks the passenger before the form closes.
class ORVRecruitmentFormViewController : public ORVBackgroundViewController,
                                         public ORVKeyedTableDataSource,
                                         public kit::TableViewDelegate,
                                         public ORVTextFieldDelegate {
    Q_OBJECT
public:
    /// How long the thanks stay and how long after success the form closes.
    static constexpr double kThanksSeconds = 1;

    ORVRecruitmentFormViewController();
    ~ORVRecruitmentFormViewController() override;

    /// A new form as the root of its own navigation stack, whose delegate is the application
    /// delegate; the caller presents it.
    static std::shared_ptr<ORVNavigationViewController> viewControllerWrappedInNavigationController();

    ORVTableView* tableView() const { return m_tableView; }
    ORVTableViewCellWithTextField* companyNameCell() const { return m_companyNameCell; }
    ORVTableViewCellWithTextField* contactNameCell() const { return m_contactNameCell; }
    ORVTableViewCellWithTextField* orgnrCell() const { return m_orgnrCell; }
    ORVTableViewCellWithTextField* addressCell() const { return m_addressCell; }
    ORVTableViewCellWithTextField* phonenrCell() const { return m_phonenrCell; }
    ORVTableViewCellWithTextField* emailCell() const { return m_emailCell; }
    kit::TextField* activeField() const { return m_activeField; }
    std::shared_ptr<kit::BarButtonItem> sendButton() const { return m_sendButton; }

    /// Sends the tip, unless the form is incomplete once editing has ended.
    void submitForm();
    /// Enables the send button exactly when the form can be sent.
    void validateForm();
    /// The company, the contact person and a phone number or an e-mail address are given.
    bool canSend() const;

    // table
    double tableViewHeightForRowAtIndexPath(kit::TableView& tableView,
                                            const kit::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(kit::TableView& tableView,
                                          const kit::IndexPath& indexPath) override;

    // fields
    void textFieldDidBeginEditing(kit::TextField& textField) override;
    void textFieldDidChange(ORVTextField& textField) override;
    void textFieldDidEndEditing(kit::TextField& textField) override;
    bool textFieldShouldReturn(kit::TextField& textField) override;

protected:
    void viewDidLoad() override;

private:
    void buildCells();
    void scrollDownToUserDataSectionIfNeeded(kit::TextField& textField);
    void didSend();
    void didFail(const kit::HTTPURLResponse& response, const std::optional<kit::Error>& error);
    static QString fieldText(const ORVTableViewCellWithTextField* cell);
    /// The fields in their order on the form.
    std::vector<ORVTextField*> fields() const;

    QPointer<ORVTableView> m_tableView;
    QPointer<ORVTableViewCellWithTextField> m_companyNameCell;
    QPointer<ORVTableViewCellWithTextField> m_contactNameCell;
    QPointer<ORVTableViewCellWithTextField> m_orgnrCell;
    QPointer<ORVTableViewCellWithTextField> m_addressCell;
    QPointer<ORVTableViewCellWithTextField> m_phonenrCell;
    QPointer<ORVTableViewCellWithTextField> m_emailCell;
    QPointer<kit::TextField> m_activeField;
    QPointer<kit::ProgressHUD> m_progressHUD;
    std::shared_ptr<kit::BarButtonItem> m_sendButton;
};
