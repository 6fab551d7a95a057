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
    switch (type) {
    case AttributeType::Integer: {
        const qlonglong number = value.typeId() == QMetaType::Double
                                     ? static_cast<qlonglong>(value.toDouble(&ok))
                                     : value.toLongLong(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case AttributeType::Double: {
        const double number = value.toDouble(&ok);
        return ok ? QVariant(number) : QVariant();
    }
    case AttributeType::Boolean:
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString();
            if (text != QLatin1String("true") && text != QLatin1String("false")) {
                const qlonglong number = text.toLongLong(&ok);
                return ok ? QVariant(number != 0) : QVariant();
            }
        }
        return value.canConvert<bool>() ? QVariant(value.toBool()) : QVariant();
    case AttributeType::String:
        return value.canConvert<QString>() ? QVariant(value.toString()) : QVariant();
    case AttributeType::Date: {
        const QDateTime date = value.toDateTime();
        return date.isValid() ? QVariant(date.toUTC()) : QVariant();
    }
    }
    return {};
}

QVariant StoreValues::toColumn(AttributeType type, const QVariant& value) {
    if (isNothing(value)) {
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

QVariant StoreValues::fromColumn(AttributeType type, const QVariant& column) {
    if (isNothing(column)) {
        return {};
    }
    switch (type) {
    case AttributeType::Integer:
        return QVariant(column.toLongLong());
    case AttributeType::Double:
        return QVariant(column.toDouble());
    case AttributeType::Boolean:
        return QVariant(column.toLongLong() != 0);
    case AttributeType::String:
        return QVariant(column.toString());
    case AttributeType::Date:
        return QVariant(QDateTime::fromMSecsSinceEpoch(column.toLongLong(), QTimeZone::utc()));
    }
    return {};
}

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
