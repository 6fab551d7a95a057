#pragma once

#include "core/OrvantaLibraryDelegate.h"

/// The neutral colour roles and the five Lato font roles, shared by every brand object. A
/// brand object derives from it and supplies its own colours and the two switches.
class ORVBaseLibraryImplementation : public OrvantaLibraryDelegate {
public:
    QColor readableAgainstDarkBackgroundColor() const override;
    QColor selectedSMSCircleBackgroundColor() const override;
    QColor SMSCircleBackgroundColor() const override;
    QColor selectedSMSCircleBorderColor() const override;
    QColor SMSCircleBorderColor() const override;
    QColor SMSCircleErrorBorderColor() const override;
    QColor alertHeaderBackgroundColorError() const override;
    QColor deleteButtonColor() const override;
    QColor deleteButtonTextColor() const override;
    QColor badgeColor() const override;
    QColor textColorDark() const override;
    QColor textColorLight() const override;
    QColor borderColor() const override;
    QColor lineColor() const override;
    QColor headerColor() const override;

    QFont standardFontWithSize(qreal size) const override;
    QFont standardBoldFontWithSize(qreal size) const override;
    QFont standardSemiBoldFontWithSize(qreal size) const override;
    QFont standardLightFontWithSize(qreal size) const override;
    QFont standardBlackFontWithSize(qreal size) const override;

    /// A Lato font of the given weight at `size` points, set in pixels.
    static QFont latoFont(QFont::Weight weight, qreal size);
};
