#pragma once

#include <QImage>
#include <QString>

/// The onboarding guide's pictures, flat illustrations in the brand's colours on a transparent
/// ground, 200 points square: a phone showing a map under a pickup pin ("swipe_map"), a phone
/// with a notification about the car ("swipe_notis"), and payment cards with and without the
/// online-wallet badge ("swipe_card", "swipe_card_nopp"). The two phone pictures carry a line
/// of text and are drawn once per language.
class GuideArt {
public:
    GuideArt() = delete;

    static constexpr int kPoints = 200;

    /// The texts drawn into the language pictures.
    struct Texts {
        QString pickupHere;
        QString carArrivedTitle;
        QString carArrivedBody;
    };

    static QImage map(const Texts& texts, const QString& fontFamily, qreal scale);
    static QImage notification(const Texts& texts, const QString& fontFamily, qreal scale);
    static QImage cards(bool withWalletBadge, const QString& fontFamily, qreal scale);
};
