/*
 * Appends analytics records to a file under the data root, each as one compact JSON line, and
 * keeps the file readable by its owner only.
 */
#include "kit/services/AnalyticsLog.h"

#include "kit/foundation/Paths.h"
#include "kit/foundation/PrivateFiles.h"

#include <QFile>
#include <QJsonDocument>

namespace kit {

AnalyticsLog::AnalyticsLog(QString fileName) : m_fileName(std::move(fileName)) {}

QString AnalyticsLog::filePath() const {
    return Paths::inDataRoot(m_fileName);
}

bool AnalyticsLog::append(const QJsonObject& record) const {
    if (!m_enabled) {
        return true;
    }
    QFile file(filePath());
    // This is checked before opening, because opening for append creates a missing file.
    const bool isNew = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return false;
    }
    // Owner-only before the first line goes in; a wider existing log is narrowed.
    if (isNew) {
        file.setPermissions(PrivateFiles::FileMode);
    } else {
        PrivateFiles::narrow(file.fileName());
    }
    const QByteArray line = QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
    // A short write counts as a failure.
    return file.write(line) == line.size();
}

} // namespace kit
