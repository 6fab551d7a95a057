#pragma once

#include "shell/guide/ORVSwipeView.h"
#include "ui/buttons/ORVTextOnBackgroundButton.h"

class ORVTextOnBackgroundButton;

/// The guide's last page (layout "ORVLastSwipeView"): the start button, the terms of use and
/// the brand's contact e-mail and phone.
class ORVLastSwipePage : public ORVSwipeView {
    Q_OBJECT
public:
    explicit ORVLastSwipePage(QWidget* parent = nullptr);
    ~ORVLastSwipePage() override;

    ORVActionButton* endGuideButton() const { return m_endGuideButton; }
    ORVTextOnBackgroundButton* userAgreementButton() const { return m_userAgreementButton; }
    ORVTextOnBackgroundButton* mailButton() const { return m_mailButton; }
    ORVTextOnBackgroundButton* callButton() const { return m_callButton; }

protected:
    bool bindOutlets(kit::LoadedLayout& layout) override;

private:
    QPointer<ORVActionButton> m_endGuideButton;
    QPointer<ORVTextOnBackgroundButton> m_userAgreementButton;
    QPointer<ORVTextOnBackgroundButton> m_mailButton;
    QPointer<ORVTextOnBackgroundButton> m_callButton;
};
