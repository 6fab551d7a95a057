#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <functional>

/// The first face of the number-collision dialog: the number belongs to the account of a masked
/// e-mail; the passenger may ask for that account's password, claim the number (or make a new
/// account) or cancel.
class ORVNumberCollisionView : public kit::View {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit ORVNumberCollisionView(QWidget* parent = nullptr);

    /// A view from its layout, the size of the screen, set up; null after a layout error. The
    /// actions run on touches while `target` lives.
    static ORVNumberCollisionView* newNumberCollisionViewWithEmail(const QString& email,
                                                                   const QString& number, QObject* target,
                                                                   Action forgotPassword,
                                                                   Action createAccount, Action cancel,
                                                                   const QString& createAccountTitleKey);
    void setupWithEmail(const QString& email, const QString& number, QObject* target, Action forgotPassword,
                        Action createAccount, Action cancel, const QString& createAccountTitleKey);

    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Label* descriptionLabel() const { return m_descriptionLabel; }
    kit::Button* forgotPasswordButton() const { return m_forgotPasswordButton; }
    kit::Button* createNewAccountButton() const { return m_createNewAccountButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }

private:
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_descriptionLabel;
    QPointer<kit::Button> m_forgotPasswordButton;
    QPointer<kit::Button> m_createNewAccountButton;
    QPointer<kit::Button> m_cancelButton;
};
