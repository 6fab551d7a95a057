#pragma once

#include "addresses/ORVAddressPickerDelegate.h"
#include "kit/ui/AlertViewDelegate.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "ui/base/ORVBaseViewController.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/text/ORVTextField.h"

#include <QPointer>
#include <memory>

class DbFavorite;
class ORVAddress;
class ORVEditFavoriteNameViewController;
class ORVEditFavoriteViewControllerDelegate;

/// Creates, changes or deletes one favourite: its address (picked with the address picker in
/// favourite mode) and its name (from the name dialog). Save and delete write the local store
/// once, tell the delegate and pop the editor. A save that would replace another favourite
/// (the one of the picked address) asks first.
class ORVEditFavoriteViewController : public ORVBaseViewController,
                                      public ORVAddressPickerDelegate,
                                      public kit::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr double kButtonHeight = 50;
    static constexpr double kButtonAreaBottomRoom = 26;
    /// The question before a save replaces another favourite.
    static constexpr int ReplaceAlertTag = 1;

    explicit ORVEditFavoriteViewController(std::shared_ptr<DbFavorite> favorite = nullptr);
    ~ORVEditFavoriteViewController() override;

    /// An editor for a new favourite.
    static std::shared_ptr<ORVEditFavoriteViewController> controller();
    /// An editor for `favorite`.
    static std::shared_ptr<ORVEditFavoriteViewController>
    controllerWithFavorite(const std::shared_ptr<DbFavorite>& favorite);

    std::shared_ptr<ORVEditFavoriteViewControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<ORVEditFavoriteViewControllerDelegate>& delegate) {
        m_delegate = delegate;
    }
    std::shared_ptr<DbFavorite> favorite() const { return m_favorite; }
    std::shared_ptr<ORVAddress> address() const { return m_address; }

    kit::View* addressContainerView() const { return m_addressContainerView; }
    kit::View* nameContainerView() const { return m_nameContainerView; }
    kit::View* buttonsContainerView() const { return m_buttonsContainerView; }
    kit::Label* addressLabel() const { return m_addressLabel; }
    kit::Label* editLabel() const { return m_editLabel; }
    ORVTextField* nameTextField() const { return m_nameTextField; }
    ORVActionButton* saveButton() const { return m_saveButton; }
    ORVActionButton* deleteButton() const { return m_deleteButton; }

    void updateData();
    /// Pushes the address picker in favourite mode.
    void openAddressPicker();
    /// Presents the name dialog; its answer lands in the name field.
    std::shared_ptr<ORVEditFavoriteNameViewController> presentNameAddressModalInputView();
    /// Saves, or first asks whether the favourite this save would replace may go.
    void saveButtonTapped();
    void deleteButtonTapped();

    void localizeView() override;

    void addressPickerDidPickAddress(kit::ViewController* picker, const std::shared_ptr<ORVAddress>& address,
                                     unsigned addressType) override;
    void alertViewDidDismissWithButtonIndex(kit::AlertView& alertView, int buttonIndex) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool buildViews();
    void layoutViews();
    void pop();
    /// Another favourite of the passenger that saving would delete (an edited favourite moved
    /// to its address) or rename (a new favourite of its address); null when none would go.
    std::shared_ptr<DbFavorite> favoriteReplacedBySave() const;
    void save();

    std::shared_ptr<DbFavorite> m_favorite;
    std::shared_ptr<ORVAddress> m_address;
    std::weak_ptr<ORVEditFavoriteViewControllerDelegate> m_delegate;
    QPointer<kit::View> m_containerView;
    QPointer<kit::View> m_addressContainerView;
    QPointer<kit::View> m_nameContainerView;
    QPointer<kit::View> m_buttonsContainerView;
    QPointer<kit::Label> m_addressLabel;
    QPointer<kit::Label> m_editLabel;
    QPointer<ORVTextField> m_nameTextField;
    QPointer<ORVActionButton> m_saveButton;
    QPointer<ORVActionButton> m_deleteButton;
    QPointer<kit::View> m_topSeparator;
    QPointer<kit::View> m_bottomSeparator;
    int m_buttonsAreaHeight = 0;
};
