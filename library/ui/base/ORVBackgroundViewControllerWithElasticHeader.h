#pragma once

#include "ui/base/ORVBackgroundViewController.h"

#include "kit/ui/table/TableViewDelegate.h"

#include <QPointer>

namespace kit {
class View;
}

/// A background screen with the white elastic header: pulling its table or scroll view down
/// past the top shows white above the content instead of the background.
class ORVBackgroundViewControllerWithElasticHeader : public ORVBackgroundViewController,
                                                     public kit::TableViewDelegate {
    Q_OBJECT
public:
    ORVBackgroundViewControllerWithElasticHeader();
    ~ORVBackgroundViewControllerWithElasticHeader() override;

    template <class Screen = ORVBackgroundViewControllerWithElasticHeader>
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
