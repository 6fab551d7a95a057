#pragma once

#include "kit/ui/controls/Label.h"

/// One round box of the code view, in the brand's code-box colours: normal, selected (it takes
/// the next digit) or, after a wrong code, with a red border.
class ORVPincodeLabel : public kit::Label {
    Q_OBJECT
public:
    static constexpr qreal kBorderWidth = 2;
    static constexpr qreal kPointSize = 24;

    explicit ORVPincodeLabel(const QRect& frame, QWidget* parent = nullptr);

    bool isSelected() const { return m_isSelected; }
    /// Selected or normal look; also ends the error look.
    void setIsSelected(bool selected);
    /// A red border; fill and selection stay.
    void showErrorStyle();

private:
    bool m_isSelected = false;
};
