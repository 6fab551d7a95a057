/*
 * A six-field form for recommending a company, built as one table section of text-field cells
 * whose delegate is this controller. Each change and each end of editing re-runs canSend to enable
 * or disable the send button; Return moves focus down the field order, and tapping a row focuses
 * its field. submitForm ends editing, checks again, shows a sending HUD and posts all six texts
 * through the API client. Success swaps in a check-mark thanks HUD and closes the form after
 * kThanksSeconds, failure shows a connection alert, and both outcomes are tracked as analytics
 * screen names.
 */
#include "shell/forms/ORVRecruitmentFormViewController.h"

#include "account/ORVCellphoneTextField.h"
#include "artwork/icons/ORVCheckmarkImage.h"
#include "core/NSString_OrvantaLibrary.h"
#include "core/ORVAppUtil.h"
#include "core/ORVGoogleAnalyticsHelper.h"
#include "core/ORVTexts.h"
#include "core/OrvantaAPIClient.h"
#include "core/UIAlertView_OrvantaLibrary.h"
#include "kit/foundation/Scheduler.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LoadedLayout.h"
#include "kit/ui/layout/Outlet.h"
#include "kit/ui/text/FirstResponder.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"

namespace {
const QString kScreenName = QStringLiteral("Anmäl intresse");

constexpr qreal kCheckmarkSize = 37;

// The application's own check mark when it has one, else the library's drawn one in white.
kit::Image checkmarkImage() {
    // An image bundled under this name takes precedence over the drawn one.
    const kit::Image bundled = kit::Image::named(QStringLiteral("37x-Checkmark.png"));
    if (!bundled.isNull()) {
        return bundled;
    }
    const QImage drawn =
        ORVCheckmarkImage::imageWithMaxSize(QSizeF(kCheckmarkSize, kCheckmarkSize), Qt::white);
    // The scale is pixel width over 37 points, e.g. a drawing 74 pixels wide gives scale 2; a null
    // drawing uses 1 so the width is never read from it.
    return kit::Image(drawn, drawn.isNull() ? 1 : drawn.width() / kCheckmarkSize);
}

using ORVTexts::text;
} // namespace

ORVRecruitmentFormViewController::ORVRecruitmentFormViewController() = default;

std::shared_ptr<ORVNavigationViewController>
ORVRecruitmentFormViewController::viewControllerWrappedInNavigationController() {
    return ORVNavigationViewController::wrapInNavigationController(
        kit::makeShared<ORVRecruitmentFormViewController>());
}

// QPointer check: only a table that still exists has its data source and delegate cleared.
ORVRecruitmentFormViewController::~ORVRecruitmentFormViewController() {
    if (m_tableView) {
        m_tableView->setDataSource({});
        m_tableView->setDelegate({});
    }
}

void ORVRecruitmentFormViewController::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    setScreenName(kScreenName);
    if (kit::LoadedLayout* loaded = layout()) {
        loaded->bindOutlets({kit::Outlet(QStringLiteral("tableView"), m_tableView)});
    }
    setLeftNavigationItemToDismiss();
    // The button starts disabled because every field is empty; from here on validateForm switches
    // it.
    m_sendButton = std::make_shared<kit::BarButtonItem>(text("send"), kit::BarButtonItem::Style::Bordered,
                                                        this, [this] { submitForm(); });
    m_sendButton->setEnabled(false);
    navigationItem().setRightBarButtonItem(m_sendButton);
    setTitle(text("booking_created_register_button_recruitment"));
    // buildCells adds its section only when m_tableView is set, so the outlet has to be bound
    // first.
    buildCells();
    if (m_tableView) {
        m_tableView->setBackgroundColor(Qt::transparent);
        m_tableView->setTableFooterView(new kit::View); // no separators under the last row
        auto self = std::static_pointer_cast<ORVRecruitmentFormViewController>(shared_from_this());
        m_tableView->setDataSource(std::shared_ptr<kit::TableViewDataSource>(self, this));
        m_tableView->setDelegate(std::shared_ptr<kit::TableViewDelegate>(self, this));
        m_tableView->reloadData();
    }
}

