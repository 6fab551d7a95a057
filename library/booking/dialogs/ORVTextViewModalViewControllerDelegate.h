#pragma once

#include <QString>

/// Told the text a message dialog saved.
class ORVTextViewModalViewControllerDelegate {
public:
    virtual ~ORVTextViewModalViewControllerDelegate() = default;
    virtual void didSaveText(const QString& text) = 0;
};
