/*
 * Builds the sign-in sheet for one provider and maps choices to token strings. socialAccessToken
 * joins the provider and an identity suffix, and gives nothing for Cancel and Failure. loadView
 * lays out a title, a note and one button per choice, and each button's touch calls choose. choose
 * passes the choice to the handler only once.
 */
#include "kit/services/social/SocialSignInSheet.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"

#include <QVBoxLayout>
#include <utility>

namespace kit {

QString socialAccessToken(const QString& provider, SocialSignInChoice choice) {
    switch (choice) {
    case SocialSignInChoice::KnownPassenger:
        return provider + QStringLiteral("-known-passenger");
    case SocialSignInChoice::NewPassenger:
        return provider + QStringLiteral("-new-passenger");
    case SocialSignInChoice::TakenEmail:
        return provider + QStringLiteral("-taken-email");
    case SocialSignInChoice::Cancel:
    case SocialSignInChoice::Failure:
        break;
    }
    // Cancel and Failure reach here and give an empty string.
    return {};
}

SocialSignInSheet::SocialSignInSheet(const QString& providerName, Handler handler)
    : m_providerName(providerName), m_handler(std::move(handler)) {}

void SocialSignInSheet::choose(SocialSignInChoice choice) {
    // Emptying m_handler before the call means only the first pick counts; later taps, or a choose
    // made from inside the handler, find no handler.
    if (const Handler handler = std::exchange(m_handler, {})) {
        handler(choice);
    }
}

void SocialSignInSheet::loadView() {
    auto* sheet = new View;
    sheet->setBackgroundColor(QColor(245, 246, 248));
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(24, 80, 24, 24);
    layout->setSpacing(12);
    auto* title = new Label;
    title->setText(m_providerName);
    QFont font = title->font();
    font.setPixelSize(22);
    font.setBold(true);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* note = new Label;
    note->setText(QStringLiteral("Local sign-in stand-in: pick who signs in."));
    note->setAlignment(Qt::AlignCenter);
    note->setNumberOfLines(0);
    layout->addWidget(note);
    // Buttons appear top to bottom in this order.
    const std::pair<SocialSignInChoice, QString> choices[] = {
        {SocialSignInChoice::KnownPassenger, QStringLiteral("Astrid Lind (known passenger)")},
        {SocialSignInChoice::NewPassenger, QStringLiteral("Nils Berg (new passenger)")},
        {SocialSignInChoice::TakenEmail, QStringLiteral("Eva Holm (e-mail already registered)")},
        {SocialSignInChoice::Cancel, QStringLiteral("Cancel")},
        {SocialSignInChoice::Failure, QStringLiteral("Fail")},
    };
    for (const auto& [choice, text] : choices) {
        auto* button = new Button;
        // Each button's object name is "choice" followed by the choice's numeric value, so it is
        // unique per choice.
        button->setObjectName(QStringLiteral("choice%1").arg(static_cast<int>(choice)));
        button->setTitle(text, Control::Normal);
        button->setTitleColor(Qt::white, Control::Normal);
        // Cancel and Failure get gray buttons; the identity choices get blue ones.
        button->setBackgroundColor(choice == SocialSignInChoice::Cancel ||
                                           choice == SocialSignInChoice::Failure
                                       ? QColor(120, 124, 130)
                                       : QColor(52, 101, 164));
        button->setCornerRadius(8);
        button->setMinimumHeight(44);
        // The choice is copied because a structured binding cannot be captured by a lambda before
        // C++20.
        const SocialSignInChoice picked = choice;
        connect(button, &Control::touchUpInside, this, [this, picked] { choose(picked); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    setView(sheet);
}

} // namespace kit
