/*
 * Callbacks the side menu sends to its owner when an entry, a small entry, sign-in, registration
 * or the passenger's name is pressed. The empty bodies let an implementer override only the ones
 * it acts on.
 */
#pragma once

class ORVMenuViewController;

/// What the side menu reports. Every method is optional.
class ORVMenuViewControllerDelegate {
public:
    // The virtual destructor lets an owner be released through a pointer to this interface.
    virtual ~ORVMenuViewControllerDelegate() = default;
    virtual void menuViewControllerDidPressMenuItem(ORVMenuViewController& menu, int item) {
        (void)menu;
        (void)item;
    }
    virtual void menuViewControllerDidPressSubMenuItem(ORVMenuViewController& menu, int item) {
        (void)menu;
        (void)item;
    }
    virtual void menuViewControllerDidPressSignIn(ORVMenuViewController& menu) { (void)menu; }
    virtual void menuViewControllerDidPressSignUp(ORVMenuViewController& menu) { (void)menu; }
    virtual void menuViewControllerDidPressUserInfo(ORVMenuViewController& menu) { (void)menu; }
};
