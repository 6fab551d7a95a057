#pragma once

#include "kit/store/EntityDescription.h"
#include "kit/store/ManagedObject.h"

#include <QString>
#include <optional>

/// The local record of a rated order, so the rating is not offered again.
class DbFeedback : public kit::ManagedObject {
public:
    struct Key {
        static inline const QString orderId = QStringLiteral("orderId");
        static inline const QString rating = QStringLiteral("rating");
        static inline const QString comment = QStringLiteral("comment");
    };

    static QString entityName();
    static kit::EntityDescription entityDescription();

    std::optional<qint64> orderId() const { return integerValue(Key::orderId); }
    void setOrderId(std::optional<qint64> value) { setOptionalValue(value, Key::orderId); }
    /// The mean of the category ratings.
    std::optional<double> rating() const { return doubleValue(Key::rating); }
    void setRating(std::optional<double> value) { setOptionalValue(value, Key::rating); }
    /// The passenger's comment; "" when none was typed.
    QString comment() const { return stringValue(Key::comment); }
    void setComment(const QString& value) { setValue(value, Key::comment); }
};
