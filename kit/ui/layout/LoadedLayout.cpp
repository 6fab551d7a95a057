/*
 * Holds a loaded view, owned until takeView, along with its located error list. Lookups go through
 * a QPointer, so they give null once the view is deleted. reportError both stores and forwards
 * each message.
 */
#include "kit/ui/layout/LoadedLayout.h"

#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/layout/Outlet.h"

namespace kit {

LoadedLayout::LoadedLayout(std::unique_ptr<QWidget> view, QString source, QStringList errors)
    : m_owned(std::move(view)), m_view(m_owned.get()), m_source(std::move(source)),
      m_errors(std::move(errors)) {}

std::unique_ptr<QWidget> LoadedLayout::takeView() {
    return std::move(m_owned);
}

QObject* LoadedLayout::findObject(const QString& name) const {
    // findChild with an empty name matches any object, so an empty name is refused.
    if (!m_view || name.isEmpty()) {
        return nullptr;
    }
    if (m_view->objectName() == name) {
        return m_view;
    }
    return m_view->findChild<QObject*>(name);
}

QList<LayoutConstraint*> LoadedLayout::constraints() const {
    return m_view ? m_view->findChildren<LayoutConstraint*>() : QList<LayoutConstraint*>();
}

bool LoadedLayout::bindOutlets(std::initializer_list<Outlet> outlets) {
    bool allBound = true;
    for (const Outlet& outlet : outlets) {
        // bind is called before the &&, so every outlet is tried and reports its failure even
        // after an earlier one fails.
        allBound = outlet.bind(*this) && allBound;
    }
    return allBound;
}

void LoadedLayout::reportError(const QString& message) {
    // With source "Login", a message becomes "Login: outlet …".
    const QString located = m_source.isEmpty() ? message : QStringLiteral("%1: %2").arg(m_source, message);
    m_errors << located;
    LayoutErrors::report(located);
}

} // namespace kit
