#pragma once

#include "ui/base/ORVViewControllerWithBurgerMenu.h"

#include "kit/ui/table/TableViewDelegate.h"

#include <QPointer>

namespace kit {
class View;
}

/// A screen with the menu icon and the white elastic header.
class ORVViewControllerWithBurgerMenuAndElasticHeader : public ORVViewControllerWithBurgerMenu,
                                                        public kit::TableViewDelegate {
    Q_OBJECT
public:
    ORVViewControllerWithBurgerMenuAndElasticHeader();
    ~ORVViewControllerWithBurgerMenuAndElasticHeader() override;

    template <class Screen = ORVViewControllerWithBurgerMenuAndElasticHeader>
    static std::shared_ptr<Screen> viewController() {
        return ORVBaseViewController::viewController<Screen>();
    }

    kit::View* elasticHeaderView() const { return m_elasticHeaderView; }

    /// Resizes the header to the content's pull. The screen makes itself the delegate of its
    /// table or scroll view; a screen that handles the call itself passes it on.
    void scrollViewDidScroll(kit::ScrollView& scrollView) override;

protected:
    void viewDidLoad() override;

private:
    QPointer<kit::View> m_elasticHeaderView;
};
