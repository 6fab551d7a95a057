#pragma once

#include "kit/ui/controls/Button.h"

/// The white pill over the address picker's map strip: a soft edge, dark bold title with 22
/// points of room on either side, corners as round as half its height.
class ORVMapButton : public kit::Button {
    Q_OBJECT
public:
    static constexpr double kTitleInset = 22;

    explicit ORVMapButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
