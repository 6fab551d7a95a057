/*
 * Forwards every text lookup to the shared localization, widening Latin-1 keys to QString first.
 */
#include "core/ORVTexts.h"

#include "core/ORVLocalization.h"

namespace ORVTexts {

QString text(const char* key) {
    return text(QString::fromLatin1(key));
}

QString text(const QString& key) {
    return ORVLocalization::sharedLocalization().getStringForKey(key);
}

} // namespace ORVTexts
