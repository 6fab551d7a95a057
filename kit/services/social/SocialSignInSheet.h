#pragma once

#include "kit/ui/ViewController.h"

#include <QString>
#include <functional>

namespace kit {

/// What a passenger picks on a social sign-in stand-in: one of the identities the booking
/// service's stand-in knows (a known passenger, a new one, one whose e-mail an account holds),
/// a cancel, or a failure of the provider.
enum class SocialSignInChoice { KnownPassenger, NewPassenger, TakenEmail, Cancel, Failure };

/// The access token of the stand-in identity `choice` for a provider ("facebook", "google");
/// empty for a cancel or a failure.
QString socialAccessToken(const QString& provider, SocialSignInChoice choice);

/// The small local sheet of the social sign-in stand-ins, run interactively: a title and one
/// button per choice. Tells its handler once.
class SocialSignInSheet : public ViewController {
    Q_OBJECT
public:
    using Handler = std::function<void(SocialSignInChoice choice)>;

    SocialSignInSheet(const QString& providerName, Handler handler);

    /// Picks `choice` as a touch of its button does.
    void choose(SocialSignInChoice choice);

protected:
    void loadView() override;

private:
    QString m_providerName;
    Handler m_handler;
};

} // namespace kit
