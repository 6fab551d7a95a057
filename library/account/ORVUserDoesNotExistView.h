#pragma once

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QPointer>
#include <functional>

/// The face of the forgotten-password dialog when the booking service knows no account for the
/// e-mail: sign up with it, or cancel.
class ORVUserDoesNotExistView : public kit::View {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    explicit ORVUserDoesNotExistView(QWidget* parent = nullptr);

    static ORVUserDoesNotExistView* newUserDoesNotExistViewForEmail(const QString& email, QObject* target,
                                                                    Action confirm, Action cancel);
    void setupForEmail(const QString& email, QObject* target, Action confirm, Action cancel);

    kit::Label* titleLabel() const { return m_titleLabel; }
    kit::Label* descriptionLabel() const { return m_descriptionLabel; }
    kit::Button* confirmButton() const { return m_confirmButton; }
    kit::Button* cancelButton() const { return m_cancelButton; }

private:
    QPointer<kit::Label> m_titleLabel;
    QPointer<kit::Label> m_descriptionLabel;
    QPointer<kit::Button> m_confirmButton;
    QPointer<kit::Button> m_cancelButton;
};
