/*
 * Serves the tag manager: answers its two function-call macros, and reads or pushes values through
 * the application delegate's container and the manager's data layer.
 */
#include "shell/ORVGTMHelper.h"

#include "core/ORVLocalization.h"
#include "shell/ORVAppDelegate.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/services/TagContainer.h"
#include "kit/services/TagManager.h"

namespace {
// Null when there is no application delegate or it has no container; the readers below then fall
// back to empty values.
std::shared_ptr<kit::TagContainer> delegateContainer() {
    ORVAppDelegate* delegate = ORVAppDelegate::sharedAppDelegate();
    return delegate ? delegate->container() : nullptr;
}
} // namespace

ORVGTMHelper& ORVGTMHelper::sharedInstance() {
    return kit::shared<ORVGTMHelper>();
}

// The parameters are ignored; the AppPrefix macro looks up its own name as the localized string
// key.
QVariant ORVGTMHelper::valueForMacro(const QString& macroName, const QVariantMap&) const {
    if (macroName == LocaleMacro) {
        return ORVLocalization::sharedLocalization().currentLocale();
    }
    if (macroName == AppPrefixMacro) {
        return kit::Bundle::mainBundle().localizedString(AppPrefixMacro);
    }
    return {};
}

QString ORVGTMHelper::stringForKey(const QString& key) {
    const auto container = delegateContainer();
    return container ? container->stringForKey(key) : QString();
}

qint64 ORVGTMHelper::int64ForKey(const QString& key) {
    const auto container = delegateContainer();
    return container ? container->int64ForKey(key) : 0;
}

void ORVGTMHelper::dataLayerPush(const QVariantMap& dictionary) {
    kit::TagManager::sharedInstance().dataLayer().push(dictionary);
}
