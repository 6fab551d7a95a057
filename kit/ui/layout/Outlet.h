#pragma once

#include "kit/ui/layout/LoadedLayout.h"

#include <QPointer>
#include <QString>
#include <functional>

namespace kit {

/// One outlet to bind: the object name in the layout and the pointer to fill with the object
/// of that name, checked against the pointer's type.
///   layout.bindOutlets({{"titleLabel", m_titleLabel}, {"okButton", m_okButton}});
class Outlet {
public:
    template <class T>
    Outlet(QString name, QPointer<T>& slot)
        : m_name(std::move(name)), m_bind([&slot](LoadedLayout& layout, const QString& outletName) {
              slot = layout.outlet<T>(outletName);
              return !slot.isNull();
          }) {}

    template <class T>
    Outlet(QString name, T*& slot)
        : m_name(std::move(name)), m_bind([&slot](LoadedLayout& layout, const QString& outletName) {
              slot = layout.outlet<T>(outletName);
              return slot != nullptr;
          }) {}

    const QString& name() const { return m_name; }
    bool bind(LoadedLayout& layout) const { return m_bind(layout, m_name); }

private:
    QString m_name;
    std::function<bool(LoadedLayout&, const QString&)> m_bind;
};

} // namespace kit
