#pragma once

#include <QColor>
#include <QImage>
#include <QString>

/// The small pictures of payment methods in lists and on the booking confirmation
/// ("card_small_…"), 35 x 20 points: neutral card faces with the brand's name in plain type
/// (never a copy of any card mark), the pay-in-car card with a small car and the invoice card
/// (invoices and travel accounts) with a sheet of paper. Each comes for
/// light backgrounds (a face in the brand's colour) and, ending "_w", for dark ones (a white
/// face with the name in the brand's colour).
class PaymentIconArt {
public:
    PaymentIconArt() = delete;

    static constexpr int kWidth = 35;
    static constexpr int kHeight = 20;

    static QImage brandFace(const QString& name, const QColor& colour, bool forDarkBackground,
                            const QString& fontFamily, qreal scale);
    static QImage payInCar(bool forDarkBackground, qreal scale);
    static QImage invoice(bool forDarkBackground, qreal scale);
};
