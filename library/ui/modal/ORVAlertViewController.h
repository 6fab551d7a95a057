#pragma once

#include "ui/buttons/ORVActionButton.h"
#include "ui/buttons/ORVGhostButtonOnWhiteBackground.h"
#include "ui/buttons/ORVTransparentActionButton.h"
#include "ui/modal/ORVModalViewController.h"

#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <functional>

/// The library's own alert: a dialog with a title, a description and up to three buttons of
/// decreasing weight (action, ghost, transparent). A button whose title is null is removed and
/// the box closes up around the others. A touch closes the dialog; the touched button's action
/// runs once the slide-down has finished. The texts are shown as given.
class ORVAlertViewController : public ORVModalViewController {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    ORVAlertViewController(const QString& titleString, const QString& descriptionString,
                           const QString& actionButtonTitle, const QString& ghostButtonTitle,
                           const QString& transparentButtonTitle, Action actionButtonAction,
                           Action ghostButtonAction, Action transparentButtonAction);

    QString descriptionString() const { return m_descriptionString; }
    QString actionButtonTitle() const { return m_actionButtonTitle; }
    QString ghostButtonTitle() const { return m_ghostButtonTitle; }
    QString transparentButtonTitle() const { return m_transparentButtonTitle; }

    kit::View* modalView() const { return m_modalView; }
    kit::View* dismissView() const { return m_dismissView; }
    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Label* descriptionLabel() const { return m_descriptionLabel; }
    /// Null once removed for want of a title.
    ORVActionButton* actionButton() const { return m_actionButton; }
    ORVGhostButtonOnWhiteBackground* ghostButton() const { return m_ghostButton; }
    ORVTransparentActionButton* transparentActionButton() const { return m_transparentActionButton; }

    void setupButtons();
    void didTouchActionButton(QObject* sender);
    void didTouchGhostButton(QObject* sender);
    void didTouchTransparentButton(QObject* sender);

protected:
    void viewDidLoad() override;

private:
    void dismissThenRun(const Action& action);

    QString m_descriptionString;
    QString m_actionButtonTitle;
    QString m_ghostButtonTitle;
    QString m_transparentButtonTitle;
    Action m_actionButtonAction;
    Action m_ghostButtonAction;
    Action m_transparentButtonAction;
    bool m_closing = false;

    QPointer<kit::View> m_modalView;
    QPointer<kit::View> m_dismissView;
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_descriptionLabel;
    QPointer<ORVActionButton> m_actionButton;
    QPointer<ORVGhostButtonOnWhiteBackground> m_ghostButton;
    QPointer<ORVTransparentActionButton> m_transparentActionButton;
};
