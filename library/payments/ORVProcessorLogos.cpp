#include "payments/ORVProcessorLogos.h"

namespace {

QImage transparent(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage ORVProcessorLogos::braintreeLogo() {
    return transparent(200, 26);
}

QImage ORVProcessorLogos::stripeLogo() {
    return transparent(106, 26);
}