void ORVRecruitmentFormViewController::buildCells() {
    using Cell = ORVTableViewCellWithTextField;
    const int width = static_cast<int>(ORVAppUtil::screenWidth());
    auto self = std::static_pointer_cast<ORVRecruitmentFormViewController>(shared_from_this());
    // The temporary aliasing shared_ptr dies at once, but the weak_ptr stays valid as long as
    // something owns the controller.
    const std::weak_ptr<ORVTextFieldDelegate> delegate = std::shared_ptr<ORVTextFieldDelegate>(self, this);
    m_companyNameCell = Cell::cellWithTextFieldWithWidth(width, delegate, text("company_name"));
    m_contactNameCell = Cell::cellWithTextFieldWithWidth(width, delegate, text("contact_person"));
    m_orgnrCell = Cell::cellWithTextFieldWithWidth(width, delegate, text("organization_number"));
    m_addressCell = Cell::cellWithTextFieldWithWidth(width, delegate, text("address"));
    m_phonenrCell = Cell::cellWithCellphoneTextFieldWithWidth(width, delegate, text("phone"));
    m_emailCell = Cell::cellWithEmailTextFieldWithWidth(width, delegate, text("login_email"));
    // Every field gets Next, then the e-mail field, last in fields(), is changed to Done.
    for (ORVTextField* field : fields()) {
        field->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Next);
    }
    m_emailCell->textField()->setReturnKeyType(kit::TextInputTraits::ReturnKeyType::Done);
    if (m_tableView) {
        m_tableView->sections().addSection(
            ORVTableViewSection::sectionWithRows({ORVTableViewRow::rowWithCellInstance(m_companyNameCell),
                                                  ORVTableViewRow::rowWithCellInstance(m_contactNameCell),
                                                  ORVTableViewRow::rowWithCellInstance(m_orgnrCell),
                                                  ORVTableViewRow::rowWithCellInstance(m_addressCell),
                                                  ORVTableViewRow::rowWithCellInstance(m_phonenrCell),
                                                  ORVTableViewRow::rowWithCellInstance(m_emailCell)}));
    }
}

std::vector<ORVTextField*> ORVRecruitmentFormViewController::fields() const {
    std::vector<ORVTextField*> result;
    // This list fixes the focus order used by textFieldShouldReturn; cells that are gone or have
    // no text field are left out.
    for (const auto* cell : {m_companyNameCell.data(), m_contactNameCell.data(), m_orgnrCell.data(),
                             m_addressCell.data(), m_phonenrCell.data(), m_emailCell.data()}) {
        if (cell && cell->textField()) {
            result.push_back(cell->textField());
        }
    }
    return result;
}

// A null cell or a cell without a field counts as empty text.
QString ORVRecruitmentFormViewController::fieldText(const ORVTableViewCellWithTextField* cell) {
    return cell && cell->textField() ? cell->textField()->text() : QString();
}

// The phone field counts as it will be left: its bare prefix goes when editing ends.
bool ORVRecruitmentFormViewController::canSend() const {
    using NSString_OrvantaLibrary::isNullOrEmpty;
    // qobject_cast yields null when the phone cell's field is not an ORVCellphoneTextField, and
    // then the raw field text is judged instead.
    const auto* phoneField =
        m_phonenrCell ? qobject_cast<ORVCellphoneTextField*>(m_phonenrCell->textField()) : nullptr;
    const QString phone = phoneField ? phoneField->enteredNumber() : fieldText(m_phonenrCell);
    // E.g. company "X", contact "Y", empty phone and e-mail "a@b" gives true; a company alone
    // gives false, because the contact person is missing.
    const bool named =
        !isNullOrEmpty(fieldText(m_companyNameCell)) && !isNullOrEmpty(fieldText(m_contactNameCell));
    const bool reachable = !isNullOrEmpty(phone) || !isNullOrEmpty(fieldText(m_emailCell));
    return named && reachable;
}

void ORVRecruitmentFormViewController::validateForm() {
    if (m_sendButton) {
        m_sendButton->setEnabled(canSend());
    }
}

// ---- table ----

double ORVRecruitmentFormViewController::tableViewHeightForRowAtIndexPath(kit::TableView&,
                                                                          const kit::IndexPath&) {
    return ORVTableViewCellWithTextField::height();
}

void ORVRecruitmentFormViewController::tableViewDidSelectRowAtIndexPath(kit::TableView&,
                                                                        const kit::IndexPath& indexPath) {
    // rowAtIndexPath may give no row, and only rows whose cell has a text field take focus.
    const auto row = m_tableView->sections().rowAtIndexPath(indexPath);
    if (auto* cell = row ? qobject_cast<ORVTableViewCellWithTextField*>(row->cellInstance()) : nullptr) {
        cell->textField()->becomeFirstResponder();
    }
}

// ---- fields ----

void ORVRecruitmentFormViewController::textFieldDidBeginEditing(kit::TextField& textField) {
    m_activeField = &textField;
    QPointer<kit::TextField> field = &textField;
    // Scrolling waits for the next scheduler turn; the QPointer copy makes the call do nothing if
    // the field has been destroyed by then.
    kit::Scheduler::shared().after(0, this, [this, field] {
        if (field) {
            scrollDownToUserDataSectionIfNeeded(*field);
        }
    });
}

