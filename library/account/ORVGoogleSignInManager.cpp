/*
 * Runs a Google sign-in from start to finish. signInWithSocialNetwork sets up the shared
 * GoogleSignIn instance with this manager as both of its delegates, marks a sign-in as pending and
 * shows the progress overlay. signInDidSignInForUser then either shows an alert and hides the
 * overlay, or hands the user's access token to the base class's signIn. The factory subscribes
 * each manager to application activation, which schedules removeProgressHudIfSignInPending so that
 * an abandoned attempt does not leave the overlay up. The pending flag and a single timer handle
 * are the state these paths share.
 */
#include "account/ORVGoogleSignInManager.h"

#include "account/ORVAccountTexts.h"
#include "account/ORVSocialSignInManagerDelegate.h"
#include "core/UIAlertView_OrvantaLibrary.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

using ORVAccountTexts::text;

ORVGoogleSignInManager::ORVGoogleSignInManager(const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate,
                                               QWidget* presentingView)
    : ORVSocialNetworkManager(delegate, presentingView) {
    setSocialNetworkName(QStringLiteral("Google plus"));
}

ORVGoogleSignInManager::~ORVGoogleSignInManager() {
    // Cancels any scheduled overlay removal, because that callback captures this and must not run
    // after the manager is destroyed.
    kit::Scheduler::shared().cancel(m_removeProgressHudTimer);
}

std::shared_ptr<ORVGoogleSignInManager> ORVGoogleSignInManager::googleSignInManagerWithDelegate(
    const std::weak_ptr<ORVSocialSignInManagerDelegate>& delegate, QWidget* presentingView) {
    const auto manager = kit::makeShared<ORVGoogleSignInManager>(delegate, presentingView);
    // The observer captures the raw pointer, not the shared_ptr, so the subscription does not keep
    // the manager alive.
    ORVGoogleSignInManager* raw = manager.get();
    kit::NotificationCenter::defaultCenter().addObserver(
        raw, kit::Application::DidBecomeActiveNotification,
        [raw](const kit::Notification& notification) { raw->appDidBecomeActive(notification); });
    return manager;
}

void ORVGoogleSignInManager::signInWithSocialNetwork() {
    kit::GoogleSignIn& signIn = kit::GoogleSignIn::sharedInstance();
    signIn.setClientID(kit::Bundle::mainBundle()
                           .objectForInfoDictionaryKey(QStringLiteral("GooglePlusClientID"))
                           .toString());
    signIn.setShouldFetchBasicProfile(true);
    // shared_from_this requires the manager to be owned by a shared_ptr already. The two aliasing
    // pointers share that ownership but point at the delegate bases, so the sign-in service keeps
    // the manager alive while it holds them.
    const std::shared_ptr<ORVSocialNetworkManager> self = shared_from_this();
    signIn.setDelegate(std::shared_ptr<kit::GoogleSignInDelegate>(self, this));
    signIn.setUIDelegate(std::shared_ptr<kit::GoogleSignInUIDelegate>(self, this));
    m_hasSignInPending = true;
    signIn.signIn();
    showProgressHudWithText(QString());
}

void ORVGoogleSignInManager::signInDidSignInForUser(const std::optional<kit::GoogleUser>& user,
                                                    const std::optional<kit::Error>& error) {
    // The result has arrived, so any activation countdown is dropped and the pending flag is
    // cleared. A later activation then leaves the overlay to this method.
    kit::Scheduler::shared().cancel(m_removeProgressHudTimer);
    m_removeProgressHudTimer = 0;
    m_hasSignInPending = false;
    // A missing user counts as a failure even when no error object is set.
    if (error || !user) {
        UIAlertView_OrvantaLibrary::showSimpleAlertWithMessage(text("google_connect_error"), text("ok"));
        hideProgressHud();
        return;
    }
    setAccessToken(user->accessToken, QStringLiteral("Google"));
    signIn();
}

void ORVGoogleSignInManager::signInPresentViewController(
    const std::shared_ptr<kit::ViewController>& viewController) {
    if (const auto delegate = socialSignInManagerDelegate()) {
        delegate->socialSignInPresentViewController(viewController, true, {});
    }
}

void ORVGoogleSignInManager::signInDismissViewController(const std::shared_ptr<kit::ViewController>&) {
    if (const auto delegate = socialSignInManagerDelegate()) {
        delegate->socialSignInDismissViewController(true, {});
    }
}

void ORVGoogleSignInManager::appDidBecomeActive(const kit::Notification&) {
    kit::Scheduler::shared().cancel(m_removeProgressHudTimer);
    // Each activation restarts the 1 s countdown instead of adding a second timer, so only one
    // handle is ever live.
    m_removeProgressHudTimer = kit::Scheduler::shared().after(kRemovePendingOverlaySeconds, this,
                                                              [this] { removeProgressHudIfSignInPending(); });
}

void ORVGoogleSignInManager::removeProgressHudIfSignInPending() {
    // The handle is cleared first, because the timer has fired and the handle is spent.
    m_removeProgressHudTimer = 0;
    if (m_hasSignInPending) {
        hideProgressHud();
        m_hasSignInPending = false;
    }
}
