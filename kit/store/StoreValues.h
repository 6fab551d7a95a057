#pragma once

#include "kit/store/AttributeDescription.h"

#include <QVariant>

namespace kit {

/// Conversions between attribute values and their SQLite columns. In memory an attribute
/// holds a `qlonglong`, `double`, `bool`, `QString` or UTC `QDateTime`, or nothing (a null
/// QVariant).
class StoreValues {
public:
    /// `value` as the attribute type holds it; nothing when it is absent, a null text or does not
    /// convert.
    static QVariant normalized(AttributeType type, const QVariant& value);
    /// A normalized value as its column keeps it.
    static QVariant toColumn(AttributeType type, const QVariant& value);
    /// A predicate's value as a statement binds it: dates become milliseconds and booleans
    /// 0 or 1; texts and numbers go as they are, so SQLite compares them by the column's type.
    static QVariant bindable(const QVariant& value);
};

} // namespace kit
