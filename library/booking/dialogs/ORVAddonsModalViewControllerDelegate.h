#pragma once

#include <QSet>
#include <QString>

/// Told the extras chosen in the extras dialog.
class ORVAddonsModalViewControllerDelegate {
public:
    virtual ~ORVAddonsModalViewControllerDelegate() = default;
    virtual void finishedAddonSelectionWithResult(const QSet<QString>& result) = 0;
};
