/*
 * Brand helpers for screen tests: install this build's LibraryImplementation as library delegate,
 * read its title-bar action colour, and reset the client configuration to one holding only a
 * Brand.
 */
#pragma once

#include "LibraryImplementation.h"

#include "core/ORVClientConfigManager.h"
#include "core/OrvantaLibrary.h"

#include <QJsonObject>
#include <memory>

namespace basescreentest {

/// This build's brand object.
inline void installBrand() {
    OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
}

inline QColor barActionColor() {
    return LibraryImplementation().titleBarActionColor();
}

inline void setBrandIdentifier(const QString& brand) {
    ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(QJsonObject{{"Brand", brand}});
}

} // namespace basescreentest
