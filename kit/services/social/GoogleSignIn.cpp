/*
 * Takes links of its own scheme and runs sign-ins whose outcome reaches a weakly held delegate
 * through report. signIn counts every attempt and then chooses a path. Without a client id it
 * reports a failure on the next turn. With a queued script it reports that script's choice after
 * its delay. Otherwise it has the UI delegate present a sheet; the pick dismisses the sheet
 * through the same delegate and then reports.
 */
#include "kit/services/social/GoogleSignIn.h"

#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/SharedObject.h"

#include <utility>

namespace kit {

GoogleSignIn& GoogleSignIn::sharedInstance() {
    return shared<GoogleSignIn>();
}

bool GoogleSignIn::handleURL(const QUrl& url, const QString&, const QVariant&) {
    if (m_urlScheme.isEmpty() || url.scheme().toLower() != m_urlScheme) {
        return false;
    }
    m_handledURLs.append(url);
    return true;
}

void GoogleSignIn::signIn() {
    ++m_signInCount;
    // The attempt is counted even when it fails for lack of a client id.
    if (m_clientID.isEmpty()) {
        Scheduler::shared().after(0, this, [this] { report(SocialSignInChoice::Failure); });
        return;
    }
    if (!m_scripts.empty()) {
        const Script script = m_scripts.front();
        m_scripts.pop_front();
        Scheduler::shared().after(script.delaySeconds, this,
                                  [this, choice = script.choice] { report(choice); });
        return;
    }
    const std::shared_ptr<GoogleSignInUIDelegate> ui = m_uiDelegate.lock();
    // A vanished UI delegate or an open sheet gives a deferred failure.
    if (!ui || m_sheet) {
        Scheduler::shared().after(0, this, [this] { report(SocialSignInChoice::Failure); });
        return;
    }
    m_sheet = makeShared<SocialSignInSheet>(QStringLiteral("Google"), [this](SocialSignInChoice choice) {
        // m_sheet is cleared before dismissal; the report follows directly, not on a later turn.
        const std::shared_ptr<SocialSignInSheet> sheet = std::exchange(m_sheet, nullptr);
        if (const std::shared_ptr<GoogleSignInUIDelegate> delegate = m_uiDelegate.lock(); delegate && sheet) {
            delegate->signInDismissViewController(sheet);
        }
        report(choice);
    });
    ui->signInPresentViewController(m_sheet);
}

void GoogleSignIn::scriptSignIn(SocialSignInChoice choice, double delaySeconds) {
    m_scripts.push_back({choice, delaySeconds});
}

void GoogleSignIn::report(SocialSignInChoice choice) {
    const std::shared_ptr<GoogleSignInDelegate> delegate = m_delegate.lock();
    // With no live delegate, the outcome is dropped.
    if (!delegate) {
        return;
    }
    if (choice == SocialSignInChoice::Cancel || choice == SocialSignInChoice::Failure) {
        // A cancel maps to CanceledErrorCode (-5) and a failure to UnknownErrorCode (-1), each
        // with its own description.
        const bool cancelled = choice == SocialSignInChoice::Cancel;
        delegate->signInDidSignInForUser(
            std::nullopt,
            Error{ErrorDomain,
                  cancelled ? CanceledErrorCode : UnknownErrorCode,
                  {{Error::LocalizedDescriptionKey, cancelled ? QStringLiteral("The sign-in was cancelled.")
                                                              : QStringLiteral("The sign-in failed.")}}});
        return;
    }
    // For example, NewPassenger gives the token "google-new-passenger".
    delegate->signInDidSignInForUser(GoogleUser{socialAccessToken(QStringLiteral("google"), choice)},
                                     std::nullopt);
}

} // namespace kit
