#pragma once

#include "kit/ui/layout/LayoutErrors.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include <memory>

namespace kit {

class LayoutConstraint;
class Outlet;

/// What loading a layout resource gave: its top widget (owned here until taken) and the
/// problems met on the way. Outlets are looked up by object name and checked against the
/// type the caller expects; a missing or mistyped outlet is an error naming the outlet,
/// reported through LayoutErrors, never a silent null.
class LoadedLayout {
public:
    LoadedLayout() = default;
    LoadedLayout(std::unique_ptr<QWidget> view, QString source, QStringList errors);
    LoadedLayout(LoadedLayout&&) noexcept = default;
    LoadedLayout& operator=(LoadedLayout&&) noexcept = default;
    ~LoadedLayout() = default;

    /// A view was made and nothing went wrong so far.
    bool isValid() const { return m_view && m_errors.isEmpty(); }
    QWidget* view() const { return m_view; }
    /// Hands the view to the caller (the layout still finds outlets in it while it lives).
    std::unique_ptr<QWidget> takeView();

    QString source() const { return m_source; }
    const QStringList& errors() const { return m_errors; }
    QString errorString() const { return m_errors.join(QLatin1Char('\n')); }

    /// The view itself or the object below it with that name, or null.
    QObject* findObject(const QString& name) const;
    QList<LayoutConstraint*> constraints() const;

    /// The outlet `name` as a T, or null after reporting why.
    template <class T> T* outlet(const QString& name) {
        QObject* object = findObject(name);
        if (!object) {
            reportError(QStringLiteral("outlet \"%1\" is missing").arg(name));
            return nullptr;
        }
        T* typed = qobject_cast<T*>(object);
        if (!typed) {
            reportError(QStringLiteral("outlet \"%1\" is a %2, not a %3")
                            .arg(name, QString::fromLatin1(object->metaObject()->className()),
                                 QString::fromLatin1(T::staticMetaObject.className())));
        }
        return typed;
    }

    /// Binds every outlet; false (after reporting each failure) when any is missing or
    /// of the wrong type.
    bool bindOutlets(std::initializer_list<Outlet> outlets);

    void reportError(const QString& message);

private:
    std::unique_ptr<QWidget> m_owned;
    QPointer<QWidget> m_view;
    QString m_source;
    QStringList m_errors;
};

} // namespace kit
