#pragma once

#include <QString>

/// The library's resource bundle root (":/OrvantaLibraryBundle"): layouts, images, the
/// "strings" and "clientConfig" JSON files and the local-store schema.
QString OrvantaLibraryBundleRoot();
