#include "core/ORVArchiveClasses.h"

#include "core/ORVAddress.h"
#include "core/ORVCustomField.h"
#include "kit/foundation/KeyedUnarchiver.h"

namespace ORVArchiveClasses {

namespace {

/// Registers T under its class name and maps `olderName` to it.
template <class T> void registerClass(const QString& olderName) {
    const QString className = T().className();
    kit::KeyedUnarchiver::registerClass(className, [] { return std::make_shared<T>(); });
    kit::KeyedUnarchiver::setClass(className, olderName);
}

} // namespace

void registerArchiveClasses() {
    registerClass<ORVAddress>(QStringLiteral("OVAddress"));
    registerClass<ORVCustomField>(QStringLiteral("OVCustomField"));
}

} // namespace ORVArchiveClasses
