#pragma once

#include "ui/base/ORVViewControllerWithBurgerMenu.h"

#include <QPointer>

namespace kit {
class View;
}

/// A screen with the menu icon and the white elastic header.
class ORVViewControllerWithBurgerMenuAndElasticHeader : public ORVViewControllerWithBurgerMenu {
    Q_OBJECT
public:
    ORVViewControllerWithBurgerMenuAndElasticHeader();
    ~ORVViewControllerWithBurgerMenuAndElasticHeader() override;

    template <class Screen = ORVViewControllerWithBurgerMenuAndElasticHeader>
    static std::shared_ptr<Screen> viewController() {
        return ORVBaseViewController::viewController<Screen>();
    }

    kit::View* elasticHeaderView() const { return m_elasticHeaderView; }

protected:
    void viewDidLoad() override;

private:
    QPointer<kit::View> m_elasticHeaderView;
};
