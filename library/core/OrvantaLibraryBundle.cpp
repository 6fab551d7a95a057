/*
 * Returns the fixed Qt resource path of the library's bundle.
 */
#include "core/OrvantaLibraryBundle.h"

QString OrvantaLibraryBundleRoot() {
    return QStringLiteral(":/OrvantaLibraryBundle");
}
