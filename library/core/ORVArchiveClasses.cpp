/*
 * Registers factories so stored archives can be decoded by the class names they contain. It also
 * aliases older names to the current classes. Each helper builds a throwaway default instance only
 * to read its `className()`, so every registered type must be default-constructible.
 */
#include "core/ORVArchiveClasses.h"

#include "core/ORVAddress.h"
#include "core/ORVCustomField.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVPaymentType.h"
#include "core/ORVPaymentTypeNotification.h"
#include "core/ORVUser.h"
#include "core/ORVUserSettings.h"
#include "kit/foundation/KeyedUnarchiver.h"

namespace ORVArchiveClasses {

namespace {

/// Registers T under its class name.
template <class T> void registerClass() {
    // The factory makes a fresh shared instance for the unarchiver, which then fills it through
    // `initWithCoder`.
    kit::KeyedUnarchiver::registerClass(T().className(), [] { return std::make_shared<T>(); });
}

/// Registers T under its class name and maps `olderName` to it.
template <class T> void registerClass(const QString& olderName) {
    registerClass<T>();
    // The older name is mapped only after the class itself is registered under its current name.
    kit::KeyedUnarchiver::setClass(T().className(), olderName);
}

} // namespace

void registerArchiveClasses() {
    registerClass<ORVUser>(QStringLiteral("OVUser"));
    registerClass<ORVUserSettings>(QStringLiteral("OVUserSettings"));
    registerClass<ORVAddress>(QStringLiteral("OVAddress"));
    registerClass<ORVPaymentType>(QStringLiteral("OVPaymentType"));
    registerClass<ORVCustomField>(QStringLiteral("OVCustomField"));
    // These two get no older-name mapping, so they decode only under their current names.
    registerClass<ORVPaymentTypeNotification>();
    registerClass<ORVDiscountInformation>();
}

} // namespace ORVArchiveClasses
