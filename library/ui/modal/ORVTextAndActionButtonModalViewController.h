/*
 * Declares the confirmation dialog. It holds its delegate weakly, keeps the texts given at
 * construction, and has guarded pointers to five widgets. viewDidLoad binds those widgets from the
 * layout by name, and each pointer turns null if its widget is destroyed.
 */
#pragma once

#include "ui/modal/ORVModalViewController.h"
#include "ui/modal/ORVTextAndActionButtonModalViewControllerDelegate.h"

#include "kit/ui/controls/AttributedString.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <memory>

/// A slide-up confirmation: a title, a styled description, a confirm button with the caller's
/// title and a cancel button. Either button tells the delegate first and then closes the
/// dialog; a tap outside the box closes it without telling anyone.
class ORVTextAndActionButtonModalViewController : public ORVModalViewController {
    Q_OBJECT
public:
    // Builds through kit::makeShared with the same arguments as the constructor.
    static std::shared_ptr<ORVTextAndActionButtonModalViewController>
    newTextAndActionButtonModalViewControllerWithDelegate(
        const std::weak_ptr<ORVTextAndActionButtonModalViewControllerDelegate>& delegate,
        const QString& title, const QString& confirmButtonText,
        const kit::AttributedString& attributedDescription);

    // Stores the texts only; the widgets do not exist until the view loads.
    ORVTextAndActionButtonModalViewController(
        const std::weak_ptr<ORVTextAndActionButtonModalViewControllerDelegate>& delegate,
        const QString& title, const QString& confirmButtonText,
        const kit::AttributedString& attributedDescription);

    // Null once the delegate has been destroyed.
    std::shared_ptr<ORVTextAndActionButtonModalViewControllerDelegate> delegate() const {
        return m_delegate.lock();
    }
    void setDelegate(const std::weak_ptr<ORVTextAndActionButtonModalViewControllerDelegate>& delegate) {
        m_delegate = delegate;
    }
    const kit::AttributedString& attributedDescriptionText() const { return m_attributedDescriptionText; }
    QString confirmButtonText() const { return m_confirmButtonText; }

    // Each outlet is null before the view loads, or when the layout has no widget of that name.
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Label* descriptionLabel() const { return m_descriptionLabel; }
    kit::Button* confirmButton() const { return m_confirmButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }
    kit::View* dismissView() const { return m_dismissView; }

    // Installs the outside tap, then fills the bound widgets, skipping any that are missing.
    void setup();
    void setupGestureRecognizers();
    void didTapOutsideView();
    // Both button handlers notify the delegate first and then dismiss with animation; the sender
    // is unused.
    void confirmButtonTouched(QObject* sender);
    void cancelButtonTouched(QObject* sender);

protected:
    void viewDidLoad() override;

private:
    std::weak_ptr<ORVTextAndActionButtonModalViewControllerDelegate> m_delegate;
    kit::AttributedString m_attributedDescriptionText;
    QString m_confirmButtonText;

    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_descriptionLabel;
    QPointer<kit::Button> m_confirmButton;
    QPointer<kit::Button> m_cancelButton;
    QPointer<kit::View> m_dismissView;
};
