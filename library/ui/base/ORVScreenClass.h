#pragma once

#include <QStringView>

class QObject;

/// Class membership by name, for code that recognises screen classes living in parts of the
/// library built on top of it. Classes are named without their namespace.
namespace ORVScreenClass {

inline constexpr char16_t kBookingViewController[] = u"ORVBookingViewController";

/// Whether `object`'s class, or one of its base classes, is called `className`; false for null.
bool isKindOfClass(const QObject* object, QStringView className);

} // namespace ORVScreenClass
