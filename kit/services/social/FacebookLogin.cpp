/*
 * Records launches, activations and links of its own scheme, and answers logins either from a
 * queue of scripted choices or from a sheet over the key window's top-most screen. Each login
 * appends its permissions and wraps the handler so that it runs only while context lives. It then
 * either pops the oldest script and schedules its answer after the script's delay, or presents a
 * SocialSignInSheet whose pick dismisses the sheet and then answers. answer turns a choice into a
 * token, a cancel or an error.
 */
#include "kit/services/social/FacebookLogin.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/ui/Application.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <utility>

namespace kit {

FacebookLogin::FacebookLogin() {
    const QString appId =
        Bundle::mainBundle().objectForInfoDictionaryKey(QStringLiteral("FacebookAppID")).toString();
    // Without an app id the scheme stays empty, so applicationOpenURL refuses every link.
    if (!appId.isEmpty()) {
        setURLScheme(QStringLiteral("fb") + appId);
    }
}

FacebookLogin& FacebookLogin::sharedInstance() {
    return shared<FacebookLogin>();
}

void FacebookLogin::applicationDidFinishLaunchingWithOptions(Application&, const QVariantMap&) {
    ++m_launchCount;
}

void FacebookLogin::activateApp() {
    ++m_activationCount;
}

bool FacebookLogin::applicationOpenURL(Application&, const QUrl& url, const QString&, const QVariant&) {
    if (m_urlScheme.isEmpty() || url.scheme().toLower() != m_urlScheme) {
        return false;
    }
    m_handledURLs.append(url);
    return true;
}

namespace {

void answer(SocialSignInChoice choice, const FacebookLogin::LoginHandler& handler) {
    // Failure gives an error with code 1 and no result. Cancel gives a result with an empty token
    // and isCancelled set. Any other choice gives a token; for example, KnownPassenger gives
    // "facebook-known-passenger".
    if (choice == SocialSignInChoice::Failure) {
        handler(std::nullopt, Error{FacebookLogin::ErrorDomain,
                                    1,
                                    {{Error::LocalizedDescriptionKey, QStringLiteral("The login failed.")}}});
    } else if (choice == SocialSignInChoice::Cancel) {
        handler(FacebookLoginResult{QString(), true}, std::nullopt);
    } else {
        handler(FacebookLoginResult{socialAccessToken(QStringLiteral("facebook"), choice), false},
                std::nullopt);
    }
}

std::shared_ptr<ViewController> topMostScreen() {
    Window* window = Application::sharedApplication().keyWindow();
    std::shared_ptr<ViewController> screen = window ? window->rootViewController() : nullptr;
    // The chain of presented screens is followed to its end, so the sheet is laid over whatever is
    // showing.
    while (screen && screen->presentedViewController()) {
        screen = screen->presentedViewController();
    }
    return screen;
}

} // namespace

void FacebookLogin::logInWithReadPermissions(const QStringList& permissions, QObject* context,
                                             LoginHandler handler) {
    m_requestedPermissions.append(permissions);
    const QPointer<QObject> guard = context;
    auto guarded = [guard, handler](const std::optional<FacebookLoginResult>& result,
                                    const std::optional<Error>& error) {
        // A null context makes the guard null from the start, so the handler never runs.
        if (guard && handler) {
            handler(result, error);
        }
    };
    if (!m_scripts.empty()) {
        const Script script = m_scripts.front();
        m_scripts.pop_front();
        Scheduler::shared().after(script.delaySeconds, context,
                                  [choice = script.choice, guarded] { answer(choice, guarded); });
        return;
    }
    const std::shared_ptr<ViewController> over = topMostScreen();
    // With no screen, or with a sheet already open, the login fails at once, inside this call.
    if (!over || m_sheet) {
        answer(SocialSignInChoice::Failure, guarded);
        return;
    }
    m_sheet =
        makeShared<SocialSignInSheet>(QStringLiteral("Facebook"), [this, guarded](SocialSignInChoice choice) {
            // Clearing m_sheet before dismissing lets a new login show its own sheet; the handler
            // runs only after the dismissal finishes.
            const std::shared_ptr<SocialSignInSheet> sheet = std::exchange(m_sheet, nullptr);
            if (sheet) {
                sheet->dismissViewController(true, [choice, guarded] { answer(choice, guarded); });
            }
        });
    over->presentViewController(m_sheet, true);
}

void FacebookLogin::scriptLogin(SocialSignInChoice choice, double delaySeconds) {
    m_scripts.push_back({choice, delaySeconds});
}

} // namespace kit
