#include "payments/ORVStripeCardImages.h"

#include "core/OrvantaLibrary.h"
#include "kit/ui/controls/Image.h"

// Loads a named picture from the library bundle, giving a null image when there is no bundle.
QImage ORVStripeCardImage(const QString& name) {
    const kit::Bundle* bundle = OrvantaLibrary::libraryBundle();
    return bundle ? kit::Image::named(name, *bundle).bitmap() : QImage();
}
