/*
 * Restyles the left bar button that the screen already has, giving it the menu icon in the brand's
 * bar action colour. This runs once, after the background screen's own load.
 */
#include "ui/base/ORVViewControllerWithBurgerMenu.h"

#include "artwork/icons/ORVMenuBurger.h"
#include "core/OrvantaLibrary.h"

#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationItem.h"

ORVViewControllerWithBurgerMenu::ORVViewControllerWithBurgerMenu() = default;
ORVViewControllerWithBurgerMenu::~ORVViewControllerWithBurgerMenu() = default;

void ORVViewControllerWithBurgerMenu::viewDidLoad() {
    ORVBackgroundViewController::viewDidLoad();
    const std::shared_ptr<kit::BarButtonItem> menuItem = navigationItem().leftBarButtonItem();
    const OrvantaLibraryDelegate* brand = OrvantaLibrary::delegate();
    // Nothing is created here: with no left item or no library delegate, the bar stays as it was.
    if (menuItem && brand) {
        menuItem->setImage(ORVMenuBurger::imageWithColor(brand->titleBarActionColor()));
    }
}