void ORVRecruitmentFormViewController::scrollDownToUserDataSectionIfNeeded(kit::TextField& textField) {
    if (!m_tableView) {
        return;
    }
    // The field's top-left corner, mapped into the content view, finds its row, which is then
    // scrolled to the middle.
    const QPoint corner = textField.mapTo(m_tableView->contentView(), QPoint(0, 0));
    if (const auto indexPath = m_tableView->indexPathForRowAtPoint(QPointF(corner))) {
        m_tableView->scrollToRow(*indexPath, kit::TableView::ScrollPosition::Middle, true);
    }
}

void ORVRecruitmentFormViewController::textFieldDidChange(ORVTextField&) {
    validateForm();
}

// Validation runs first, then the active field is forgotten.
void ORVRecruitmentFormViewController::textFieldDidEndEditing(kit::TextField&) {
    validateForm();
    m_activeField = nullptr;
}

bool ORVRecruitmentFormViewController::textFieldShouldReturn(kit::TextField& textField) {
    const std::vector<ORVTextField*> order = fields();
    // The loop stops one short of the last field, so Return on the last field, or on a field not
    // in the list, closes the keyboard instead; e.g. company moves to contact person, e-mail
    // resigns.
    for (size_t index = 0; index + 1 < order.size(); ++index) {
        if (order[index] == &textField) {
            order[index + 1]->becomeFirstResponder();
            return true;
        }
    }
    textField.resignFirstResponder();
    return true;
}

// ---- sending ----

void ORVRecruitmentFormViewController::submitForm() {
    // Resigning ends the edit, which calls textFieldDidEndEditing and validateForm.
    if (m_activeField) {
        m_activeField->resignFirstResponder();
    }
    // Checked once more: ending the edit may have emptied a field.
    validateForm();
    if (!canSend()) {
        return;
    }
    // An earlier HUD is hidden and dropped, so only one HUD shows at a time.
    if (m_progressHUD) {
        m_progressHUD->hide(false);
        m_progressHUD = nullptr;
    }
    m_progressHUD = kit::ProgressHUD::showHUDAddedTo(view(), true);
    m_progressHUD->setLabelText(text("sending"));
    m_progressHUD->setRemoveFromSuperViewOnHide(true);

    // The callbacks hold a QPointer, so a reply that arrives after the form is gone does nothing.
    QPointer<ORVRecruitmentFormViewController> self = this;
    // The phone is sent as the field's text, whereas canSend judged enteredNumber for a cellphone
    // field.
    OrvantaAPIClient::sharedClient().sendRecruitmentTipWithCompanyName(
        fieldText(m_companyNameCell), fieldText(m_contactNameCell), fieldText(m_orgnrCell),
        fieldText(m_addressCell), fieldText(m_phonenrCell), fieldText(m_emailCell),
        [self] {
            if (self) {
                self->didSend();
            }
        },
        [self](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (self) {
                self->didFail(operation.response(), error);
            }
        });
}

void ORVRecruitmentFormViewController::didSend() {
    // The sending HUD goes without animation, and a new HUD with the check mark replaces it in
    // m_progressHUD.
    if (m_progressHUD) {
        m_progressHUD->hide(false);
    }
    auto* thanks = new kit::ProgressHUD(view());
    auto* checkmark = new kit::ImageView;
    checkmark->setImage(checkmarkImage());
    checkmark->resize(static_cast<int>(kCheckmarkSize), static_cast<int>(kCheckmarkSize));
    thanks->setCustomView(checkmark);
    thanks->setMode(kit::ProgressHUD::Mode::CustomView);
    thanks->setLabelText(text("thank_you"));
    thanks->setRemoveFromSuperViewOnHide(true);
    thanks->show(false);
    // The thanks HUD removes itself after kThanksSeconds, the same delay at which the form closes.
    thanks->hideAfterDelay(true, kThanksSeconds);
    m_progressHUD = thanks;
    ORVGoogleAnalyticsHelper::sendScreenName(kScreenName + QStringLiteral(": Tack!"), false);
    // closeButtonTouched gets no sender here.
    kit::Scheduler::shared().after(kThanksSeconds, this, [this] { closeButtonTouched(nullptr); });
}

void ORVRecruitmentFormViewController::didFail(const kit::HTTPURLResponse& response,
                                               const std::optional<kit::Error>& error) {
    // The form stays open with its texts and its send button state, so the same tip can be sent
    // again.
    if (m_progressHUD) {
        m_progressHUD->hide(true);
    }
    UIAlertView_OrvantaLibrary::showConnectionAlertWithResponse(response, error);
    // The failure is tracked as its own screen name, without marking it as a new screen.
    ORVGoogleAnalyticsHelper::sendScreenName(kScreenName + QStringLiteral(": Anslutningsproblem!"), false);
}
