#pragma once

#include "kit/store/EntityDescription.h"
#include "kit/store/ManagedObject.h"

#include <QDateTime>
#include <QString>
#include <memory>

class DbAddress;

/// A passenger's favourite address: one per user name and stored address.
class DbFavorite : public kit::ManagedObject {
public:
    struct Key {
        static inline const QString username = QStringLiteral("username");
        static inline const QString label = QStringLiteral("label");
        static inline const QString dateAdded = QStringLiteral("dateAdded");
        static inline const QString address = QStringLiteral("address");
    };

    static QString entityName();
    static kit::EntityDescription entityDescription();

    /// The user name of the passenger the favourite belongs to.
    QString username() const { return stringValue(Key::username); }
    void setUsername(const QString& value) { setValue(value, Key::username); }
    /// The passenger's name for the address; "" for none.
    QString label() const { return stringValue(Key::label); }
    void setLabel(const QString& value) { setValue(value, Key::label); }
    QDateTime dateAdded() const { return dateValue(Key::dateAdded); }
    void setDateAdded(const QDateTime& value) { setValue(value, Key::dateAdded); }

    std::shared_ptr<DbAddress> address() const;
    void setAddress(const std::shared_ptr<DbAddress>& address);
};
