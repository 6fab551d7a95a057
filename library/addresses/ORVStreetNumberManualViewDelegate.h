#pragma once

#include <QRect>
#include <QString>

class QWidget;

/// What the manual street-number panel asks of the list that holds it.
class ORVStreetNumberManualViewDelegate {
public:
    virtual ~ORVStreetNumberManualViewDelegate() = default;
    /// The passenger typed `text` and pressed done.
    virtual void pickManualStreetNumber(const QString& text) = 0;
    /// The holder's view frame in window coordinates.
    virtual QRect globalViewFrame() = 0;
    /// The view that holds the panel.
    virtual QWidget* delegateView() = 0;
};
