#pragma once

#include <QImage>
#include <QString>

/// The Stripe processor's card pictures ("stp_card_…") of the library's bundle, by name; null
/// when there is no picture of that name.
QImage ORVStripeCardImage(const QString& name);
