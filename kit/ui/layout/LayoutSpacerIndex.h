#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

namespace kit {

/// Where each named spacer of a layout resource sits: the name of its layout and its place
/// among that layout's items. Spacers are no objects once built, so constraints find them
/// through this.
class LayoutSpacerIndex {
public:
    struct Position {
        QString layoutName;
        int itemIndex = -1;
    };

    static LayoutSpacerIndex parse(const QByteArray& layoutResource);
    std::optional<Position> find(const QString& spacerName) const;

private:
    QHash<QString, Position> m_positions;
};

} // namespace kit
