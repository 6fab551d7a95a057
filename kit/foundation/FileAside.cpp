/*
 * Builds a name from the path, ".corrupt-" and Clock's UTC time to the millisecond. It appends -1,
 * -2 and so on until no file has that name, then renames the file to it.
 */
#include "kit/foundation/FileAside.h"

#include "kit/foundation/Clock.h"

#include <QFile>

namespace kit {

QString FileAside::asidePathFor(const QString& path) {
    const QString stamp = Clock::now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString base = path + QStringLiteral(".corrupt-") + stamp;
    QString candidate = base;
    for (int attempt = 1; QFile::exists(candidate); ++attempt) {
        candidate = base + QLatin1Char('-') + QString::number(attempt);
    }
    return candidate;
}

QString FileAside::moveAside(const QString& path) {
    const QString aside = asidePathFor(path);
    return QFile::rename(path, aside) ? aside : QString();
}

} // namespace kit
