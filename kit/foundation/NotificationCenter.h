#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <vector>

namespace kit {

/// One posted notification: a name, the object it concerns (any value: a sender, a user, a
/// dictionary, an id) and user information.
struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;

    /// The object as a QObject, when it is one.
    QObject* sender() const { return object.value<QObject*>(); }
};

/// Delivers named notifications synchronously, in the order the observers registered. An
/// observer is tied to a QObject and forgotten when that object is destroyed.
class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    /// Calls `handler` for every notification called `name` (every name when empty) whose
    /// object equals `object` (any object when `object` is invalid).
    void addObserver(QObject* observer, const QString& name, Handler handler, const QVariant& object = {});
    /// Forgets every registration of `observer`.
    void removeObserver(const QObject* observer);
    /// Forgets the registrations of `observer` for `name` (and `object`, when valid).
    void removeObserver(const QObject* observer, const QString& name, const QVariant& object = {});

    void postNotification(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});
    void postNotification(const Notification& notification);

    /// How many live registrations there are for `name` (all names when empty).
    int observerCount(const QString& name = {}) const;

    /// Wraps a QObject for the `object` arguments.
    static QVariant objectValue(QObject* object) { return QVariant::fromValue(object); }

private:
    struct Registration {
        quint64 id = 0;
        QPointer<QObject> observer;
        const QObject* observerIdentity = nullptr;
        QString name;
        QVariant object;
        std::shared_ptr<Handler> handler;
    };

    void prune();

    std::vector<Registration> m_registrations;
    quint64 m_nextId = 1;
};

} // namespace kit
