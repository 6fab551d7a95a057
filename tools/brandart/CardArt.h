#pragma once

#include <QImage>
#include <QString>

/// The card pictures of the Stripe processor's hint views and lists ("stp_card_…"), 32 x 20
/// points: neutral card faces in a brand's colour with the brand's name in plain type, a
/// grey placeholder card and its outlined form for a focused field, and the two code hints
/// (the back of a card with its code box, the front with the four-digit box of American
/// Express). They are drawn shapes and type, never a copy of any card mark.
class CardArt {
public:
    CardArt() = delete;

    static constexpr int kWidth = 32;
    static constexpr int kHeight = 20;

    /// A card face in `colour` with `name` on it.
    static QImage brandFace(const QString& name, const QColor& colour, const QString& fontFamily,
                            qreal scale);
    static QImage placeholder(bool outlined, qreal scale);
    static QImage codeHint(bool onFront, const QString& fontFamily, qreal scale);
};
