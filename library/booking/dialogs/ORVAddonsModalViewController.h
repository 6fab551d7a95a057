/*
 * Declares the extras dialog. A factory and a constructor copy the offered and chosen extras out
 * of an order. Public tap and button handlers are wired by viewDidLoad to the layout's views, and
 * outlet accessors read the bound widgets.
 */
#pragma once

#include "booking/dialogs/ORVAddonsModalViewControllerDelegate.h"
#include "ui/modal/ORVModalViewController.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>

class ORVOrderInformation;

/// The slide-up dialog in which the passenger switches the extras of the order on and off. It
/// shows only the extras the last price answer offered and edits its own copy of the chosen
/// ones; save hands the whole set back, cancel nothing.
class ORVAddonsModalViewController : public ORVModalViewController {
    Q_OBJECT
public:
    static std::shared_ptr<ORVAddonsModalViewController>
    newAddonsViewControllerWithDelegate(const std::weak_ptr<ORVAddonsModalViewControllerDelegate>& delegate,
                                        const std::shared_ptr<ORVOrderInformation>& orderInformation);
    ORVAddonsModalViewController(const std::weak_ptr<ORVAddonsModalViewControllerDelegate>& delegate,
                                 const std::shared_ptr<ORVOrderInformation>& orderInformation);

    // Both return copies; addons() reflects every toggle so far, saved or not.
    QStringList avaliableAddons() const { return m_avaliableAddons; }
    QSet<QString> addons() const { return m_addons; }

    // Null before viewDidLoad binds the outlets, when the layout lacks the name, or once the
    // widget is destroyed, since QPointer clears itself.
    kit::View* environmentalCarView() const { return m_environmentalCarView; }
    kit::View* stationWagonView() const { return m_stationWagonView; }
    kit::View* fossilFreeView() const { return m_fossilFreeView; }
    kit::ImageView* environmentalCarImageView() const { return m_environmentalCarImageView; }
    kit::ImageView* stationWagonImageView() const { return m_stationWagonImageView; }
    kit::ImageView* fossilFreeImageView() const { return m_fossilFreeImageView; }
    kit::Button* saveButton() const { return m_saveButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }

    // Fills the texts from ORVTexts keys and skips null outlets.
    void localizeView() override;
    // Public, so they can also be called directly; each flips one extra and redraws its picture,
    // even for a row that was removed.
    void didTapEnvironmentalCarView();
    void didTapStationWagonView();
    void didTapStationFossilFreeView();
    // The sender is ignored.
    void didTapSaveButton(QObject* sender);
    void didTapCancelButton(QObject* sender);

protected:
    void viewDidLoad() override;

private:
    void toggle(const QString& key, kit::ImageView* imageView);
    void showImage(const QString& key, kit::ImageView* imageView);

    // Weak, so the dialog does not keep its delegate alive; it is locked only at save.
    std::weak_ptr<ORVAddonsModalViewControllerDelegate> m_delegate;
    // Keys of the extras whose rows stay, compared against the ORVOrderInformation constants.
    QStringList m_avaliableAddons;
    QSet<QString> m_addons;

    // Each is filled by bindOutlets under its name without the m_ prefix, e.g. m_titleLabel from
    // "titleLabel".
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Button> m_saveButton;
    QPointer<kit::Button> m_cancelButton;
    QPointer<kit::View> m_scrollView;
    QPointer<kit::View> m_environmentalCarView;
    QPointer<kit::View> m_stationWagonView;
    QPointer<kit::View> m_fossilFreeView;
    QPointer<kit::ImageView> m_environmentalCarImageView;
    QPointer<kit::ImageView> m_stationWagonImageView;
    QPointer<kit::ImageView> m_fossilFreeImageView;
    QPointer<kit::Label> m_environmentalCarLabel;
    QPointer<kit::Label> m_stationWagonLabel;
    QPointer<kit::Label> m_fossilFreeLabel;
    QPointer<kit::Label> m_fossilFreeDescriptionLabel;
};
