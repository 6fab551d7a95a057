/*
 * Converts values between what callers give, what the store keeps in memory and what it binds to
 * SQLite. normalized coerces a value to its attribute type, or to an empty QVariant when it
 * cannot. toColumn and bindable turn booleans into 0 or 1, dates into milliseconds since the
 * epoch, and absent values into a typed null.
 */
#include "kit/store/StoreValues.h"

#include <QDateTime>
#include <QTimeZone>

namespace kit {

namespace {

bool isNothing(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

} // namespace

QVariant StoreValues::normalized(AttributeType type, const QVariant& value) {
    if (isNothing(value)) {
        return {};
    }
    bool ok = false;
    const int given = value.typeId();
    switch (type) {
    case AttributeType::Integer: {
        if (given == QMetaType::LongLong) {
            return value;
        }
        // A double is truncated toward zero, so 2.9 becomes 2. A value that fails to convert
        // becomes no value.
        const qlonglong number =
            given == QMetaType::Double ? static_cast<qlonglong>(value.toDouble(&ok)) : value.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case AttributeType::Double: {
        if (given == QMetaType::Double) {
            return value;
        }
        const double number = value.toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case AttributeType::Boolean:
        if (given == QMetaType::Bool) {
            return value;
        }
        // Text other than true or false is read as a number: "0" gives false, "2" gives true, and
        // non-numeric text gives no value.
        if (given == QMetaType::QString) {
            const QString text = value.toString();
            if (text != QLatin1String("true") && text != QLatin1String("false")) {
                const qlonglong number = text.toLongLong(&ok);
                return ok ? QVariant(number != 0) : QVariant();
            }
        }
        return value.canConvert<bool>() ? QVariant(value.toBool()) : QVariant();
    case AttributeType::String: {
        // A null text is no value, as the store keeps it (NULL): storing it again changes nothing.
        if (given == QMetaType::QString) {
            return static_cast<const QString*>(value.constData())->isNull() ? QVariant() : value;
        }
        // Other types become text when Qt can convert them; the rest give no value.
        const QString text = value.canConvert<QString>() ? value.toString() : QString();
        return text.isNull() ? QVariant() : QVariant(text);
    }
    case AttributeType::Date: {
        const QDateTime date = value.toDateTime();
        // Dates are kept in UTC. Values that do not yield a valid date become no value.
        return date.isValid() ? QVariant(date.toUTC()) : QVariant();
    }
    }
    return {};
}

QVariant StoreValues::toColumn(AttributeType type, const QVariant& value) {
    if (isNothing(value)) {
        // No value binds as a null of text type, which is written as SQL NULL.
        return QVariant(QMetaType(QMetaType::QString));
    }
    switch (type) {
    case AttributeType::Boolean:
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    case AttributeType::Date:
        return QVariant(value.toDateTime().toMSecsSinceEpoch());
    default:
        return value;
    }
}

// Chooses the conversion by the value's own type rather than by an attribute type, with the same
// results for dates and booleans.
QVariant StoreValues::bindable(const QVariant& value) {
    if (isNothing(value)) {
        return QVariant(QMetaType(QMetaType::QString));
    }
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return QVariant(value.toDateTime().toMSecsSinceEpoch());
    case QMetaType::Bool:
        return QVariant(qlonglong(value.toBool() ? 1 : 0));
    default:
        return value;
    }
}

} // namespace kit
