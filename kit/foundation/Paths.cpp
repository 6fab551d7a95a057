/*
 * Finds the folder where the program keeps its data, and the Documents folder inside it, and
 * creates each one owner-only on first use. The root comes from setDataRoot when one is set, then
 * from an environment variable, then from the platform's app-data location. The shared state holds
 * that override and the set of folders already made.
 */
#include "kit/foundation/Paths.h"

#include "kit/foundation/PrivateFiles.h"
#include "kit/foundation/SharedRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace kit {

namespace {

struct PathsState {
    QString overrideRoot;
    QSet<QString> ensuredFolders;
};

PathsState& state() {
    return shared<PathsState>();
}

/// Makes the folder (owner-only) the first time it is asked for, and again when it went.
QString ensured(const QString& path) {
    // The existence check lets a deleted folder be made again. A failed creation is not recorded,
    // so the next call tries again, and the path is returned either way.
    const bool known = state().ensuredFolders.contains(path) && QFileInfo::exists(path);
    if (!known && PrivateFiles::ensureFolder(path)) {
        state().ensuredFolders.insert(path);
    }
    return path;
}

} // namespace

QString Paths::dataRoot() {
    if (!state().overrideRoot.isEmpty()) {
        return ensured(state().overrideRoot);
    }
    const QString fromEnvironment = qEnvironmentVariable("ORVANTA_DATA_DIR");
    if (!fromEnvironment.isEmpty()) {
        // A relative value is resolved against the current working folder.
        return ensured(QDir(fromEnvironment).absolutePath());
    }
    return ensured(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString Paths::documentsDirectory() {
    return ensured(QDir(dataRoot()).filePath(QStringLiteral("Documents")));
}

QString Paths::inDataRoot(const QString& name) {
    return QDir(dataRoot()).filePath(name);
}

QString Paths::inDocuments(const QString& name) {
    return QDir(documentsDirectory()).filePath(name);
}

void Paths::setDataRoot(const QString& path) {
    // An empty path brings back the environment or platform choice.
    state().overrideRoot = path;
}

} // namespace kit
