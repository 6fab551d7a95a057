/*
 * Tests class membership by name, walking Qt's meta-object chain from the object's class up to
 * `QObject`. Classes without `Q_OBJECT` carry no meta-object of their own, so they answer with
 * their nearest registered base's name.
 */
#include "ui/base/ORVScreenClass.h"

#include <QMetaObject>
#include <QObject>

namespace ORVScreenClass {

bool isKindOfClass(const QObject* object, QStringView className) {
    if (!object) {
        return false;
    }
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        QLatin1String name(meta->className());
        // Only the part after the last "::" is compared, so "ns::ORVBookingViewController" matches
        // "ORVBookingViewController".
        const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
        if (scope >= 0) {
            name = name.mid(scope + 2);
        }
        if (name == className) {
            return true;
        }
    }
    return false;
}

} // namespace ORVScreenClass
