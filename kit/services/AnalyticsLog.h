#pragma once

#include <QJsonObject>
#include <QString>

namespace kit {

/// An optional record of what an analytics stand-in was given: one JSON object per line,
/// appended to a file under the data root. Off until it is switched on.
class AnalyticsLog {
public:
    /// A log written to `fileName` under the data root.
    explicit AnalyticsLog(QString fileName);

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    /// Where the lines go (under the data root of the moment).
    QString filePath() const;

    /// Appends `record` as one compact line; does nothing while the log is off. False when the
    /// line could not be written.
    bool append(const QJsonObject& record) const;

private:
    QString m_fileName;
    bool m_enabled = false;
};

} // namespace kit
